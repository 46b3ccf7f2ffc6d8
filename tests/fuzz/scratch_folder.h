#pragma once
// Every fuzz target runs in a scratch folder of its own process: HOME and the XDG folders point
// into it before the first input, so the engine's logs and user folders never reach the real
// home, and the folder with every file written there is removed when the process ends.
#include <cstddef>
#include <cstdint>
#include <string>

namespace fuzz {

// The path of that name in the scratch folder.
std::string ScratchPath(const char* name);
// A file of that name in the scratch folder holding exactly the bytes; answers its path.
std::string WriteScratchFile(const char* name, const uint8_t* data, size_t size);

}  // namespace fuzz
