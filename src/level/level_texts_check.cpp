// Texts that objects carry for later rules: the delay ranges of the ambient animations, the
// object scripts, and the template name that a stored selectable object needs.
#include <rapidjson/document.h>

#include <charconv>

#include "src/grid/grid_object.h"
#include "src/grid/objects/obstacle.h"
#include "src/level/level_check_parts.h"

namespace Game::LevelCheck {

namespace {

// "delay:" followed by two decimal numbers joined by '-', blanks anywhere.
bool IsDelayRange(std::string text) {
    std::erase(text, ' ');
    const size_t at = text.find("delay:");
    if (at == std::string::npos) return false;
    const std::string range = text.substr(at + 6);
    const size_t dash = range.find('-');
    if (dash == std::string::npos) return false;
    for (const std::string& side : {range.substr(0, dash), range.substr(dash + 1)}) {
        float value = 0.0f;
        const auto [end, status] = std::from_chars(side.data(), side.data() + side.size(), value);
        if (side.empty() || status != std::errc() || end != side.data() + side.size()) return false;
    }
    return true;
}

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
    if (!placed.templateName.empty() && ambient && !IsDelayRange(object.Caption))
        level.report.Warn(placed.name,
                          "Caption \"" + object.Caption + "\" is no \"delay: min-max\": the range is (0, 0)");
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
