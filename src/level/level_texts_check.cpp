// Texts that objects carry for later rules: the delay ranges of the ambient animations, the
// object scripts, and the template name that a stored selectable object needs.
#include <rapidjson/document.h>

#include <utility>

#include "src/grid/grid_object.h"
#include "src/grid/objects/obstacle.h"
#include "src/level/game_screen.h"
#include "src/level/level_check_parts.h"

namespace Game::LevelCheck {

namespace {

// Far beyond any real script; a deeper one is refused before the walk could exhaust the stack.
constexpr int kMaxScriptDepth = 64;

// The script runner takes objects whose members are, at every depth, texts or objects.
bool IsScriptObject(const rapidjson::Value& value, int depth) {
    if (!value.IsObject() || depth > kMaxScriptDepth) return false;
    for (auto member = value.MemberBegin(); member != value.MemberEnd(); ++member) {
        if (!member->value.IsString() && !IsScriptObject(member->value, depth + 1)) return false;
    }
    return true;
}

bool IsScript(const std::string& text) {
    rapidjson::Document document;
    document.Parse<rapidjson::kParseIterativeFlag>(text.c_str());
    return !document.HasParseError() && IsScriptObject(document, 0);
}

void CheckObject(const LevelObject& placed, CheckedLevel& level) {
    const GridObject& object = *placed.object;
    const bool ambient = (object.UniqueName.rfind("fishes", 0) == 0 &&
                          mflect::object_cast(placed.object, Obstacle::StaticTypeInfo())) ||
                         object.UniqueName.rfind("geyser", 0) == 0;
    if (!placed.templateName.empty() && ambient &&
        GameScreen::ParseDelayRange(object.Caption) == std::pair{0.0f, 0.0f})
        level.report.Warn(placed.name, "Caption \"" + object.Caption +
                                           "\" gives no \"delay: min-max\": the range is (0, 0)");
    if (!object.Script.empty() && !IsScript(object.Script))
        level.report.Warn(placed.name, "the Script is no JSON object of texts and objects: it is skipped");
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
