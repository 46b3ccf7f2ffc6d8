/*
 * Takes the first argument as a level path only if that file exists, otherwise gives an empty
 * string.
 */
#include "src/shell/command_line.h"

#include "engine/core/fs/file_api.h"

std::string CommandLineLevelOf(int argc, const char* const* argv) {
    const char* firstWord = argc > 1 && argv[1] ? argv[1] : "";
    return *firstWord != '\0' && fileExists(firstWord) ? firstWord : std::string();
}
