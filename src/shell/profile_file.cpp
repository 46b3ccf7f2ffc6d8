// The profile file: "key=value" lines, written in one fixed order and read in any, numbers in
// the "C" form whatever the process's locale is.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/config/user_files.h"
#include "engine/core/log/crash_report.h"
#include "engine/core/log/log.h"
#include "engine/core/str/unicode.h"
#include "src/shell/profile.h"
#include "src/shell/unread_copy.h"

namespace {

// The order must match the indexes of LevelRecord::u, and the words are part of the file's keys: a
// renamed one would no longer find its stored value.
constexpr const char* kBuildingKinds[] = {"Blacksmith", "Camp",    "Farm",           "Fisher",
                                          "Goldmine",   "Sawmill", "ShoemakerHouse", "Stonepit",
                                          "Storehouse", "Workshop"};
constexpr int kModeCount = 4;
constexpr int kEpisodeCount = 4;
constexpr int kMaxInt = 2147483647;

Game::EGameMode ModeAt(int index) {
    return static_cast<Game::EGameMode>(index);
}

// "easy_e3_l7_" for level 37 of the easy mode.
std::string LevelPrefix(int mode, int level) {
    return std::string(GetGameModeName(ModeAt(mode))) + "_e" + std::to_string(level / 10) + "_l" +
           std::to_string(level % 10) + "_";
}

// Episode 2 of the easy mode gives "ComixShowed_ep2_easy".
std::string ComixKey(int mode, int episode) {
    return "ComixShowed_ep" + std::to_string(episode) + "_" + GetGameModeName(ModeAt(mode));
}

std::string FixedSix(float value) {
    // A third becomes "0.333333". Even the largest float needs 39 digits, a point, six decimals
    // and perhaps a sign, 47 characters, so the buffer is wide enough and the result needs no
    // error check.
    char text[64];
    const auto result = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, 6);
    return std::string(text, result.ptr);
}

// Returns a view into the caller's text, which must outlive it. Text of blanks alone gives an
// empty view.
std::string_view TrimBlanks(std::string_view text) {
    const auto isBlank = [](char c) { return c == ' ' || c == '\t'; };
    while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
    return text;
}

// The file's text in UTF-8: one an editor re-encoded as UTF-16 (known by its byte-order mark)
// is converted back, a UTF-8 signature dropped.
std::string AsUtf8(const std::string& bytes) {
    // Through unsigned char, because a plain char may be signed and 0xFF would then compare as -1.
    const auto byte = [&bytes](size_t i) {
        return static_cast<unsigned>(static_cast<unsigned char>(bytes[i]));
    };
    // FF FE at the start marks the low byte first, FE FF the high byte first.
    const bool little = bytes.size() >= 2 && byte(0) == 0xFF && byte(1) == 0xFE;
    const bool big = bytes.size() >= 2 && byte(0) == 0xFE && byte(1) == 0xFF;
    if (little || big)
        return unicodeUtf16ToUtf8String(unicodeUtf16FromBytes(std::string_view(bytes).substr(2), little));
    // Searching backwards from position 0 can match only at the very start, which makes this a
    // prefix test.
    return bytes.rfind("\xEF\xBB\xBF", 0) == 0 ? bytes.substr(3) : bytes;
}

}  // namespace

bool Profile::Save() {
    if (id_.empty()) {
        logPrintf("Profile: a profile without a name is not saved");
        return false;
    }
    // Load sets heldId_ when the copy of a partly read file failed. An empty heldId_ cannot match,
    // since an empty id_ has already returned above.
    if (id_ == heldId_) {
        logPrintf("Profile: %s.ini is not written over, as what its reading left out is kept nowhere else",
                  id_.c_str());
        return false;
    }
    // The whole text is built in memory first, so that it goes out in one write and can be
    // compared with what is read back.
    std::string text;
    const auto line = [&text](const std::string& key, const std::string& value) {
        text += key;
        text += '=';
        text += value;
        text += '\n';
    };
    const auto flag = [](bool on) { return std::string(on ? "1" : "0"); };
    line("name", name);
    line("music", FixedSix(music));
    line("sound", FixedSix(sound));
    line("lang", std::to_string(static_cast<unsigned>(lang)));
    line("isAudio", flag(isAudio));
    line("isSound", flag(isSound));
    line("isMusic", flag(isMusic));
    line("isMaster", flag(isMaster));
    line("effectsEnabled", flag(effectsEnabled));
    line("customCursor", flag(customCursor));
    // The "none" value -1 is stored as 0, so it does not survive a save and a later load.
    line("level", std::to_string(level == -1 ? 0 : level));
    line("mode", std::to_string(static_cast<int>(mode)));
    for (int m = 0; m < kModeCount; ++m)
        line(std::string("firstComixSeen_") + GetGameModeName(ModeAt(m)), flag(firstComixSeen[m]));
    for (int m = 0; m < kModeCount; ++m)
        for (int e = 0; e < kEpisodeCount; ++e)
            line(ComixKey(m, e), flag(ComixShowed[m * kEpisodeCount + e]));
    // One index runs through all modes: k = 78 is 78 / 41 = mode 1 and 78 % 41 = level 37, with
    // the prefix "normal_e3_l7_".
    for (int k = 0; k < kModeCount * LEVEL_COUNT; ++k) {
        const std::string prefix = LevelPrefix(k / LEVEL_COUNT, k % LEVEL_COUNT);
        const LevelRecord& record = records[k / LEVEL_COUNT][k % LEVEL_COUNT];
        line(prefix + "dialogShowed", flag(dialogShowed[k]));
        line(prefix + "time", std::to_string(record.time));
        line(prefix + "score", std::to_string(record.score));
        line(prefix + "allKeys", flag(record.allKeys));
        line(prefix + "compl", std::to_string(record.compl_));
        for (int kind = 0; kind < 10; ++kind)
            line(prefix + "u_" + kBuildingKinds[kind], std::to_string(record.u[kind]));
    }
    // A failed write is logged by the file layer.
    const std::string file = id_ + ".ini";
    if (userFileWrite(text.data(), text.size(), file.c_str()) != text.size()) return false;
    // Success means that the stored bytes equal the text, not merely that the write reported the
    // full size.
    std::string stored;
    if (ReadUserFile(file, stored) && stored == text) return true;
    logPrintf("Profile: %s does not read back as it was written", file.c_str());
    return false;
}

void Profile::Load() {
    QZ_ASSERT(!id_.empty());
    if (loadedId_ == id_) return;
    std::string bytes;
    // Returns before loadedId_ is set, so a file that could not be read is tried again at the next
    // call.
    if (!ReadUserFile(id_ + ".ini", bytes)) return;
    const std::string text = AsUtf8(bytes);
    lines_.clear();
    // Splits at line feeds. Text that ends in one gives a last empty line, which the count of
    // non-blank lines below ignores.
    for (size_t start = 0;;) {
        const size_t end = text.find('\n', start);
        std::string line = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        // A file saved with CR LF line ends.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines_.push_back(std::move(line));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    // The reading state is cleared for each file; counts or notes from an earlier profile would
    // spoil the check for unread lines.
    values_.clear();
    keysRead_ = 0;
    partlyRead_.clear();
    for (const std::string& line : lines_) {
        const size_t equals = line.find('=');
        if (equals == std::string::npos) continue;
        // The whole rest of the line, so that a read can tell whether it took all of it.
        values_.emplace(TrimBlanks(std::string_view(line).substr(0, equals)),
                        TrimBlanks(std::string_view(line).substr(equals + 1)));
    }

    // A missing switch counts as on, whereas the comic and dialogue flags below default to 0, not
    // shown yet.
    const auto flag = [this](const std::string& key) { return ReadInt(0, 1, 1, key.c_str()) != 0; };
    name = ReadString("name", "");
    music = ReadFloat("music", 0.0f, 1.0f, 1.0f / 3.0f);
    sound = ReadFloat("sound", 0.0f, 1.0f, 1.0f);
    lang = ReadInt(0, 2, 0, "lang");
    isAudio = flag("isAudio");
    isSound = flag("isSound");
    isMusic = flag("isMusic");
    isMaster = flag("isMaster");
    effectsEnabled = flag("effectsEnabled");
    SetCustomCursor(flag("customCursor"));
    // The upper limit is 41, one past the last level number.
    level = ReadInt(-1, LEVEL_COUNT, -1, "level");
    mode = ModeAt(ReadInt(0, kModeCount - 1, 1, "mode"));
    for (int m = 0; m < kModeCount; ++m)
        firstComixSeen[m] =
            ReadInt(0, 1, 0, (std::string("firstComixSeen_") + GetGameModeName(ModeAt(m))).c_str());
    for (int m = 0; m < kModeCount; ++m)
        for (int e = 0; e < kEpisodeCount; ++e)
            ComixShowed[m * kEpisodeCount + e] = ReadInt(0, 1, 0, ComixKey(m, e).c_str()) != 0;
    // The keys are built exactly as in Save. A key changed in one place only would fall back to
    // its default here and leave its line unread.
    for (int k = 0; k < kModeCount * LEVEL_COUNT; ++k) {
        const int levelNumber = k % LEVEL_COUNT;
        const std::string prefix = LevelPrefix(k / LEVEL_COUNT, levelNumber);
        LevelRecord& record = records[k / LEVEL_COUNT][levelNumber];
        dialogShowed[k] = ReadInt(0, 1, 0, (prefix + "dialogShowed").c_str()) != 0;
        record.time = ReadInt(-1, kMaxInt, -1, (prefix + "time").c_str());
        record.score = ReadInt(0, kMaxInt, 0, (prefix + "score").c_str());
        // Any positive number counts as set, not just the 1 that Save writes.
        record.allKeys = ReadInt(0, kMaxInt, 0, (prefix + "allKeys").c_str()) != 0;
        // Without a stored value level 0 is available and the others are locked, so each mode can
        // be started.
        record.compl_ = ReadInt(0, 3, levelNumber == 0 ? 1 : 0, (prefix + "compl").c_str());
        for (int kind = 0; kind < 10; ++kind)
            record.u[kind] = ReadInt(1, 4, 1, (prefix + "u_" + kBuildingKinds[kind]).c_str());
    }
    // Blank lines hold nothing that could be lost, so they do not count as unread.
    const auto given = std::count_if(lines_.begin(), lines_.end(),
                                     [](const std::string& line) { return !TrimBlanks(line).empty(); });
    // Each key is looked up once, so the two counts agree when every line was used. A file from
    // Save has 12 + 4 + 16 + 164 * 15 = 2492 lines and as many keys; one foreign line, a line
    // without "=" or a repeated key makes it 2493 lines against 2492 keys, and the copy is kept.
    if (keysRead_ < given || !partlyRead_.empty()) {
        std::string unread;
        if (keysRead_ < given)
            unread = "gives " + std::to_string(keysRead_) + " known keys in " + std::to_string(given) +
                     " lines; the other lines are not read";
        if (!partlyRead_.empty()) {
            // Names the first key and counts the rest: three noted keys give the first one "and 2
            // more".
            const std::string more =
                partlyRead_.size() > 1 ? " and " + std::to_string(partlyRead_.size() - 1) + " more" : "";
            unread += std::string(unread.empty() ? "" : "; it ") + "reads the value of " +
                      partlyRead_.front() + more + " only in part";
        }
        // The copy gets the bytes as they were read, before any conversion to UTF-8. If it cannot
        // be kept, heldId_ makes Save refuse this identifier, so the only full version stays on
        // disk.
        if (!KeepUnreadCopy("Profile", id_ + ".ini", bytes, unread)) heldId_ = id_;
    }
    loadedId_ = id_;
    loaded_ = true;
}

namespace {

// The value of the key, counted as read.
bool FindValue(const std::unordered_map<std::string, std::string>& values, int& keysRead, const char* key,
               std::string_view& value) {
    const auto found = values.find(key);
    if (found == values.end()) return false;
    // The view points into the map's string and holds only until values_ changes.
    value = found->second;
    // Counted even if the value later proves unusable; the readers note that case in partlyRead_
    // instead.
    ++keysRead;
    return true;
}

// Converts the value; false when it is no number of the type. `whole` tells whether the number
// took all of it: what it leaves (the ",321" of "4,321") a save would write over.
template <class Number>
bool Convert(std::string_view value, Number& number, bool& whole) {
    // from_chars ignores the locale and skips no leading blanks, which Load has trimmed already.
    // "4,321" read as an int gives 4 with whole false; a number too large for the type gives
    // false.
    const auto result = std::from_chars(value.data(), value.data() + value.size(), number);
    whole = result.ec == std::errc() && result.ptr == value.data() + value.size();
    return result.ec == std::errc();
}

}  // namespace

std::string Profile::ReadString(const char* key, const char* defaultValue) {
    std::string_view value;
    if (!FindValue(values_, keysRead_, key, value)) return std::string(defaultValue);
    // The value ends at the next "=", as it always has for stored files.
    const size_t equals = value.find('=');
    // "Ann=Bob" yields "Ann" and notes the key, so the full line is kept in the copy. Without an
    // "=" the position is npos and the whole value is taken.
    if (equals != std::string_view::npos) partlyRead_.emplace_back(key);
    return std::string(TrimBlanks(value.substr(0, equals)));
}

float Profile::ReadFloat(const char* key, float min, float max, float defaultValue) {
    std::string_view value;
    if (!FindValue(values_, keysRead_, key, value)) return defaultValue;
    float number = 0.0f;
    bool whole = false;
    // from_chars also accepts "inf" and "nan"; neither is a usable setting, and a NaN would slip
    // through the range comparisons below.
    const bool converted = Convert(value, number, whole) && std::isfinite(number);
    if (!converted || !whole) partlyRead_.emplace_back(key);
    if (!converted) return defaultValue;
    // A number outside the range is moved to its nearest end without being noted: a volume of 1.5
    // becomes 1.
    return number < min ? min : number > max ? max : number;
}

int Profile::ReadInt(int min, int max, int defaultValue, const char* key) {
    std::string_view value;
    if (!FindValue(values_, keysRead_, key, value)) return defaultValue;
    int number = 0;
    bool whole = false;
    const bool converted = Convert(value, number, whole);
    if (!converted || !whole) partlyRead_.emplace_back(key);
    // A number too big for an int ends here and gives the default, while one that fits but exceeds
    // the range is clamped below: a building level of 7 becomes 4.
    if (!converted) return defaultValue;
    return number < min ? min : number > max ? max : number;
}
