#pragma once
// Path functions. Engine paths may use '/' or '\' as separators; every function accepts both
// ("the last separator" is the last '/' or '\'). Only the platform layer turns '\' into '/'.
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/str/gstring.h"
#include "engine/core/str/gwstring.h"

bool pathIsSeparator(char c);

// The path with the separator appended, unless it is empty, one character long or already ends
// in a separator.
std::string pathAddSeparator(const std::string& path, char separator);
std::string pathGetDir(const std::string& path);
std::string pathGetFileName(const std::string& path);
// The part after the last '.' when the last of '/', '\' and '.' is a '.'; "" otherwise.
std::string pathGetExtension(const std::string& path);
std::string pathRemoveExtension(const std::string& path);
std::string pathGetBaseName(const std::string& path);
std::string pathReplaceExtension(const std::string& path, const std::string& extension);
bool pathHasExtension(const std::string& path, const std::string& extension);
void pathSplit(const std::string& path, std::string& folder, std::string& name);
std::string pathJoin(const std::string& folder, const std::string& name, char separator);
// True for "/x", "\x", "C:\x", "C:/x", "./x" and ".\x".
bool pathIsAbsolute(const std::string& path);
std::string pathToBackslashes(const std::string& path);
// Why a relative name from data or settings could lead outside the folder it is joined to: "a
// \"..\" part", "an absolute path" (a '/' or '\' first) or "a drive letter" (such as "C:");
// null when it stays below. The one check of names that data and settings give.
const char* pathEscapeOf(std::string_view name);
// The root's localised folder for a language code: R\data\_localization\L\ in backslashes.
std::string pathLocalize(const std::string& root, const std::string& language);

// The smallest power of two at least n (1 for 0 and 1); n at most 2^31.
uint32_t nextPowerOfTwo(uint32_t n);

// The engine-string forms. Unlike pathAddSeparator, a one-character path gets its separator
// ("." becomes ".\").
gString pathAddSeparatorG(const gString& path, char separator);
gWString pathAddSeparatorW(const gWString& path, char16_t separator);
gString pathJoinG(const gString& first, const gString& second);
gWString pathJoinW(const gWString& first, const gWString& second);
// The path unchanged when absolute, else below the program's base folder; "" for null or "".
gString pathResolveG(const char* path);
