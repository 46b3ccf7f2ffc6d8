/*
 * Loads a level's tree, refuses it at once if the root cannot serve as a grid, and otherwise
 * passes one CheckedLevel through a fixed run of checks that add their findings to its report. The
 * early checks fill the object and variant lists that later ones walk, so their order matters.
 * LoadTemplate notes the file of each template it loads, and the texts of those files are read
 * once the checks have run. A refusal does not stop the run, so one pass can gather several
 * findings.
 */
#include "src/level/check/level_check.h"

#include "mflect/json_shape.h"
#include "src/engine/prefab/actor_loader.h"
#include "src/engine/utils/file_text.h"
#include "src/grid/grid.h"
#include "src/grid/template_path.h"
#include "src/level/check/level_check_parts.h"
#include "src/level/game_screen.h"

namespace Game {

namespace {

// Number texts that read as something else; where names the file for a template.
void WarnOfNumberFaults(const std::string& text, const char* type, const std::string& where,
                        LevelCheckReport& report) {
    for (const std::string& fault : mflect::find_number_faults(text.c_str(), type))
        report.Warn(where, fault + ": it reads as 0 or as the number it begins with");
}

// An empty where stands for the level as a whole and adds no prefix; "gate" and "no path" give
// "gate: no path".
std::string Finding(const std::string& where, const std::string& text) {
    return where.empty() ? text : where + ": " + text;
}

}  // namespace

void LevelCheckReport::Refuse(const std::string& where, const std::string& text) {
    refusals.push_back(Finding(where, text));
}

void LevelCheckReport::Warn(const std::string& where, const std::string& text) {
    warnings.push_back(Finding(where, text));
}

namespace LevelCheck {

// Widening comes before any arithmetic, so a sum or difference of two counts cannot overflow int.
WideCounts Wide(const GameResources& r) {
    return {r.Food, r.Wood, r.Stones, r.Money, r.Bombs};
}

// Counts of 1, 0, 2, 0 and 0 give "(1/0/2/0/0)".
std::string ListedCounts(const WideCounts& counts) {
    std::string text = "(";
    for (size_t i = 0; i < counts.size(); ++i) text += (i == 0 ? "" : "/") + std::to_string(counts[i]);
    return text + ")";
}

std::string TemplateReference(const std::string& templateName, const std::string& child) {
    return TemplatePath(kTemplateFolder, templateName + ".json", child);
}

std::unique_ptr<Engine::Actor> CheckedLevel::LoadTemplate(const std::string& reference,
                                                          const std::string& where, const std::string& what) {
    if (reference.empty()) {
        report.Refuse(where, what + " names a template outside its folder");
        return nullptr;
    }
    std::string error;
    std::unique_ptr<Engine::Actor> tree(Engine::Utils::LoadActor(reference, true, &error));
    if (!error.empty()) {
        report.Refuse(where, what + " \"" + reference + "\": " + error);
    } else if (tree == nullptr) {
        report.Refuse(where, what + " \"" + reference + "\" names nothing");
    } else {
        // Only the part before '>' is kept, so "a.json>1" and "a.json>2" leave the single entry
        // "a.json"; a reference without '>' is kept whole.
        templateFiles.insert(reference.substr(0, reference.find('>')));
    }
    return tree;
}

}  // namespace LevelCheck

LevelCheckReport CheckLevelFile(const std::string& path, std::unique_ptr<Engine::Actor>* read) {
    LevelCheck::CheckedLevel level;
    std::string error;
    std::unique_ptr<Engine::Actor> root(Engine::Utils::LoadActor(path, false, &error));
    auto* grid = static_cast<Grid*>(mflect::object_cast(root.get(), Grid::StaticTypeInfo()));
    if (!error.empty()) {
        level.report.Refuse("", error);
    } else if (grid == nullptr) {
        level.report.Refuse("", path + ": the root is no \"Grid\"");
    } else if (!grid->ExternalReference.empty()) {
        level.report.Refuse("", path + ": the grid itself carries an ExternalReference");
    }
    // Past this return grid is not null, which the dereferences below rely on.
    if (level.report.Refused()) return level.report;

    std::string text;
    Engine::Utils::ReadFileText(path, text);
    LevelCheck::CheckDocumentTexts(text, "", true, level.report);
    WarnOfNumberFaults(text, grid->GetTypeInfo()->name(), "", level.report);
    level.settings = grid->GetLevelSettings();
    // Placeholders fill level.objects and the transformations then fill level.variants; the
    // resource check walks both lists and also needs the settings copied above.
    LevelCheck::ReadPlaceholders(*grid, level);
    LevelCheck::CheckTransformations(level);
    LevelCheck::CheckKinds(level);
    LevelCheck::CheckResourceCounts(level);
    LevelCheck::CheckSlots(level);
    LevelCheck::CheckRoutes(level);
    LevelCheck::CheckObjectTexts(level);
    LevelCheck::CheckScripts(level);
    LevelCheck::CheckPlaces(level);
    LevelCheck::CheckSpriteIds(level);
    LevelCheck::CheckSettings(level);
    // The level screen gives its HUD the level index from the file name, counted from 1.
    LevelCheck::CheckHiddenResources(level, GameScreen::LevelNumberOf(path) + 1);
    LevelCheck::CheckScreenTemplates(level);
    // Runs after the checks that may add to templateFiles; the text checks get only the report, so
    // the set stays unchanged while it is iterated.
    for (const std::string& file : level.templateFiles) {
        Engine::Utils::ReadFileText(file, text);
        LevelCheck::CheckDocumentTexts(text, file, false, level.report);
        WarnOfNumberFaults(text, "Actor", file, level.report);
    }
    level.report.templateFiles = level.templateFiles;
    // Warnings do not hold the tree back; after a refusal the caller's pointer is left as it was.
    if (read != nullptr && !level.report.Refused()) *read = std::move(root);
    for (const auto* group : {&level.objects, &level.variants}) {
        for (const LevelCheck::LevelObject& object : *group) {
            if (object.actor != nullptr) level.report.kinds.insert(object.actor->GetTypeInfo()->name());
        }
    }
    return level.report;
}

}  // namespace Game
