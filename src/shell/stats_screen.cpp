#include "src/shell/stats_screen.h"

#include <string>
#include <vector>

#include "engine/core/log/log.h"

namespace {

constexpr const char* kNames[11] = {"total score", "score", "time bonus", "time",  "secrets found", "secrets",
                                    "food",        "wood",  "stones",     "money", "bombs"};

std::vector<std::string> Lines(const std::array<int32_t, 11>& values) {
    std::vector<std::string> lines;
    for (size_t i = 0; i < values.size(); ++i)
        lines.push_back(std::string(kNames[i]) + ": " + std::to_string(values[i]));
    return lines;
}

}  // namespace

StatsScreen::StatsScreen(std::array<int32_t, 11> values) : MessageScreen(Lines(values)), values_(values) {
    std::string line = "StatsScreen:";
    for (int32_t value : values) line += " " + std::to_string(value);
    logPuts(line.c_str());
}
