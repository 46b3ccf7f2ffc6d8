#pragma once
// The program's command line: its first argument, blanks and all, is a level file to open when
// it names an existing file (a data name below the base folder or a path). Nothing else is used.
#include <string>

std::string CommandLineLevelOf(int argc, const char* const* argv);
