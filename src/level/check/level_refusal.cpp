/*
 * Runs the level check on a file, logs all it finds and turns a refusal into text for the player.
 * AcceptLevelFile fills a LevelRefusal, whose Lines joins Paragraphs with the closing count from
 * MoreLine. LeftToTheLog decides the split between shown and merely counted findings, so the two
 * parts always add up.
 */
#include "src/level/check/level_refusal.h"

#include <algorithm>

#include "engine/core/fs/file_api.h"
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

std::vector<std::string> LevelRefusal::Paragraphs() const {
    if (missing) return {Engine::Utils::FillFormat(Localize("LEVEL_REFUSED_MISSING"), "%s", path)};
    std::vector<std::string> paragraphs{
        Engine::Utils::FillFormat(Localize("LEVEL_REFUSED_TEXT"), "%s", path)};
    // Five findings leave 2 to the log and show 3; two findings leave 0 and show both.
    const size_t shown = findings.size() - LeftToTheLog();
    paragraphs.insert(paragraphs.end(), findings.begin(),
                      findings.begin() + static_cast<std::ptrdiff_t>(shown));
    return paragraphs;
}

size_t LevelRefusal::LeftToTheLog() const {
    // The min keeps the unsigned subtraction from wrapping when there are fewer findings than the
    // limit.
    return missing ? 0 : findings.size() - std::min(findings.size(), kFindingsShown);
}

std::string LevelRefusal::MoreLine(size_t count) {
    return Engine::Utils::FillFormat(Localize("LEVEL_REFUSED_MORE"), "%d", std::to_string(count));
}

std::vector<std::string> LevelRefusal::Lines() const {
    std::vector<std::string> lines = Paragraphs();
    if (LeftToTheLog() > 0) lines.push_back(MoreLine(LeftToTheLog()));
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
    // The initializers follow the member order of LevelRefusal: path, findings, missing.
    if (refusal != nullptr) *refusal = LevelRefusal{path, report.refusals, !fileExists(path.c_str())};
    return false;
}

}  // namespace Game
