/*
 * Takes paths apart and builds them purely as text, without touching the disk. Both '/' and '\'
 * count as separators throughout. The extension functions share ExtensionDot, so they agree on
 * what an extension is, and the folder and name functions both cut at the last separator.
 */
#include "engine/core/str/path.h"

#include "engine/core/str/bounded.h"

namespace {

constexpr const char* kSeparators = "/\\";

bool EndsInSeparator(const std::string& path) {
    return !path.empty() && pathIsSeparator(path.back());
}

// Position of the extension's '.', or npos.
size_t ExtensionDot(const std::string& path) {
    // Searching for separators and the dot together rejects a dot in a folder name: "a.b/c" stops
    // at '/' and has no extension.
    const size_t last = path.find_last_of("/\\.");
    return (last != std::string::npos && path[last] == '.') ? last : std::string::npos;
}

}  // namespace

bool pathIsSeparator(char c) {
    return c == '/' || c == '\\';
}

std::string pathAddSeparator(const std::string& path, char separator) {
    // An empty path stays empty instead of turning into the root; a one-character path is also
    // returned as it is.
    if (path.size() <= 1 || EndsInSeparator(path)) return path;
    return path + separator;
}

// The separator itself is dropped, so "/a" gives an empty folder just as "a" does, and "a/b/"
// gives "a/b".
std::string pathGetDir(const std::string& path) {
    const size_t last = path.find_last_of(kSeparators);
    return last == std::string::npos ? std::string() : path.substr(0, last);
}

std::string pathGetFileName(const std::string& path) {
    const size_t last = path.find_last_of(kSeparators);
    return last == std::string::npos ? path : path.substr(last + 1);
}

std::string pathGetExtension(const std::string& path) {
    const size_t dot = ExtensionDot(path);
    return dot == std::string::npos ? std::string() : path.substr(dot + 1);
}

std::string pathRemoveExtension(const std::string& path) {
    // Without an extension the npos length makes substr return the whole path.
    return path.substr(0, ExtensionDot(path));
}

std::string pathGetBaseName(const std::string& path) {
    return pathGetFileName(pathRemoveExtension(path));
}

std::string pathReplaceExtension(const std::string& path, const std::string& extension) {
    const size_t dot = ExtensionDot(path);
    if (dot == std::string::npos) return path + "." + extension;
    // The old dot is kept, so the extension is passed without one: "a.txt" with "png" gives
    // "a.png".
    return path.substr(0, dot + 1) + extension;
}

// The extension is given without its dot; an empty one matches a path that has none, and also one
// ending in a dot.
bool pathHasExtension(const std::string& path, const std::string& extension) {
    return strICompare(pathGetExtension(path), extension) == 0;
}

void pathSplit(const std::string& path, std::string& folder, std::string& name) {
    const std::string whole = path;  // the outputs may alias the input
    folder = pathGetDir(whole);
    name = pathGetFileName(whole);
}

std::string pathJoin(const std::string& folder, const std::string& name, char separator) {
    // An empty folder adds no separator, which would make a relative name absolute.
    if (folder.empty() || EndsInSeparator(folder)) return folder + name;
    return folder + separator + name;
}

// Returns null when the name stays inside its folder, otherwise a phrase naming the reason. The
// ".." test comes first, so "/../a" is reported for its ".." part.
const char* pathEscapeOf(std::string_view name) {
    for (size_t start = 0; start <= name.size();) {
        size_t end = start;
        while (end < name.size() && !pathIsSeparator(name[end])) ++end;
        // Only a whole part counts: "a/../b" is caught at its second part, while "a..b" passes.
        if (name.substr(start, end - start) == "..") return "a \"..\" part";
        start = end + 1;
    }
    if (!name.empty() && pathIsSeparator(name[0])) return "an absolute path";
    const bool letter =
        name.size() >= 2 && ((name[0] >= 'A' && name[0] <= 'Z') || (name[0] >= 'a' && name[0] <= 'z'));
    // Needs no separator after the colon, so "C:a" is reported here although pathIsAbsolute
    // returns false for it.
    if (letter && name[1] == ':') return "a drive letter";
    return nullptr;
}

bool pathIsAbsolute(const std::string& path) {
    if (path.empty()) return false;
    if (pathIsSeparator(path[0])) return true;
    const char first = path[0];
    const bool letter = (first >= 'A' && first <= 'Z') || (first >= 'a' && first <= 'z');
    if (letter && path.size() >= 3 && path[1] == ':' && pathIsSeparator(path[2])) return true;
    // A path starting with "./" counts as absolute too, but "../a" does not, as its second
    // character is a dot.
    return path.size() >= 2 && first == '.' && pathIsSeparator(path[1]);
}

std::string pathToBackslashes(const std::string& path) {
    std::string result = path;
    for (char& c : result)
        if (c == '/') c = '\\';
    return result;
}

std::string pathLocalize(const std::string& root, const std::string& language) {
    // The conversion runs last, over the joined text, so slashes from any part are turned:
    // "C:/game" and "en" give "C:\game\data\_localization\en\".
    return pathToBackslashes(pathAddSeparator(root, '\\') + "data" + "\\" + "_localization/" + language +
                             "/");
}

uint32_t nextPowerOfTwo(uint32_t n) {
    // Starting at 1 makes both 0 and 1 give 1; 5 gives 8, and an exact power such as 8 stays 8.
    uint32_t power = 1;
    while (power < n) power <<= 1;
    return power;
}
