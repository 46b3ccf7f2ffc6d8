#include "src/level/check/level_refusal.h"

#include <algorithm>

#include "engine/core/log/log.h"
#include "src/engine/localize.h"
#include "src/engine/utils/format.h"
#include "src/level/check/level_check.h"

namespace Game {

namespace {

constexpr size_t kFindingsShown = 3;

}  // namespace

std::string LevelRefusal::Title() {
    return Localize("LEVEL_REFUSED_TITLE");
}

std::vector<std::string> LevelRefusal::Lines() const {
    std::vector<std::string> lines{Engine::Utils::FillFormat(Localize("LEVEL_REFUSED_TEXT"), "%s", path)};
    const size_t shown = std::min(findings.size(), kFindingsShown);
    lines.insert(lines.end(), findings.begin(), findings.begin() + static_cast<std::ptrdiff_t>(shown));
    if (findings.size() > shown)
        lines.push_back(Engine::Utils::FillFormat(Localize("LEVEL_REFUSED_MORE"), "%d",
                                                  std::to_string(findings.size() - shown)));
    return lines;
}

bool AcceptLevelFile(const std::string& path, const std::string& name, std::unique_ptr<Engine::Actor>* level,
                     LevelRefusal* refusal) {
    const LevelCheckReport report = CheckLevelFile(path, level);
    for (const std::string& finding : report.refusals)
        logPrintf("Level \"%s\" refused: %s", name.c_str(), finding.c_str());
    for (const std::string& warning : report.warnings)
        logPrintf("Level \"%s\": %s", name.c_str(), warning.c_str());
    if (!report.Refused()) return true;
    if (refusal != nullptr) *refusal = LevelRefusal{path, report.refusals};
    return false;
}

}  // namespace Game
