/*
 * Turns an ini file into sections and keys and writes them back. The gINI constructor calls Load,
 * which picks the text encoding by the leading bytes and passes the text to ParseQZBuffer; that
 * fills the sections line by line. Lookups go through lower-cased names, while separate vectors
 * keep the order for writing. Comments and blank lines are not stored, so a save drops them,
 * except in the unread rest behind an invalid header.
 */
#include "engine/core/ini/ini_file.h"

#include "engine/core/app/app.h"
#include "engine/core/fs/file_api.h"
#include "engine/core/ini/ini_line.h"
#include "engine/core/ini/verbose.h"
#include "engine/core/memory/mem.h"
#include "engine/core/str/text.h"
#include "engine/core/str/unicode.h"
#include "engine/core/str/validate.h"
#include "engine/platform/system/native_path.h"

namespace {

std::string SectionKey(const char* name) {
    // Used for map lookups only; the section object keeps the name in its original letter case.
    return strToLower(name && *name ? name : kIniDefaultSection);
}

// iniParseSectionName: "[" name "]" with a name that is not blank.
template <class Char>
bool ParseSectionName(const std::basic_string<Char>& token, std::basic_string<Char>& name) {
    if (token.size() < 2 || token.back() != ']') return false;
    size_t start = 1, end = token.size() - 1;
    while (start < end && iniIsBlank(token[start])) ++start;
    while (end > start && iniIsBlank(token[end - 1])) --end;
    // "[]" ends here with start and end both 1.
    if (start == end) return false;
    name = token.substr(start, end - start);
    return true;
}

std::string AsUtf8(const std::string& text) {
    return text;
}
std::string AsUtf8(const std::u16string& text) {
    return unicodeUtf16ToUtf8String(text);
}

}  // namespace

// Keys.

gIniKey::gIniKey(std::string name, std::string value) {
    // The two flags have no initial values of their own; Set provides them, so both constructors
    // must go through it.
    Set(std::move(name), std::move(value));
}
gIniKey::gIniKey(std::string name, std::u16string value) {
    Set(std::move(name), std::move(value));
}

void gIniKey::Set(std::string name, std::string value) {
    // Must come before the moves below, which empty both strings.
    if (value.empty()) verbosePrintf(4, "(gIniKey): Key wihout a value (%s)!\n", name.c_str());
    name_ = std::move(name);
    narrow_ = std::move(value);
    wide_.clear();
    hasNarrow_ = true;
    // Marks the UTF-16 form as stale, so that GetValueW converts the new value instead of
    // returning the old one. At least one of the two flags is set at any time.
    hasWide_ = false;
}

void gIniKey::Set(std::string name, std::u16string value) {
    if (value.empty()) verbosePrintf(4, "Warning (gIniKey): Key wihout a value (QZ)!\n");
    name_ = std::move(name);
    wide_ = std::move(value);
    narrow_.clear();
    hasWide_ = true;
    hasNarrow_ = false;
}

const std::string& gIniKey::GetValue() {
    if (!hasNarrow_) {
        narrow_ = unicodeUtf16ToUtf8String(wide_);
        hasNarrow_ = true;
    }
    return narrow_;
}

const std::u16string& gIniKey::GetValueW() {
    if (!hasWide_) {
        wide_ = unicodeUtf8ToUtf16String(narrow_);
        hasWide_ = true;
    }
    return wide_;
}

void gIniKey::Write(std::string& out) {
    out += name_ + "=" + GetValue() + "\r\n";
}

// Sections.

void gIniSection::Write(std::string& out) {
    // Keys that stood before any header are saved under "[qzengine_default_section]", which reads
    // back as the same section.
    out += "[" + name_ + "]\r\n";
    for (auto& key : keys_) key->Write(out);
}

gIniKey* gIniSection::FindKey(const std::string& name) {
    auto found = index_.find(strToLower(name));
    // The pointer survives later additions and value changes, because the vector holds owning
    // pointers and SetKey reuses the object; DeleteKey of this name ends it.
    return found == index_.end() ? nullptr : keys_[found->second].get();
}

template <class Value>
void gIniSection::SetKey(std::string name, Value value) {
    const std::string lower = strToLower(name);
    if (auto found = index_.find(lower); found != index_.end()) {
        // A repeated key takes the last value but keeps the place of the first.
        keys_[found->second]->Set(std::move(name), std::move(value));
        return;
    }
    // The current size is the position that the push_back below will fill.
    index_.emplace(lower, keys_.size());
    keys_.push_back(std::make_unique<gIniKey>(std::move(name), std::move(value)));
}
// The template body lives in this source file, so callers elsewhere, such as iniSetString, link
// against these two instances.
template void gIniSection::SetKey(std::string, std::string);
template void gIniSection::SetKey(std::string, std::u16string);

bool gIniSection::DeleteKey(const std::string& name) {
    auto found = index_.find(strToLower(name));
    if (found == index_.end()) return false;
    keys_.erase(keys_.begin() + static_cast<std::ptrdiff_t>(found->second));
    // Every key behind the erased one moved down by one, so the positions are rebuilt: of a, b, c
    // at 0, 1, 2, deleting a leaves b at 0 and c at 1.
    index_.clear();
    for (size_t i = 0; i < keys_.size(); ++i) index_.emplace(strToLower(keys_[i]->GetName()), i);
    return true;
}

std::vector<std::string> gIniSection::GetKeyNames() const {
    std::vector<std::string> names;
    names.reserve(keys_.size());
    for (const auto& key : keys_) names.push_back(key->GetName());
    return names;
}

// Files.

gINI::gINI(std::string fileName) : fileName_(std::move(fileName)) {
    Load();
}

gIniSection* gINI::FindSection(const char* name) {
    auto found = sections_.find(SectionKey(name));
    return found == sections_.end() ? nullptr : found->second.get();
}

gIniSection* gINI::GetOrAddSection(const char* name) {
    // The lookup itself inserts an empty pointer for an unknown name, which is how a new section
    // is recognised.
    std::unique_ptr<gIniSection>& slot = sections_[SectionKey(name)];
    if (!slot) {
        slot = std::make_unique<gIniSection>(name && *name ? name : kIniDefaultSection);
        // order_ only borrows the pointer; sections_ owns the object, whose address stays put when
        // the map grows.
        order_.push_back(slot.get());
    }
    return slot.get();
}

bool gINI::DeleteSection(const char* name) {
    auto found = sections_.find(SectionKey(name));
    if (found == sections_.end()) return false;
    // Has to precede the erase from the map, which destroys the section and ends the iterator.
    std::erase(order_, found->second.get());
    sections_.erase(found);
    modified_ = true;
    return true;
}

void gINI::Load() {
    void* data = nullptr;
    const size_t size = fileLoad(fileName_.c_str(), &data);
    // A missing and an empty file both arrive here and leave the object without sections.
    if (size == 0) {
        // Most ini files are optional (a first start has no profgame.ini): only one that is there
        // and gives nothing is reported; a required file's absence is its reader's to report.
        if (fileExists(fileName_.c_str()))
            verbosePrintf(0, "Cannot load ini from file (%s)", platform::NativePath(fileName_).c_str());
        return;
    }
    const auto* bytes = static_cast<const unsigned char*>(data);
    // FF FE marks little-endian UTF-16 and EF BB BF marks UTF-8. The signature is skipped, or it
    // would become part of the first key or header.
    if (size >= 2 && bytes[0] == 0xFF && bytes[1] == 0xFE) {
        const std::u16string units =
            unicodeUtf16FromBytes(std::string_view(static_cast<const char*>(data) + 2, size - 2), true);
        ParseQZBuffer(units.data(), units.size());
    } else if (size >= 3 && bytes[0] == 0xEF && bytes[1] == 0xBB && bytes[2] == 0xBF) {
        ParseQZBuffer(static_cast<const char*>(data) + 3, size - 3);
    } else {
        verbosePrintf(1, "Performance warning: please use utf-8 or utf-16 files with signatures (%s)\n",
                      platform::NativePath(fileName_).c_str());
        // Without a signature, text that is valid UTF-8, plain ASCII included, is taken as it is;
        // anything else is read as Windows-1251 and converted.
        if (strIsUtf8(static_cast<const char*>(data), size)) {
            ParseQZBuffer(static_cast<const char*>(data), size);
        } else {
            const std::string converted = unicodeUtf16ToUtf8String(
                unicodeCp1251ToUtf16String(std::string_view(static_cast<const char*>(data), size)));
            ParseQZBuffer(converted.data(), converted.size());
        }
    }
    // Sections, keys and the unread rest hold copies by now, so the buffer can go.
    memFree(data);
    modified_ = false;
}

template <class Char>
void gINI::ParseQZBuffer(const Char* text, size_t length) {
    // Receives the keys that come before the first header.
    std::string current = kIniDefaultSection;
    size_t position = 0;
    while (position < length) {
        const size_t lineStart = position;
        sIniLine<Char> line = iniReadLine(text + position, length - position);
        // At least one character is consumed per turn, either from the line or its line break, so
        // the loop ends.
        position += line.consumed;
        if (line.key.empty()) continue;
        if (line.key[0] == '[') {
            std::basic_string<Char> token = line.key;
            // Drops what is stuck to the closing bracket: "[Video];note" becomes "[Video]". The
            // key already ended at the first blank, so "[My Section]" arrives as "[My" and is
            // refused below.
            if (const size_t bracket = token.find(Char(']'));
                bracket != token.npos && bracket + 1 < token.size())
                token.resize(bracket + 1);
            std::basic_string<Char> name;
            if (!ParseSectionName(token, name)) {
                const std::string caption = "gINI::ParseQZBuffer::Invalid section detected in file " +
                                            platform::NativePath(fileName_);
                appMessageBox(caption.c_str(), AsUtf8(token).c_str(), "Continue");
                // Starts at the bad header itself, and is kept as UTF-8 because that is what Save
                // writes.
                unreadRest_ = AsUtf8(std::basic_string<Char>(text + lineStart, length - lineStart));
                return;
            }
            current = AsUtf8(name);
            // Creates the section even if no key follows; a header seen before continues the
            // earlier section.
            GetOrAddSection(current.c_str());
            continue;
        }
        // Names become UTF-8, while a value from a UTF-16 file stays in UTF-16 until GetValue
        // needs it.
        GetOrAddSection(current.c_str())->SetKey(AsUtf8(line.key), std::move(line.value));
    }
}

size_t gINI::Save(bool force) {
    if (!modified_ && !force) return 0;
    std::string bytes = "\xEF\xBB\xBF";
    for (gIniSection* section : order_) section->Write(bytes);
    bytes += unreadRest_;
    const int handle = fileOpen(fileName_.c_str(), 2);
    if (!handle) return 0;
    const size_t written = fileWrite(handle, bytes.data(), bytes.size());
    // The file is closed even after a short write. On failure modified_ keeps its state, so a
    // changed file still counts as changed.
    if (!fileClose(handle) || written != bytes.size()) return 0;
    modified_ = false;
    return written;
}
