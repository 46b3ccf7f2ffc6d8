/*
 * Turns the sections of an ini file into entries of the sound table. sndLoadScript lists the
 * sections and loads each one but [main], whose keys serve as defaults for the others. A section
 * that names a file becomes a single sound; one that does not becomes a variant set filled from
 * the sections it lists. Flags are set before files are opened, because the category and the loop
 * flag decide how a buffer is made and filled. The script's path is kept on the entry, and
 * unloading matches on it.
 */
#include "engine/media/sound/sound_script.h"

#include <string>
#include <vector>

#include "engine/core/app/app.h"
#include "engine/core/ini/ini.h"
#include "engine/core/log/log.h"
#include "engine/media/sound/sound_lib.h"
#include "engine/platform/system/native_path.h"

namespace {

constexpr size_t kSectionListSize = 32 * 1024;

std::vector<std::string> SectionNames(const char* file) {
    std::vector<char> buffer(kSectionListSize, 0);
    iniGetSectionNames(file, buffer.data(), buffer.size());
    std::vector<std::string> names;
    // Names lie back to back, each ended by a zero, and an empty one ends the list: door, 0, step,
    // 0, 0 gives two names.
    for (const char* name = buffer.data(); *name && name < buffer.data() + buffer.size();
         name += names.back().size() + 1)
        names.emplace_back(name);
    return names;
}

bool IsMain(const std::string& section) {
    return SoundNamesEqual(section, "main");
}

// A key of the section, else of [main], else the default.
int Int(const char* file, const std::string& section, const char* key, int fallback) {
    // The [main] value is passed as the section's default: with loop=1 in [main], a section
    // without the key gets 1 and one with loop=0 gets 0.
    return iniGetInt(file, section.c_str(), key, iniGetInt(file, "main", key, fallback));
}
float Float(const char* file, const std::string& section, const char* key, float fallback) {
    return iniGetFloat(file, section.c_str(), key, iniGetFloat(file, "main", key, fallback));
}

// name, sound and music have no [main] fallback; music is the first choice.
std::string SoundFile(const char* file, const std::string& section) {
    // Each key is the default of the next, so sound beats name and music beats both. With none of
    // them the result is empty, which marks a variant set.
    const std::string name = iniGetString(file, section.c_str(), "name", "");
    const std::string sound = iniGetString(file, section.c_str(), "sound", name.c_str());
    return iniGetString(file, section.c_str(), "music", sound.c_str());
}

// Only the upper side is limited: 1.5 warns and becomes 1, while negative values pass.
float AtMostOne(float value, const char* file, const std::string& section, const char* what) {
    if (value <= 1.0f) return value;
    gerrPrintf("Warning: Script %s sound %s: %s>1\n", platform::NativePath(file).c_str(), section.c_str(),
               what);
    appMessageBox("Warning", (std::string("Sounds script: ") + what + ">1").c_str(), "OK");
    return 1.0f;
}

void FillVariant(sSound& sound, sSoundVariant& variant, const char* file, const std::string& section) {
    variant.file = SoundFile(file, section);
    variant.pan = AtMostOne(Float(file, section, "pan", 0.0f), file, section, "pan");
    variant.maxVolume = AtMostOne(Float(file, section, "maxvolume", 1.0f), file, section, "maxVolume");
    variant.minVolume = Float(file, section, "minvolume", 0.0f);
    const float maxFrequency = Float(file, section, "maxfrq", 0.0f);
    variant.maxFrequency = maxFrequency == 0.0f ? 1.0f : maxFrequency;
    // Without maxfrq, or with 0, both ends are 1 and minfrq is not read.
    variant.minFrequency = maxFrequency == 0.0f ? 1.0f : Float(file, section, "minfrq", 0.0f);
    const int r = Int(file, section, "r", 0);
    variant.rSquared = static_cast<int>(static_cast<int64_t>(r) * r);
    OpenVariant(sound, variant);
}

void TakeSectionFlags(sSound& sound, const char* file, const std::string& section) {
    SetCategory(sound, Int(file, section, "mode", 0));
    // Cleared first, so that a sound made by CopySound ends up with this section's values only.
    sound.flags &= ~(kSndLoop | kSndOnce);
    if (Int(file, section, "loop", 0) == 1) sound.flags |= kSndLoop;
    if (Int(file, section, "once", 0) == 1) sound.flags |= kSndOnce;
}

// The first match in table order wins, by section name or by the file of slot 0, which a variant
// set has too.
sSound* FindSoundOrFile(const std::string& section, const std::string& soundFile) {
    for (const auto& entry : Lib().table)
        if (entry &&
            (SoundNamesEqual(entry->name, section) || SoundNamesEqual(entry->variants[0].file, soundFile)))
            return entry.get();
    return nullptr;
}

}  // namespace

sSound* sndLoadScriptSection(const char* file, const char* sectionName) {
    SoundLock lock;
    const std::string section = sectionName;
    const std::string soundFile = SoundFile(file, section);
    sSound* sound = nullptr;
    if (!soundFile.empty()) {
        const sSound* found = FindSoundOrFile(section, soundFile);
        sound = found ? CopySound(*found, found->Category()) : NewSound(section, 0, false);
        // The match may have been by file, under another name.
        sound->name = section;
        TakeSectionFlags(*sound, file, section);
        FillVariant(*sound, sound->Current(), file, section);
    } else {
        sound = NewSound(section, 0, true);
        TakeSectionFlags(*sound, file, section);
        for (int i = 0; i < kSndMaxVariants; ++i) {
            const std::string index = std::to_string(i);
            const std::string byName = iniGetString(file, sectionName, ("name" + index).c_str(), "");
            const std::string variantSection =
                iniGetString(file, sectionName, ("event" + index).c_str(), byName.c_str());
            // The first gap ends the set: event0, event1 and event3, with neither event2 nor
            // name2, give two variants.
            if (variantSection.empty()) break;
            FillVariant(*sound, sound->variants[i], file, variantSection);
            // The count follows the filled slots: after i = 2 the bits hold 3, that is 0x30000.
            sound->flags = (sound->flags & ~kSndVariantCountMask) |
                           (static_cast<uint32_t>(i + 1) << kSndVariantCountShift);
        }
        ChooseVariant(*sound);
    }
    sound->script = file;
    return sound;
}

sSound* sndLoadScriptSound(const char* file, const char* section) {
    if (!file || !section) return nullptr;
    return sndLoadScriptSection(file, section);
}

void sndLoadScript(const char* file) {
    if (!file || !*file) return;
    for (const std::string& section : SectionNames(file))
        if (!IsMain(section)) sndLoadScriptSection(file, section.c_str());
}

void sndUnloadScript(const char* file) {
    if (!file || !*file) return;
    SoundLock lock;
    // Only the script's own entries: copies that callers made of them stay theirs.
    for (const std::string& section : SectionNames(file)) {
        for (const auto& entry : Lib().table) {
            // Script and section name must both match, and the scan goes on after a hit, so a name
            // that occurs twice is freed twice over.
            if (entry && SoundNamesEqual(entry->script, file) && SoundNamesEqual(entry->name, section)) {
                sndFreeSound(entry.get());
            }
        }
    }
}

void sndUnloadDefaultScript() {
    const std::string script = Lib().defaultScript;
    if (!script.empty()) sndUnloadScript(script.c_str());
}

bool sndScriptHasSection(const char* file, const char* section) {
    if (!file || !section) return false;
    // [main] counts here too, unlike in sndLoadScript.
    for (const std::string& name : SectionNames(file))
        if (SoundNamesEqual(name, section)) return true;
    return false;
}
