// The level loader's small text readers: the level number of a file name, slot variants and
// the delay ranges of ambient objects.
#include <algorithm>
#include <cctype>
#include <charconv>
#include <optional>

#include "engine/core/log/log.h"
#include "src/engine/text_actor.h"
#include "src/engine/utils/split.h"
#include "src/level/game_screen.h"

namespace {

// Turns raw text from the level data into values: a path into a level index, a slot's list into
// variant records, a delay entry into a pair of floats. ParseLevelNumber stores what FileNameOf
// and LevelNumberOf make of a path; the other parsers return their result and keep no state. Input
// that does not fit yields a neutral value: -1, an empty field or a zero range.
constexpr int kLastLevel = 40;

bool IsDigit(char c) {
    return std::isdigit(static_cast<unsigned char>(c)) != 0;
}

std::string FileNameOf(const std::string& path) {
    // Splitting at both separators in turn gives the bare file name even for a path that mixes
    // them.
    std::vector<std::string> parts = Engine::Utils::Split(path, '/');
    if (parts.empty()) return {};
    parts = Engine::Utils::Split(parts.back(), '\\');
    return parts.empty() ? std::string() : parts.back();
}

// A whole decimal number, nothing before or after it.
std::optional<float> WholeFloat(const std::string& text) {
    float value = 0.0f;
    const char* last = text.data() + text.size();
    const auto [end, error] = std::from_chars(text.data(), last, value);
    // from_chars stops at the first character it cannot use, so "5s" parses as 5 and only the end
    // test refuses it.
    if (text.empty() || error != std::errc() || end != last) return std::nullopt;
    return value;
}

}  // namespace

int GameScreen::LevelNumberOf(const std::string& path) {
    static const std::string kPrefix = "level";
    const std::string name = FileNameOf(path);
    // The data was made for a file system that ignores letter case.
    const bool prefixed =
        name.size() >= kPrefix.size() &&
        std::equal(kPrefix.begin(), kPrefix.end(), name.begin(), [](char wanted, char given) {
            return wanted == std::tolower(static_cast<unsigned char>(given));
        });
    if (!prefixed) return -1;
    // One digit, '_', two digits: the level files' own form.
    const std::string stem = name.substr(kPrefix.size(), name.find('.') - kPrefix.size());
    if (stem.size() != 4 || !IsDigit(stem[0]) || stem[1] != '_' || !IsDigit(stem[2]) || !IsDigit(stem[3]))
        return -1;
    // "1_05" gives 10 + 0 + 5 - 11 = 4 and "5_01" gives 40, the last index allowed; "0_05" gives
    // -6 and so -1.
    const int index = (stem[0] - '0') * 10 + (stem[2] - '0') * 10 + (stem[3] - '0') - 11;
    return index >= 0 && index <= kLastLevel ? index : -1;
}

void GameScreen::ParseLevelNumber(const std::string& path) {
    levelFileName_ = FileNameOf(path);
    levelNumber_ = LevelNumberOf(path);
    debugText_->SetText(levelFileName_);
}

std::string GameScreen::StripBlanks(const std::string& text) {
    std::string stripped = text;
    std::erase(stripped, ' ');
    return stripped;
}

// Each piece between commas splits at its first colon: "A:1, B" gives {A, 1} and {B, empty}. Empty
// text still gives one record, with both fields empty.
std::vector<GameScreen::SlotVariant> GameScreen::ParseVariants(const std::string& text) {
    std::vector<SlotVariant> variants;
    size_t start = 0;
    while (true) {
        const size_t comma = text.find(',', start);
        const std::string piece =
            StripBlanks(text.substr(start, comma == std::string::npos ? comma : comma - start));
        const size_t colon = piece.find(':');
        variants.push_back(
            {piece.substr(0, colon), colon == std::string::npos ? std::string() : piece.substr(colon + 1)});
        if (comma == std::string::npos) return variants;
        start = comma + 1;
    }
}

// "delay: 5 - 10" gives {5, 10}. Text without the key returns zeros silently; a lone number, or
// anything after the second one, is logged first.
std::pair<float, float> GameScreen::ParseDelayRange(const std::string& text) {
    static const std::string kKey = "delay:";
    const std::string stripped = StripBlanks(text);
    const size_t key = stripped.find(kKey);
    if (key == std::string::npos) return {0.0f, 0.0f};
    const std::string range = stripped.substr(key + kKey.size());
    const size_t dash = range.find('-');
    const std::optional<float> minimum = WholeFloat(range.substr(0, dash));
    const std::optional<float> maximum =
        dash == std::string::npos ? std::nullopt : WholeFloat(range.substr(dash + 1));
    if (!minimum || !maximum) {
        logPrintf("\"%s\": the delay range is no pair of numbers; no delay", text.c_str());
        return {0.0f, 0.0f};
    }
    return {*minimum, *maximum};
}
