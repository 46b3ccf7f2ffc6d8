// The object scripts of a level: the run time skips a script that is no JSON object of texts
// and objects, so the check names each one.
#include "src/grid/grid_object.h"
#include "src/level/level_check_parts.h"
#include "src/level/scripts/script_document.h"

namespace Game::LevelCheck {

void CheckScripts(CheckedLevel& level) {
    for (const LevelObject& placed : level.objects) {
        if (placed.object == nullptr || placed.object->Script.empty()) continue;
        rapidjson::Document document;
        std::string reason;
        if (!Scripts::ParseScript(placed.object->Script, document, reason))
            level.report.Warn(
                placed.name,
                "the Script is no JSON object of texts and objects: it is skipped (" + reason + ")");
    }
}

}  // namespace Game::LevelCheck
