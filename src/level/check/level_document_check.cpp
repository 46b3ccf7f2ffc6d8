// The texts of a level or template document as written, before the grid core clips, zeroes
// or empties them: the three layers of the level, every cell list, texts too long to show or no
// UTF-8, and keys given twice.
#include <rapidjson/document.h>

#include <algorithm>
#include <cstring>
#include <set>
#include <string>

#include "engine/core/str/validate.h"
#include "src/engine/utils/code_points.h"
#include "src/engine/utils/screen_text.h"
#include "src/grid/cell_tuple.h"
#include "src/grid/grid_layer.h"
#include "src/level/check/level_check_parts.h"
#include "src/level/hud/task_line.h"

namespace Game::LevelCheck {

namespace {

// Deeper values are left unread (the reader refuses such documents, or ignores the members).
constexpr int kMaxDepth = 300;
constexpr int kHighestGroundCode = 5;

// Free ground and the two kinds of special ground, as the path search enters them.
bool IsWalkedGround(int code) {
    return code == 1 || code == 4 || code == 5;
}

// The layers have checks of their own.
bool IsLayerKey(const char* key) {
    return std::strcmp(key, "CellsData") == 0 || std::strcmp(key, "ShadowCellsData") == 0 ||
           std::strcmp(key, "AirCellsData") == 0;
}

// The most characters the task list adds to the task's text: its picture and, for a task that
// shows how many targets are left, the longest count it can show (all but one left).
int TaskLineCharacters(const rapidjson::Value& task) {
    const int icon = std::max(Engine::Utils::CountCharacters(TaskIconMarkup(false)),
                              Engine::Utils::CountCharacters(TaskIconMarkup(true)));
    if (!task.IsObject()) return icon;
    const auto targets = task.FindMember("Targets");
    if (targets == task.MemberEnd() || !targets->value.IsArray() || targets->value.Empty()) return icon;
    const rapidjson::Value& first = targets->value[0];
    const int count = static_cast<int>(targets->value.Size());
    if (!TaskShowsCount(count, first.IsString() ? first.GetString() : "")) return icon;
    return icon + Engine::Utils::CountCharacters(TaskCountSuffix(count - 1));
}

bool IsCellListKey(const char* key) {
    return std::strcmp(key, "Grid") == 0 || std::strcmp(key, "ApproachCells") == 0 ||
           std::strcmp(key, "JoyCells") == 0;
}

void CheckLayer(const rapidjson::Value& root, const char* key, bool groundCodes, LevelCheckReport& report) {
    const auto member = root.FindMember(key);
    if (member == root.MemberEnd() || !member->value.IsString()) return;
    const std::string text(member->value.GetString(), member->value.GetStringLength());
    if (text.size() > GridLayer::kCells)
        report.Warn("", std::string(key) + " has " + std::to_string(text.size()) + " characters: only " +
                            std::to_string(GridLayer::kCells) + " are read");
    bool walkable = false;
    for (size_t i = 0; i < text.size() && i < GridLayer::kCells; ++i) {
        const char c = text[i];
        if (c < '0' || c > '9') {
            report.Warn("", std::string(key) + ": character " + std::to_string(i + 1) + " is no digit");
            return;
        }
        if (groundCodes && c - '0' > kHighestGroundCode) {
            report.Warn("", std::string(key) + ": cell " + std::to_string(i + 1) + " has the ground code " +
                                c + ", which is blocked");
            return;
        }
        walkable = walkable || IsWalkedGround(c - '0');
    }
    if (groundCodes && !walkable)
        report.Warn("", std::string(key) +
                            " has no cell of the ground codes 1, 4 or 5 that workers walk: no "
                            "worker can go anywhere");
}

// Keys given twice in one object are both read, in turn; texts that are no UTF-8 show their
// bad bytes as U+FFFD.
void CheckMembers(const rapidjson::Value& object, const std::string& name, LevelCheckReport& report) {
    std::set<std::string> keys;
    for (auto member = object.MemberBegin(); member != object.MemberEnd(); ++member) {
        const std::string key(member->name.GetString(), member->name.GetStringLength());
        if (!keys.insert(key).second)
            report.Warn(name, "the key \"" + key + "\" is given twice in one object: " +
                                  (member->value.IsArray() ? "both lists are read, one after the other"
                                                           : "the later one counts"));
        if (!strIsUtf8(key.data(), key.size()))
            report.Warn(name, "a key is no UTF-8 text: its bad bytes read as U+FFFD");
        if (member->value.IsString() &&
            !strIsUtf8(member->value.GetString(), member->value.GetStringLength()))
            report.Warn(name, "the text of \"" + key + "\" is no UTF-8 text: its bad bytes read as U+FFFD");
    }
}

// Every cell list, and every text too long to show whole (longer than the characters given),
// below the value, named after the nearest enclosing "Name" (in the file, for a template).
void CheckCellLists(const rapidjson::Value& value, const std::string& file, const std::string& where,
                    int depth, int characters, LevelCheckReport& report) {
    if (depth > kMaxDepth) return;
    if (value.IsArray()) {
        for (auto element = value.Begin(); element != value.End(); ++element)
            CheckCellLists(*element, file, where, depth + 1, characters, report);
        return;
    }
    if (!value.IsObject()) return;
    std::string name = where;
    const auto named = value.FindMember("Name");
    if (named != value.MemberEnd() && named->value.IsString() &&
        strIsUtf8(named->value.GetString(), named->value.GetStringLength()))
        name = file.empty() ? named->value.GetString() : file + ">" + named->value.GetString();
    CheckMembers(value, name, report);
    for (auto member = value.MemberBegin(); member != value.MemberEnd(); ++member) {
        const char* key = member->name.GetString();
        if (member->value.IsString() && !IsLayerKey(key) &&
            Engine::Utils::CountCharacters({member->value.GetString(), member->value.GetStringLength()}) >
                characters)
            report.Warn(name, std::string(key) + " is longer than " + std::to_string(characters) +
                                  " characters: it is shown cut");
        if (member->value.IsString() && IsCellListKey(key)) {
            CellTuples cells;
            const std::string refusal =
                ReadCellTuples({member->value.GetString(), member->value.GetStringLength()}, cells);
            if (!refusal.empty())
                report.Warn(name,
                            std::string(member->name.GetString()) + ": " + refusal + ": the list is empty");
        } else if (std::strcmp(key, "Tasks") == 0 && member->value.IsArray()) {
            // The task list shows each task's text with what it adds, within the same limit.
            for (auto task = member->value.Begin(); task != member->value.End(); ++task)
                CheckCellLists(*task, file, name, depth + 2, characters - TaskLineCharacters(*task), report);
        } else {
            CheckCellLists(member->value, file, name, depth + 1, characters, report);
        }
    }
}

}  // namespace

void CheckDocumentTexts(const std::string& text, const std::string& where, bool isLevel,
                        LevelCheckReport& report) {
    rapidjson::Document document;
    document.Parse<rapidjson::kParseIterativeFlag>(text.c_str());
    if (document.HasParseError() || !document.IsObject()) return;
    if (isLevel) {
        CheckLayer(document, "CellsData", true, report);
        CheckLayer(document, "ShadowCellsData", false, report);
        CheckLayer(document, "AirCellsData", false, report);
    }
    CheckCellLists(document, where, where, 0, Engine::Utils::kMaxScreenTextCharacters, report);
}

}  // namespace Game::LevelCheck
