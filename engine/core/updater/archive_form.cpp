/*
 * Tests names and hashes by exact length and lower-case hex digits, so upper-case digits are
 * refused.
 */
#include "engine/core/updater/archive_form.h"

#include <algorithm>

namespace {

bool IsLowerHex(const std::string& text, size_t from, size_t count) {
    // The size test must come first: it keeps the iterators built after it inside the string.
    return text.size() >= from + count &&
           std::all_of(text.begin() + from, text.begin() + from + count,
                       [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

}  // namespace

bool IsArchiveName(const std::string& name) {
    return name.size() == 36 && IsLowerHex(name, 0, 32) && name.compare(32, 4, ".zip") == 0;
}

bool IsArchiveHash(const std::string& hash) {
    return hash.size() == 64 && IsLowerHex(hash, 0, 64);
}
