#pragma once
// The progress file: which tutorial steps a profile has completed, as "0_1,0_2,3_7" (level
// "_" step id, levels ascending, a level's steps in completion order), so that a step shows
// once per profile.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "src/shell/tutorial_manager.h"

class Profile;

// The folder below the user data folder that holds the progress files, and their extension.
inline constexpr std::string_view kTutorialProgressFolder = "tutorials";
inline constexpr std::string_view kTutorialProgressExtension = ".tss";

// The progress file of a profile's identifier, a name below the user data folder
// ("tutorials/<id>.tss"); empty for a profile without one, which keeps no progress.
std::string TutorialProgressFile(const std::string& profileIdentifier);

// A completed step a progress text names, and whether its part of the text is just what a save
// writes for it ("0_2", where "0_2_9" and " 0_2" name the same step).
struct TutorialProgressEntry {
    int level = 0;
    int id = 0;
    bool whole = false;
    bool operator==(const TutorialProgressEntry&) const = default;
};

// A progress text read: its entries in order (a part without "_" or without a number at the
// start of either side gives none), and how many parts between its commas are not empty.
struct TutorialProgressText {
    std::vector<TutorialProgressEntry> entries;
    size_t parts = 0;
};
TutorialProgressText ParseTutorialProgress(const std::string& text);
std::string FormatTutorialProgress(const TutorialSteps& completed);
