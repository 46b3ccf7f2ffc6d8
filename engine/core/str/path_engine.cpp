// The path functions on engine strings.
#include <cstring>

#include "engine/core/app/app.h"
#include "engine/core/str/bounded.h"
#include "engine/core/str/path.h"

gString pathAddSeparatorG(const gString& path, char separator) {
    const char* text = path.c_str();
    const size_t length = std::strlen(text);
    // An empty path stays empty, so joining onto it gives the second name alone and not one that
    // starts with a separator.
    if (length == 0 || pathIsSeparator(text[length - 1])) return path;
    const char suffix[2] = {separator, 0};
    return path + gString(suffix);
}

gWString pathAddSeparatorW(const gWString& path, char16_t separator) {
    const size_t length = path.GetLength();
    // The length is tested before the last unit is read, because an empty string has no unit at
    // length - 1.
    const char16_t last = length ? path.c_str()[length - 1] : 0;
    if (length == 0 || last == u'/' || last == u'\\') return path;
    const char16_t suffix[2] = {separator, 0};
    return path + gWString(suffix);
}

gString pathJoinG(const gString& first, const gString& second) {
    return pathAddSeparatorG(first, '\\') + second;
}

gWString pathJoinW(const gWString& first, const gWString& second) {
    return pathAddSeparatorW(first, u'\\') + second;
}

gString pathResolveG(const char* path) {
    if (!path || !path[0]) return gString();
    // By the rule of pathIsAbsolute, ".\x" also counts as absolute and comes back unchanged; a
    // plain "x" goes below the base folder.
    if (pathIsAbsolute(path)) return gString(path);
    return pathJoinG(appGetBasePath(), path);
}
