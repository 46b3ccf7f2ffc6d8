/*
 * Converts between UTF-8 and code points by way of UTF-16, leaving the UTF-8 work to the engine
 * and handling only the surrogate pairs here.
 */
#include "src/engine/utils/code_points.h"

#include "engine/core/str/unicode.h"

namespace Engine::Utils {

namespace {

bool IsHighSurrogate(char32_t unit) {
    return unit >= 0xD800 && unit <= 0xDBFF;
}

bool IsLowSurrogate(char32_t unit) {
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

}  // namespace

std::u32string ToCodePoints(std::string_view utf8) {
    const std::u16string units = unicodeUtf8ToUtf16String(utf8);
    std::u32string characters;
    characters.reserve(units.size());
    for (size_t i = 0; i < units.size(); ++i) {
        char32_t unit = units[i];
        // The pair D83D DE00 gives 0x10000 + 0xF400 + 0x200 = U+1F600; the increment skips the low
        // half so that it is not added again. A half without its partner passes through as it is.
        if (IsHighSurrogate(unit) && i + 1 < units.size() && IsLowSurrogate(units[i + 1]))
            unit = 0x10000 + ((unit - 0xD800) << 10) + (units[++i] - 0xDC00);
        characters.push_back(unit);
    }
    return characters;
}

std::string FromCodePoints(std::u32string_view characters) {
    std::u16string units;
    units.reserve(characters.size());
    for (char32_t character : characters) {
        // The reverse split: U+1F600 less 0x10000 is 0xF600, whose upper bits give D83D and lower
        // ten bits DE00.
        if (character >= 0x10000 && character <= 0x10FFFF) {
            units.push_back(static_cast<char16_t>(0xD800 + ((character - 0x10000) >> 10)));
            units.push_back(static_cast<char16_t>(0xDC00 + ((character - 0x10000) & 0x3FF)));
        } else if (character > 0x10FFFF || (character >= 0xD800 && character <= 0xDFFF)) {
            // Surrogate values and those above U+10FFFF have no encoding of their own; one
            // replacement each keeps the character count.
            units.push_back(kReplacementCharacter);
        } else {
            units.push_back(static_cast<char16_t>(character));
        }
    }
    return unicodeUtf16ToUtf8String(units);
}

int CountCharacters(std::string_view utf8) {
    return static_cast<int>(ToCodePoints(utf8).size());
}

}  // namespace Engine::Utils
