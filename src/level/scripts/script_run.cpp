// Running object scripts: the level's events, the walk over a script's members and the objects
// and properties that scripts name.
#include "engine/core/log/crash_report.h"
#include "engine/core/log/log.h"
#include "src/grid/grid.h"
#include "src/grid/grid_object.h"
#include "src/grid/objects/event_object.h"
#include "src/level/game_screen.h"
#include "src/level/scripts/property_path.h"
#include "src/level/scripts/script_document.h"

namespace {

// Members in document order: an object guards its members by the condition its name holds, a
// text is an action.
void RunMembers(GameScreen& screen, const rapidjson::Value& object) {
    for (auto member = object.MemberBegin(); member != object.MemberEnd(); ++member) {
        const std::string name(member->name.GetString(), member->name.GetStringLength());
        if (member->value.IsObject()) {
            if (screen.EvaluateConditionExpression(name)) RunMembers(screen, member->value);
        } else {
            screen.ExecuteAction(name,
                                 std::string(member->value.GetString(), member->value.GetStringLength()));
        }
    }
}

}  // namespace

void GameScreen::FireScriptEvent(const std::string& eventName) {
    if (event_ == nullptr) appAssertionFailed("event_ != nullptr", __FILE__, __LINE__);
    if (scriptEventDepth_ >= kMaxScriptEventDepth) {
        logPrintf("Script: the event \"%s\" nests %d passes deep; it is not run", eventName.c_str(),
                  scriptEventDepth_ + 1);
        return;
    }
    ++scriptEventDepth_;
    event_->SetName(eventName);
    // A replacement takes its object's index, and a script may add or remove objects: the
    // count is read again after every child.
    for (int i = 0; i < grid_->GetChildCount(); ++i) {
        auto* object = mflect::object_as<Game::GridObject>(grid_->GetChild(i));
        if (object == nullptr) continue;
        const std::string script = object->GetScript();
        if (!script.empty()) RunScript(script);
    }
    --scriptEventDepth_;
}

void GameScreen::RunScript(const std::string& scriptText) {
    rapidjson::Document document;
    std::string reason;
    if (!Game::Scripts::ParseScript(scriptText, document, reason)) {
        logPrintf("%s The script is skipped: %s", reason.c_str(), scriptText.c_str());
        return;
    }
    RunMembers(*this, document);
}

Game::GridObject* GameScreen::FindScriptObject(const std::string& uniqueName) const {
    for (int i = 0; i < grid_->GetChildCount(); ++i) {
        auto* object = mflect::object_as<Game::GridObject>(grid_->GetChild(i));
        if (object != nullptr && object->UniqueName == uniqueName) return object;
    }
    return nullptr;
}

std::optional<std::string> GameScreen::GetPropertyByPath(Game::GridObject* object,
                                                         std::span<const std::string> path) {
    if (object == nullptr) appAssertionFailed("actor != nullptr", __FILE__, __LINE__);
    return Game::Scripts::ReadPropertyPath(object, *object->GetTypeInfo(), path);
}

bool GameScreen::SetPropertyByPath(Game::GridObject* object, std::span<const std::string> path,
                                   const std::string& text) {
    if (object == nullptr) appAssertionFailed("actor != nullptr", __FILE__, __LINE__);
    return Game::Scripts::WritePropertyPath(object, *object->GetTypeInfo(), path, text);
}
