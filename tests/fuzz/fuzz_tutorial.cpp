// The tutorial file and the progress text on arbitrary input: the first byte chooses which.
// Whatever the text, each level's steps come out in descending id order, and their condition
// trees take events, copies and resets without reading outside them.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "src/shell/tutorial_file.h"
#include "src/shell/tutorial_progress.h"

namespace {

void Exercise(std::vector<TutorialRecord>& steps) {
    for (size_t i = 1; i < steps.size(); ++i)
        if (steps[i - 1].id < steps[i].id) std::abort();
    for (TutorialRecord& step : steps) {
        for (const char* value : {"5", "", "x", "-3.5"})
            ApplyEvent(step.conditions, {"resource_wood", value});
        ApplyEvent(step.conditions, {"ObjectClick", "Stone_1"});
        TutorialConditionGroup copy = step.conditions;
        copy.ResetOneTime();
        // Resetting only makes conditions false, and every group type is monotone in them.
        if (copy.IsSatisfied() && !step.conditions.IsSatisfied()) std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
    if (data[0] & 1) {
        for (const auto& [level, id, whole] : ParseTutorialProgress(text).entries)
            (void)level, (void)id, (void)whole;
        return 0;
    }
    if (std::optional<TutorialSteps> steps = ParseTutorialFile(text.data(), text.size(), "fuzz.xml"))
        for (auto& [level, records] : *steps) Exercise(records);
    return 0;
}
