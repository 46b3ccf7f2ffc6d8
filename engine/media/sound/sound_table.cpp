// The sound table: finding, creating, copying and freeing sounds.
#include <algorithm>
#include <cmath>

#include "engine/core/app/app.h"
#include "engine/media/sound/sound_lib.h"

SoundLib& Lib() {
    static SoundLib lib;
    return lib;
}

// Compares without regard to ASCII case or slash direction: "Sfx/Hit.OGG" equals "sfx\hit.ogg".
// Names of different length are unequal.
bool SoundNamesEqual(const std::string& a, const std::string& b) {
    auto fold = [](char c) {
        return c == '/' ? '\\' : (c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c);
    };
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [&](char x, char y) { return fold(x) == fold(y); });
}

int64_t SoundClockNow() {
    const double now = Lib().clock ? Lib().clock() : static_cast<double>(appGetTime());
    return std::llround(now);
}

// lastPass is read again from the new clock, because the two clocks may count from different zeros
// and a difference between them would mean nothing.
void sndSetClock(sndClockFunction clock) {
    SoundLock lock;
    Lib().clock = clock;
    Lib().lastPass = SoundClockNow();
}

// A category outside 0 to 2 plays at full volume instead of reading past the array.
float CategoryVolume(int category) {
    return category >= 0 && category < 3 ? Lib().categoryVolume[category] : 1.0f;
}

// Takes ownership and fills the first empty slot before growing the table. The table holds
// pointers, so growth moves no sound and the returned address stays good until the sound is freed.
sSound* AddToTable(std::unique_ptr<sSound> sound) {
    auto& table = Lib().table;
    sSound* raw = sound.get();
    auto slot = std::find(table.begin(), table.end(), nullptr);
    if (slot != table.end()) {
        *slot = std::move(sound);
    } else {
        table.reserve(table.size() + table.size() / 2);
        table.push_back(std::move(sound));
    }
    return raw;
}

// Compares addresses without reading through the pointer, so a pointer to a sound that was already
// freed can be passed here.
int TableIndex(const sSound* sound) {
    if (!sound) return -1;
    const auto& table = Lib().table;
    for (size_t i = 0; i < table.size(); ++i)
        if (table[i].get() == sound) return static_cast<int>(i);
    return -1;
}

bool sndIsValid(const sSound* sound) {
    SoundLock lock;
    return TableIndex(sound) >= 0;
}

// The mask cuts off category bits that do not fit the field, so they cannot spill into the other
// flags.
void SetCategory(sSound& sound, int category) {
    sound.flags = (sound.flags & ~kSndCategoryMask) |
                  ((static_cast<uint32_t>(category) << kSndCategoryShift) & kSndCategoryMask);
}

// Opens no file and leaves the variant count bits alone: the caller fills in the variants and, for
// a set, the count.
sSound* NewSound(const std::string& name, int category, bool variantSet) {
    auto sound = std::make_unique<sSound>();
    sound->name = name;
    sound->variants.resize(variantSet ? kSndMaxVariants : 1);
    SetCategory(*sound, category);
    return AddToTable(std::move(sound));
}

// Steps the shared random state, which wraps at 32 bits, and scales 15 of its bits to 0..count-1.
// With 4 variants and a draw of 20000, 20000 * 4 >> 15 gives index 2. A count of 0 is treated as
// 1.
void ChooseVariant(sSound& sound) {
    uint32_t& s = Lib().randomState;
    s = s * 214013u + 2531011u;
    const int count = std::max(1, sound.VariantCount());
    const int index = static_cast<int>((((s >> 16) & 0x7FFF) * static_cast<uint32_t>(count)) >> 15);
    sound.flags = (sound.flags & ~kSndVariantMask) | (static_cast<uint32_t>(index) << kSndVariantShift);
}

// The copy opens its own files, so it can play beside the original. Loop, once and variant count
// flags carry over, but auto-release does not, and the category comes from the caller. The count
// bits must be copied before ChooseVariant, which reads them.
sSound* CopySound(const sSound& from, int category) {
    const int count = from.VariantCount();
    sSound* copy = NewSound(from.name, category, count > 1);
    copy->flags = (copy->flags & ~(kSndLoop | kSndOnce | kSndVariantCountMask)) |
                  (from.flags & (kSndLoop | kSndOnce | kSndVariantCountMask));
    copy->volume = from.volume;
    copy->frequencyFactor = from.frequencyFactor;
    copy->pan = from.pan;
    for (int i = 0; i < count && i < static_cast<int>(copy->variants.size()); ++i) {
        const sSoundVariant& source = from.variants[i];
        sSoundVariant& variant = copy->variants[i];
        variant.rSquared = source.rSquared;
        variant.file = source.file;
        variant.minVolume = source.minVolume;
        variant.maxVolume = source.maxVolume;
        variant.minFrequency = source.minFrequency;
        variant.maxFrequency = source.maxFrequency;
        variant.pan = source.pan;
        OpenVariant(*copy, variant);
    }
    ChooseVariant(*copy);
    return copy;
}

namespace {

bool HasSoundExtension(const std::string& name) {
    const auto dot = name.rfind('.');
    if (dot == std::string::npos) return false;
    const std::string extension = name.substr(dot + 1);
    return SoundNamesEqual(extension, "wav") || SoundNamesEqual(extension, "ogg");
}

// Copies share a name, so the one in the lowest slot is returned.
sSound* FindByName(const std::string& name) {
    for (const auto& entry : Lib().table)
        if (entry && SoundNamesEqual(entry->name, name)) return entry.get();
    return nullptr;
}

}  // namespace

// A name already in the table gives a copy, or the one shared sound when it is marked kSndOnce,
// and null while that one plays. The extension is checked just for names not in the table.
sSound* sndLoadSound(const char* name, int category) {
    SoundLock lock;
    if (!name || !*name) return nullptr;
    if (sSound* match = FindByName(name)) {
        if (match->flags & kSndOnce) return SoundIsPlaying(*match) ? nullptr : match;
        return CopySound(*match, category);
    }
    if (!HasSoundExtension(name)) return nullptr;
    sSound* sound = NewSound(name, category, false);
    sound->variants[0].file = name;
    OpenVariant(*sound, sound->variants[0]);
    return sound;
}

// Null and already freed pointers are ignored. The sound leaves the table first, then each buffer
// is stopped and dropped before the reader behind it closes; the object itself dies while the lock
// is still held.
void sndFreeSound(sSound* sound) {
    SoundLock lock;
    const int index = TableIndex(sound);
    if (index < 0) return;
    std::unique_ptr<sSound> owned = std::move(Lib().table[index]);
    for (auto& variant : owned->variants) {
        if (variant.buffer) variant.buffer->Stop();
        variant.buffer.reset();
        if (variant.reader) variant.reader->Close();
        variant.reader.reset();
    }
}

void sndFreeReleased() {
    SoundLock lock;
    auto& table = Lib().table;
    for (size_t i = table.size(); i-- > 0;) {
        sSound* sound = table[i].get();
        if (sound && (sound->flags & kSndAutoRelease) && !SoundIsPlaying(*sound)) sndFreeSound(sound);
    }
}

// The lock is held from loading to playing: once flagged for auto-release, a sound that does not
// play yet looks finished to sndFreeReleased. The returned pointer dies after playback, so check
// it with sndIsValid before later use. A category volume below 0.01 loads nothing and gives null.
sSound* sndPlayOnce(const char* name, int category) {
    sndFreeReleased();
    if (!name || !*name || CategoryVolume(category) < 0.01f) return nullptr;
    SoundLock lock;
    sSound* sound = sndLoadSound(name, category);
    if (!sound) return nullptr;
    if (!(sound->flags & kSndOnce)) sound->flags |= kSndAutoRelease;
    sndPlay(sound, 0);
    return sound;
}

void sndReleaseSound(sSound* sound) {
    sndFreeReleased();
    sndStop(sound);
    SoundLock lock;
    // The sound is checked against the table because sndFreeReleased above may have freed it. The
    // flag leaves the freeing to a later sndFreeReleased; kSndOnce sounds stay loaded.
    if (TableIndex(sound) >= 0 && !(sound->flags & kSndOnce)) sound->flags |= kSndAutoRelease;
}

// The text belongs to the sound and dies with it. The pointer is not checked against the table, so
// it must be null or a live sound.
const char* sndGetName(const sSound* sound) {
    return sound ? sound->name.c_str() : "";
}
