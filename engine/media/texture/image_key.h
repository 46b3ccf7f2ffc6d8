#pragma once
// The key under which the texture registry and the sprite table keep an image with its alpha
// image: both names lower-cased with '\' separators, joined by a line feed. No name holds a line
// feed, so "a" + "bc" and "ab" + "c" stay apart.
#include <string>

#include "engine/core/str/text.h"

inline std::string ImageKey(const std::string& name, const std::string& alphaName) {
    const std::string key = strTransform(name, kStrLowerCase | kStrToBackslashes);
    return alphaName.empty() ? key : key + '\n' + strTransform(alphaName, kStrLowerCase | kStrToBackslashes);
}
