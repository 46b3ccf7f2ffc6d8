#pragma once

namespace platform {

// Compares two C strings ignoring ASCII letter case ('A'-'Z' equal 'a'-'z'), the other bytes as
// unsigned values, whatever the current locale: negative, 0 or positive, as the C runtime's
// case-insensitive comparison answers. Both pointers must be valid.
int AsciiCompareNoCase(const char* left, const char* right);

}  // namespace platform
