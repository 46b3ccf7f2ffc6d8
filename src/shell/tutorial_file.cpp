/*
 * Builds the tutorial's step records from XML. ParseTutorialFile goes through the level elements,
 * ReadStep makes a record of each step element, ReadGroup fills its condition tree recursively,
 * and Insert puts the record in its place among the level's steps. An unreadable level or step is
 * logged and passed over, so one bad entry does not cost the rest; only text that fails to parse
 * gives no result. The records hold their own strings, so nothing refers to the XML document once
 * it is gone.
 */
#include "src/shell/tutorial_file.h"

#include <algorithm>
#include <cstring>
#include <pugixml.hpp>

#include "engine/core/log/log.h"
#include "src/engine/utils/file_text.h"
#include "src/engine/utils/leading_number.h"
#include "src/engine/utils/split.h"

namespace {

constexpr int kArrowTop = 3;
constexpr int kArrowBottom = 2;
// Deeper nesting is left out: the tree is walked recursively for every event.
constexpr int kMaxGroupDepth = 16;

// pugixml gives empty text for a missing attribute, so no null check is needed before the number
// is read.
std::optional<int> IntAttribute(const pugi::xml_node& node, const char* name) {
    return Engine::Utils::LeadingInt(node.attribute(name).value());
}

// An attribute that is there but empty counts as absent.
bool Present(const pugi::xml_node& node, const char* name) {
    return *node.attribute(name).value() != '\0';
}

// The root group has depth 0 and a group is entered up to depth 16, so the root and 16 levels
// below it are kept. The reference to a new child stays valid during the recursion, as the deeper
// call adds only to that child's own vectors.
void ReadGroup(const pugi::xml_node& element, TutorialConditionGroup& group, int depth,
               const std::string& fileName) {
    group.type = element.attribute("type").value();
    for (const pugi::xml_node& child : element.children()) {
        if (std::strcmp(child.name(), "Conditions") == 0) {
            if (depth < kMaxGroupDepth)
                ReadGroup(child, group.children.emplace_back(), depth + 1, fileName);
            else
                logPrintf("Tutorial %s: conditions nested deeper than %d are left out", fileName.c_str(),
                          kMaxGroupDepth);
        } else if (std::strcmp(child.name(), "condition") == 0) {
            TutorialCondition& condition = group.conditions.emplace_back();
            condition.type = child.attribute("type").value();
            condition.value = child.attribute("value").value();
            // The attribute's presence decides, whatever its value.
            condition.oneTime = !child.attribute("one_time").empty();
            const std::string comparator = child.attribute("comparator").value();
            // Other text keeps the default "=".
            if (comparator == "=" || comparator == "!=") condition.comparator = comparator;
            // A "!=" condition starts out satisfied, since no event has matched its value yet;
            // ApplyEvent clears it on a match.
            condition.satisfied = condition.comparator == "!=";
        }
    }
}

// The step of the element; nothing without a readable id.
std::optional<TutorialRecord> ReadStep(const pugi::xml_node& element, int level,
                                       const std::string& fileName) {
    const std::optional<int> id = IntAttribute(element, "id");
    if (!id) {
        logPrintf("Tutorial %s: a step of level %d has no readable id (\"%s\") and is left out",
                  fileName.c_str(), level, element.attribute("id").value());
        return std::nullopt;
    }
    TutorialRecord step;
    step.id = *id;
    // An unreadable priority becomes 0, while an unreadable time keeps the record's default of
    // 1000 seconds.
    if (Present(element, "priority")) step.priority = IntAttribute(element, "priority").value_or(0);
    if (Present(element, "time"))
        step.time = Engine::Utils::LeadingFloat(element.attribute("time").value()).value_or(step.time);
    const std::string side = element.attribute("arrow_side").value();
    step.arrowSide = side == "top" ? kArrowTop : side == "bottom" ? kArrowBottom : 0;
    step.arrowUid = element.attribute("arrow_uid").value();
    for (const std::string& piece : Engine::Utils::Split(element.attribute("arrows_to_hide").value(), ',')) {
        if (const std::optional<int> hidden = Engine::Utils::LeadingInt(piece))
            step.arrowsToHide.push_back(*hidden);
        else
            logPrintf("Tutorial %s: step %d of level %d hides \"%s\", which is no id", fileName.c_str(),
                      step.id, level, piece.c_str());
    }
    step.image = element.attribute("image").value();
    step.text = element.attribute("text").value();
    // The default parse flags drop comments and blank text, so neither can stand in front of the
    // root here. The root's own name is not checked. A step without a root keeps an empty tree,
    // which no event touches, so OnEvent does not queue it.
    if (const pugi::xml_node root = element.first_child(); root.type() == pugi::node_element)
        ReadGroup(root, step.conditions, 0, fileName);
    return step;
}

// In front of the first step of a lower id: descending ids, a repeated id after the first.
void Insert(std::vector<TutorialRecord>& steps, TutorialRecord step) {
    // With ids 5 and 3 in the list, 4 goes in front of 3, and another 3 goes to the end. OnEvent
    // walks the steps in this order, so of steps that become ready together with equal priority
    // the higher id is shown first.
    const auto place = std::find_if(steps.begin(), steps.end(),
                                    [&](const TutorialRecord& other) { return other.id < step.id; });
    steps.insert(place, std::move(step));
}

}  // namespace

std::optional<TutorialSteps> ParseTutorialFile(const char* data, size_t size, const std::string& fileName) {
    pugi::xml_document document;
    const pugi::xml_parse_result parsed =
        document.load_buffer(data, size, pugi::parse_default | pugi::parse_declaration);
    if (!parsed) return std::nullopt;
    TutorialSteps steps;
    // document_element passes over the declaration node that parse_declaration keeps.
    for (const pugi::xml_node& levelElement : document.document_element().children()) {
        if (levelElement.type() != pugi::node_element) continue;
        const std::optional<int> level = IntAttribute(levelElement, "index");
        if (!level) {
            logPrintf("Tutorial %s: the level element <%s> has no readable index and is left out",
                      fileName.c_str(), levelElement.name());
            continue;
        }
        for (const pugi::xml_node& stepElement : levelElement.children()) {
            if (stepElement.type() != pugi::node_element) continue;
            // The level's list is made with its first readable step, so a level without one has no
            // entry, and two elements with the same index share one list.
            if (std::optional<TutorialRecord> step = ReadStep(stepElement, *level, fileName))
                Insert(steps[*level], std::move(*step));
        }
    }
    return steps;
}

// The path also serves as the file's name in the log lines.
std::optional<TutorialSteps> ReadTutorialFile(const std::string& path) {
    std::string text;
    if (!Engine::Utils::ReadPlainFileText(path, text)) return std::nullopt;
    return ParseTutorialFile(text.data(), text.size(), path);
}
