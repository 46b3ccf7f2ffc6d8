#pragma once
// The tutorial file: one element per level (attribute "index"), one per step inside it (its
// attributes the step's fields, its first child the root of its condition tree).
#include <cstddef>
#include <optional>
#include <string>

#include "src/shell/tutorial_manager.h"

// The steps of each level, each level's in descending id order (a repeated id after the
// first); nothing when the text is not well-formed XML. A level without a readable "index" and a
// step without a readable "id" are left out with a log line naming the file.
std::optional<TutorialSteps> ParseTutorialFile(const char* data, size_t size, const std::string& fileName);

// The same for a plain file of the working folder (never a pack member); nothing when it is
// missing.
std::optional<TutorialSteps> ReadTutorialFile(const std::string& path);
