/*
 * Serves reads and changes of ini values by file, section and key name. Every call goes through
 * the cache in Files(); all but iniSave and iniUnloadAll load a file that is not there yet.
 * Getters look the key up, strip a leading quote and then convert the value or copy it to a result
 * slot. Setters change the cached gINI and mark it modified, and Save writes it out. The cache and
 * the slots are shared by all callers and have no lock.
 */
#include "engine/core/ini/ini.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/core/ini/ini_file.h"
#include "engine/core/ini/ini_number.h"
#include "engine/core/localisation/language.h"
#include "engine/core/log/log.h"
#include "engine/core/str/text.h"
#include "engine/core/str/unicode.h"

namespace {

// 32-bit FNV-1a over the lower-cased name.
struct NoCaseHash {
    size_t operator()(const std::string& name) const {
        uint32_t hash = 2166136261u;
        // The cast keeps bytes from 0x80 up from being sign-extended, which would flip the upper
        // hash bits. Names that NoCaseEqual calls equal must hash alike, so both lower-case with
        // strToLower.
        for (char c : strToLower(name)) hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
        return hash;
    }
};
struct NoCaseEqual {
    bool operator()(const std::string& left, const std::string& right) const {
        return strToLower(left) == strToLower(right);
    }
};

using Cache = std::unordered_map<std::string, std::unique_ptr<gINI>, NoCaseHash, NoCaseEqual>;
Cache& Files() {
    static Cache files(8);
    return files;
}

// The four rotating result slots. Each keeps its capacity, so a short result is overwritten
// in place by the call four later.
struct ResultSlot {
    std::string narrow;
    std::u16string wide;
};
ResultSlot& NextSlot() {
    static ResultSlot slots[4];
    static int index = 0;
    static const bool reserved = [] {
        for (auto& slot : slots) {
            slot.narrow.reserve(2047);
            slot.wide.reserve(1023);
        }
        return true;
    }();
    (void)reserved;
    // The index moves before use, so the first result lands in slot 1, then 2, 3, 0 and 1 again.
    index = (index + 1) % 4;
    return slots[index];
}

gIniKey* FindKey(const char* file, const char* section, const char* key) {
    // A null key must stop here, as FindSection accepts null but the std::string built for FindKey
    // does not.
    if (!key || !*key) return nullptr;
    gINI* ini = iniGetFile(file);
    gIniSection* found = ini ? ini->FindSection(section) : nullptr;
    return found ? found->FindKey(key) : nullptr;
}

// The value without its first character when that is a double quote.
std::string_view Unquoted(const std::string& value) {
    std::string_view view(value);
    // Only the leading quote goes: "abc" in quotes comes out as abc with the closing quote still
    // on it. The view points into the key's own string, so it must be used before the key changes.
    if (!view.empty() && view[0] == '"') view.remove_prefix(1);
    return view;
}

std::u16string_view Unquoted(const std::u16string& value) {
    std::u16string_view view(value);
    if (!view.empty() && view[0] == u'"') view.remove_prefix(1);
    return view;
}

}  // namespace

gINI* iniGetFile(const char* fileName) {
    if (!fileName) return nullptr;
    auto& files = Files();
    auto found = files.find(fileName);
    // A missing file is cached too, as an empty gINI, so one that appears on disk later is not
    // read before iniUnloadAll. The spelling used first becomes the name for loading and saving.
    if (found == files.end()) found = files.emplace(fileName, std::make_unique<gINI>(fileName)).first;
    return found->second.get();
}

const char* iniGetString(const char* file, const char* section, const char* key, const char* defaultValue) {
    gIniKey* found = FindKey(file, section, key);
    // The caller's own default pointer comes back, null included, and no slot is used up.
    if (!found) return defaultValue;
    ResultSlot& slot = NextSlot();
    slot.narrow.assign(Unquoted(found->GetValue()));
    return slot.narrow.c_str();
}

const char16_t* iniGetWString(const char* file, const char* section, const char* key,
                              const char16_t* defaultValue) {
    gIniKey* found = FindKey(file, section, key);
    if (!found) return defaultValue;
    ResultSlot& slot = NextSlot();
    slot.wide.assign(Unquoted(found->GetValueW()));
    return slot.wide.c_str();
}

int iniGetInt(const char* file, const char* section, const char* key, int defaultValue) {
    gIniKey* found = FindKey(file, section, key);
    return found ? iniParseInt(Unquoted(found->GetValue())) : defaultValue;
}

float iniGetFloat(const char* file, const char* section, const char* key, float defaultValue) {
    gIniKey* found = FindKey(file, section, key);
    return found ? iniParseFloat(Unquoted(found->GetValue())) : defaultValue;
}

const char16_t* iniGetLocalizedString(const char* file, const char* section, const char* key,
                                      const char16_t* defaultValue) {
    const char* value = iniGetString(file, section, key, "#UNK");
    // "#UNK" stands for a missing key here, so a value that is literally "#UNK" also yields the
    // default.
    if (!*value || std::strcmp(value, "#UNK") == 0) return defaultValue;
    if (value[0] == '#') return locTranslate(value, defaultValue);
    // The text in value still lies in the slot that iniGetString took, so a plain value uses two
    // slots in one call.
    ResultSlot& slot = NextSlot();
    slot.wide = unicodeUtf8ToUtf16String(value);
    return slot.wide.c_str();
}

void iniGetSectionNames(const char* file, char* buffer, size_t size) {
    if (!buffer || size == 0) return;
    gINI* ini = iniGetFile(file);
    size_t position = 0;
    if (ini) {
        for (gIniSection* section : ini->GetSections()) {
            const std::string& name = section->GetName();
            if (name.empty()) continue;
            // The 2 covers the name's zero byte and the final one. With size 8, "abc" fills bytes
            // 0 to 3; "de" is then refused, since 4 + 2 + 2 reaches 8.
            if (position + name.size() + 2 >= size) {
                logPrintf("iniGetSectionNames: buffer overflow!");
                break;
            }
            std::memcpy(buffer + position, name.c_str(), name.size() + 1);
            position += name.size() + 1;
        }
    }
    // Position stays below size, so the end mark fits even after a break; with no names the buffer
    // holds just this zero.
    buffer[position] = '\0';
}

std::vector<std::string> iniGetKeyNames(const char* file, const char* section) {
    gINI* ini = iniGetFile(file);
    gIniSection* found = ini ? ini->FindSection(section) : nullptr;
    return found ? found->GetKeyNames() : std::vector<std::string>();
}

size_t iniSetString(const char* file, const char* section, const char* key, const char* value, bool save) {
    gINI* ini = iniGetFile(file);
    if (!ini || !key) return 0;
    // Creates the section when it is new; a null value is stored as an empty one.
    ini->GetOrAddSection(section)->SetKey(std::string(key), std::string(value ? value : ""));
    ini->SetModified();
    return save ? ini->Save(true) : 0;
}

size_t iniSetInt(const char* file, const char* section, const char* key, int value, bool save) {
    // The longest text, "-2147483648", takes 11 characters and a zero byte.
    char text[16];
    std::snprintf(text, sizeof text, "%d", value);
    return iniSetString(file, section, key, text, save);
}

size_t iniDeleteKey(const char* file, const char* section, const char* key, bool save) {
    gINI* ini = iniGetFile(file);
    if (!ini) return 0;
    gIniSection* found = ini->FindSection(section);
    const bool removed = found && key && found->DeleteKey(key);
    if (removed) ini->SetModified();
    // With save set the file is written even if no key was removed, and the result is the byte
    // count; without it the result is 1 or 0.
    return save ? ini->Save(true) : (removed ? 1 : 0);
}

void iniDeleteSection(const char* file, const char* section) {
    gINI* ini = iniGetFile(file);
    if (!ini) return;
    ini->DeleteSection(section);
    // Writes at once, whether or not the section existed.
    ini->Save(true);
}

size_t iniSave(const char* file) {
    if (!file) return 0;
    // Looks only in the cache: a file nobody has asked for is neither loaded nor created, and
    // gives 0.
    auto found = Files().find(file);
    return found == Files().end() ? 0 : found->second->Save(true);
}

void iniUnloadAll() {
    // Destroys every gINI, so pointers from iniGetFile and to its sections and keys dangle, and
    // unsaved changes are lost. Texts in the result slots survive.
    Files().clear();
}
