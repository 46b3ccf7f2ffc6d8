#pragma once
// Reading and writing a reflected property of an object through a path of property names, each
// but the last naming a nested value (a Vector2, a GameResources) whose field the next one names.
// Paths come from level scripts, so every element is checked: a name that is no property, an
// array or owning property, or a final value without a text form fails with a log line instead
// of reaching the reflection layer's fatal conversions.
#include <optional>
#include <span>
#include <string>

#include "mflect/type_info.h"

namespace Game::Scripts {

// The text form of the value at the end of the path; an empty path means the object itself.
std::optional<std::string> ReadPropertyPath(const void* object, const mflect::type_info& type,
                                            std::span<const std::string> path);
// Fills the value at the end of the path from the text and writes every level back in turn;
// false, leaving the object as it was, when the path or the final value does not allow it.
bool WritePropertyPath(void* object, const mflect::type_info& type, std::span<const std::string> path,
                       const std::string& text);

}  // namespace Game::Scripts
