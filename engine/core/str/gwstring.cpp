/*
 * Holds wide text in an array-new buffer that is replaced whole on change. BoundedCopyOf serves
 * the constructors and assignment and applies the length limit; concatenation sizes its own
 * buffer, so its result may be longer than that limit until it is copied.
 */
#include "engine/core/str/gwstring.h"

#include <algorithm>

#include "engine/core/memory/mem.h"
#include "engine/core/str/bounded.h"
#include "engine/core/str/convert.h"
#include "engine/core/str/gstring.h"

namespace {

// A new buffer holding at most kMaxLength characters of the text.
char16_t* BoundedCopyOf(const char16_t* text) {
    const size_t length = std::min(strLengthWide(text), gWString::kMaxLength);
    char16_t* buffer = new char16_t[length + 1];
    buffer[0] = 0;
    // A null source would make strCopyWideN return without copying, so "" stands in for it.
    strCopyWideN(buffer, text ? text : u"", length);
    return buffer;
}

}  // namespace

gWString::gWString() : text_(BoundedCopyOf(u"")) {}

gWString::gWString(const char16_t* text) : text_(BoundedCopyOf(text)) {}

gWString::gWString(const gWString& other) : text_(BoundedCopyOf(other.text_)) {}

gWString& gWString::operator=(const gWString& other) {
    if (this != &other) {
        // The new buffer is made first, so a throwing allocation leaves the string as it was.
        char16_t* copy = BoundedCopyOf(other.text_);
        delete[] text_;
        text_ = copy;
    }
    return *this;
}

gWString::~gWString() {
    delete[] text_;
}

gWString gWString::operator+(const gWString& right) const {
    const size_t leftLength = std::min(GetLength(), kMaxLength);
    // "ab" + "cde" gives size 6: two characters, three more and the zero. strAppendWideN then
    // finds the end at 2 and has room for exactly 3.
    const size_t size = leftLength + right.GetLength() + 1;
    char16_t* buffer = new char16_t[size];
    strCopyWideN(buffer, text_, leftLength);
    strAppendWideN(buffer, right.text_, size);
    return gWString(buffer, Adopt{});
}

void gWString::SetUtf8(const char* text) {
    if (!text || !text[0]) {
        *this = gWString();
        return;
    }
    char16_t* wide = nullptr;
    // On a failed conversion the old text stays.
    if (!strToWide(&wide, text)) return;
    *this = gWString(wide);
    // The assignment has copied the text, and this block belongs to memAlloc, not to array new.
    memFree(wide);
}

void gWString::SetUtf8(const gString& text) {
    SetUtf8(text.c_str());
}

size_t gWString::GetLength() const {
    return strLengthWide(text_);
}
