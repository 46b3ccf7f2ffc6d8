/*
 * Owns one array-new buffer per string and replaces it whole on each change. Constructors and
 * assignment go through CopyOf, while concatenation builds its buffer directly and hands it over.
 */
#include "engine/core/str/gstring.h"

#include <cstdio>
#include <cstring>

#include "engine/core/memory/mem.h"
#include "engine/core/str/convert.h"
#include "engine/core/str/gwstring.h"

namespace {

char* CopyOf(const char* text) {
    // Turning null into "" here is what keeps text_ from ever being null, so the other methods use
    // it unchecked.
    if (!text) text = "";
    const size_t length = std::strlen(text);
    char* buffer = new char[length + 1];
    std::memcpy(buffer, text, length + 1);
    return buffer;
}

}  // namespace

gString::gString() : text_(CopyOf("")) {}

gString::gString(const char* text) : text_(CopyOf(text)) {}

gString::gString(const gString& other) : text_(CopyOf(other.text_)) {}

gString& gString::operator=(const gString& other) {
    if (this != &other) {
        // Copying before the delete leaves the old text intact if the allocation throws.
        char* copy = CopyOf(other.text_);
        delete[] text_;
        text_ = copy;
    }
    return *this;
}

gString::~gString() {
    delete[] text_;
}

gString gString::operator+(const gString& right) const {
    const size_t leftLength = std::strlen(text_);
    const size_t rightLength = std::strlen(right.text_);
    char* buffer = new char[leftLength + rightLength + 1];
    std::memcpy(buffer, text_, leftLength);
    // The extra byte brings the right text's terminator along.
    std::memcpy(buffer + leftLength, right.text_, rightLength + 1);
    // The Adopt constructor takes the buffer itself; the const char* one would copy it and leak
    // this one.
    return gString(buffer, Adopt{});
}

gString gString::FromInt(int value) {
    // The longest value, -2147483648, needs 11 characters and the zero.
    char digits[16];
    std::snprintf(digits, sizeof digits, "%d", value);
    return gString(digits);
}

void gString::SetWide(const char16_t* text) {
    if (!text || !text[0]) {
        *this = gString();
        return;
    }
    char* narrow = nullptr;
    strToNarrow(&narrow, text);
    *this = gString(narrow);
    // The converted text comes from memAlloc and must go back through memFree, not delete[] as
    // text_ does.
    memFree(narrow);
}

void gString::SetWide(const gWString& text) {
    SetWide(text.c_str());
}
