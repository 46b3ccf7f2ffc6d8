// The actions of object scripts: "Object:Path:action" keys with a value of ","-separated
// arguments, each a text or an "Object:Path" value.
#include <charconv>
#include <cmath>

#include "engine/core/log/log.h"
#include "src/engine/animation/animate.h"
#include "src/engine/utils/split.h"
#include "src/grid/grid_object.h"
#include "src/grid/unit_action.h"
#include "src/level/game_screen.h"
#include "src/level/scripts/delayed_state_actor.h"

namespace {

enum class ScriptAction { Play, Replace, FadeIn, FadeOut, Set, Blow };

// The match is exact, case included; an unknown name gives no value, and ExecuteAction then drops
// the key without a log line.
std::optional<ScriptAction> ActionNamed(const std::string& name) {
    static const std::pair<const char*, ScriptAction> kActions[] = {
        {"play", ScriptAction::Play},     {"replace", ScriptAction::Replace},
        {"fadeIn", ScriptAction::FadeIn}, {"fadeOut", ScriptAction::FadeOut},
        {"set", ScriptAction::Set},       {"blow", ScriptAction::Blow}};
    for (const auto& [actionName, action] : kActions) {
        if (name == actionName) return action;
    }
    return std::nullopt;
}

// Seconds as a script writes them: a finite decimal number, blanks around it allowed (the value
// is split at "," with its blanks kept).
std::optional<float> Seconds(const std::string& text, const std::string& key) {
    // Only spaces are trimmed; a tab makes the text invalid. Text that is empty or all spaces
    // finds no first character and goes straight to the log line.
    const size_t first = text.find_first_not_of(' ');
    const size_t last = text.find_last_not_of(' ');
    float value = 0.0f;
    if (first != std::string::npos) {
        const char* end = text.data() + last + 1;
        const auto [stop, error] = std::from_chars(text.data() + first, end, value);
        // The number must reach up to the last non-blank: " 1.5 " gives 1.5, while "1.5s" stops at
        // the s and is refused. The finite test is needed because from_chars also reads "inf" and
        // "nan".
        if (error == std::errc() && stop == end && std::isfinite(value)) return value;
    }
    logPrintf("Script: \"%s\" is no number of seconds; the action \"%s\" is dropped", text.c_str(),
              key.c_str());
    return std::nullopt;
}

// A worker arriving at an object acts by its UnitAction, so only the names of the actions go in.
bool IsWritable(std::span<const std::string> path, const std::string& text) {
    // Only a path of the single element "UnitAction" is checked; any other path passes whatever
    // the text is.
    if (path.size() != 1 || path.front() != "UnitAction" || Game::FindUnitAction(text) >= 0) return true;
    logPrintf("Script: \"%s\" is no unit action; the UnitAction stays", text.c_str());
    return false;
}

}  // namespace

// Every object and argument is resolved before anything is changed, so an action with one part
// that cannot be found has no effect at all.
void GameScreen::ExecuteAction(const std::string& key, const std::string& value) {
    const std::vector<std::string> pieces = Engine::Utils::Split(key, ':');
    // An object and an action are the least a key needs; this also keeps the size - 2 below from
    // wrapping around.
    if (pieces.size() < 2) return;
    const std::optional<ScriptAction> action = ActionNamed(pieces.back());
    if (!action) return;
    Game::GridObject* object = FindScriptObject(pieces.front());
    if (object == nullptr) return;
    // What lies between object and action: "A:B:C:set" has four pieces and gives the path B, C,
    // while "A:play" gives an empty one.
    const std::span<const std::string> path = std::span(pieces).subspan(1, pieces.size() - 2);

    std::vector<std::string> arguments = Engine::Utils::Split(value, ',');
    for (std::string& argument : arguments) {
        // A colon marks a reference, so a plain text argument cannot contain one.
        if (argument.find(':') == std::string::npos) continue;
        const std::vector<std::string> source = Engine::Utils::Split(argument, ':');
        Game::GridObject* sourceObject = FindScriptObject(source.front());
        if (sourceObject == nullptr) return;
        std::optional<std::string> sourceValue =
            GetPropertyByPath(sourceObject, std::span(source).subspan(1));
        if (!sourceValue) return;
        // The value read takes the argument's place and is not split again, so one that contains a
        // comma stays a single argument.
        argument = std::move(*sourceValue);
    }
    // The branches below read the first argument without a further test.
    if (arguments.empty()) return;

    // Only Set follows the path; the other actions work on the object itself. Arguments beyond
    // those an action reads are ignored.
    switch (*action) {
        case ScriptAction::Set:
            if (IsWritable(path, arguments.front())) SetPropertyByPath(object, path, arguments.front());
            break;
        case ScriptAction::Play:
            // One argument shows the state at once; a second one is the delay in seconds, and if
            // it is no number the state is not shown at all.
            if (arguments.size() == 1) {
                object->SetState(arguments.front(), nullptr);
            } else if (const std::optional<float> delay = Seconds(arguments[1], key)) {
                // The actor becomes a child of the very object it points at and removes itself
                // after showing the state.
                object->InsertChild(new DelayedStateActor(arguments.front(), *delay, object), 0);
            }
            break;
        case ScriptAction::Replace:
            ReplaceObject(object, arguments.front());
            break;
        case ScriptAction::FadeIn:
        case ScriptAction::FadeOut:
            // A fade takes its seconds from the first argument, unlike play, which has the state
            // there.
            if (const std::optional<float> duration = Seconds(arguments.front(), key)) {
                const auto fade =
                    *action == ScriptAction::FadeIn ? Engine::Utils::FadeIn : Engine::Utils::FadeOut;
                fade(object, *duration, nullptr);
            }
            break;
        case ScriptAction::Blow:
            // What bomb scripts react to is the "blow" event; the action itself does nothing.
            break;
    }
}
