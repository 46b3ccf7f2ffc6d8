// Texts that objects carry for later rules: the delay ranges of the ambient animations and the
// template name that a stored selectable object needs.
#include <utility>

#include "src/grid/grid_object.h"
#include "src/grid/objects/obstacle.h"
#include "src/level/check/level_check_parts.h"
#include "src/level/game_screen.h"

namespace Game::LevelCheck {

namespace {

void CheckObject(const LevelObject& placed, CheckedLevel& level) {
    const GridObject& object = *placed.object;
    const bool ambient = (object.UniqueName.rfind("fishes", 0) == 0 &&
                          mflect::object_cast(placed.object, Obstacle::StaticTypeInfo())) ||
                         object.UniqueName.rfind("geyser", 0) == 0;
    if (!placed.templateName.empty() && ambient &&
        GameScreen::ParseDelayRange(object.Caption) == std::pair{0.0f, 0.0f})
        level.report.Warn(placed.name, "Caption \"" + object.Caption +
                                           "\" gives no \"delay: min-max\": the range is (0, 0)");
    if (placed.templateName.empty() && object.Selectable && object.TemplateName.empty())
        level.report.Warn(placed.name, "a selectable stored object without a TemplateName");
}

}  // namespace

void CheckObjectTexts(CheckedLevel& level) {
    for (const LevelObject& placed : level.objects) {
        if (placed.object != nullptr) CheckObject(placed, level);
    }
}

}  // namespace Game::LevelCheck
