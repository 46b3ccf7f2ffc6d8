#pragma once
// Names for buttons made by code.
#include <string>

namespace Engine::Utils {

// "Btn" and a program-wide counter that then grows by one: Btn0, Btn1, ...
std::string MakeUniqueButtonName();

}  // namespace Engine::Utils
