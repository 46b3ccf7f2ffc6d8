#pragma once
// The progress file: which tutorial steps a profile has completed, as "0_1,0_2,3_7" (level
// "_" step id, levels ascending, a level's steps in completion order), so that a step shows
// once per profile.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "src/shell/tutorial_manager.h"

class Profile;

// The folder below the user data folder that holds the progress files, and their extension.
inline constexpr std::string_view kTutorialProgressFolder = "tutorials";
inline constexpr std::string_view kTutorialProgressExtension = ".tss";

// The progress file of a profile's identifier, a name below the user data folder
// ("tutorials/<id>.tss"); empty for a profile without one, which keeps no progress.
std::string TutorialProgressFile(const std::string& profileIdentifier);

// The (level, id) entries of a progress text, in order; a part without "_" or without a number
// at the start of either side is skipped.
std::vector<std::pair<int, int>> ParseTutorialProgress(const std::string& text);
std::string FormatTutorialProgress(const TutorialSteps& completed);
