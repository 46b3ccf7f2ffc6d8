/*
 * Checks whole byte ranges for ASCII or for the structure of UTF-8, stopping at the first byte
 * that breaks the rule. Both accept an empty text.
 */
#include "engine/core/str/validate.h"

bool strIsAscii(const char* text, size_t length) {
    for (size_t i = 0; i < length; ++i)
        if (static_cast<unsigned char>(text[i]) >= 0x80) return false;
    return true;
}

bool strIsUtf8(const char* text, size_t length) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(text);
    size_t i = 0;
    while (i < length) {
        const unsigned char lead = bytes[i++];
        size_t following;
        if (lead < 0x80)
            continue;
        else if ((lead & 0xE0) == 0xC0)
            following = 1;
        else if ((lead & 0xF0) == 0xE0)
            following = 2;
        else if ((lead & 0xF8) == 0xF0)
            following = 3;
        else if ((lead & 0xFE) == 0xF8)
            following = 4;
        else
            return false;
        // Written as a subtraction, which cannot wrap because i never exceeds length here. A
        // sequence cut off by the end of the text is refused before its missing bytes are read.
        if (length - i < following) return false;
        for (size_t k = 0; k < following; ++k)
            if ((bytes[i++] & 0xC0) != 0x80) return false;
    }
    return true;
}
