#include "src/level/check/level_refusal.h"

#include <algorithm>

#include "engine/core/app/app.h"
#include "engine/core/log/log.h"
#include "src/level/check/level_check.h"

namespace Game {

namespace {

constexpr size_t kRefusalsShown = 3;

std::string BoxText(const std::string& path, const LevelCheckReport& report) {
    std::string text = "The level " + path + " cannot be played:";
    const size_t shown = std::min(report.refusals.size(), kRefusalsShown);
    for (size_t i = 0; i < shown; ++i) text += "\n" + report.refusals[i];
    if (report.refusals.size() > shown)
        text += "\n(" + std::to_string(report.refusals.size() - shown) + " more in the log)";
    return text;
}

}  // namespace

bool AcceptLevelFile(const std::string& path, const std::string& name,
                     std::unique_ptr<Engine::Actor>* level) {
    const LevelCheckReport report = CheckLevelFile(path, level);
    for (const std::string& refusal : report.refusals)
        logPrintf("Level \"%s\" refused: %s", name.c_str(), refusal.c_str());
    for (const std::string& warning : report.warnings)
        logPrintf("Level \"%s\": %s", name.c_str(), warning.c_str());
    if (!report.Refused()) return true;
    appMessageBox("Level file", BoxText(path, report).c_str(), "Continue");
    return false;
}

}  // namespace Game
