/*
 * Converts text between UTF-8, UTF-16 and code page 1251, and finds cut points that keep
 * characters whole. The two UTF decoders read one code point at a time and pass it to PutUtf16 or
 * PutUtf8, which advance the caller's count whether or not there is an output buffer. That lets
 * ConvertToString call the same codec twice, first to count and then to write. Input is bounded by
 * its length alone, so zero characters are converted too, and the codecs write no terminator.
 */
#include "engine/core/str/unicode.h"

#include <cstdint>

namespace {

// Appends one code point as one unit, or as a surrogate pair from 0x10000 up. For U+1F600 the
// remainder is 0xF600: its upper bits 0x3D give 0xD83D and its low ten bits 0x200 give 0xDE00.
void PutUtf16(char32_t codePoint, char16_t* out, size_t& produced) {
    if (codePoint < 0x10000) {
        if (out) out[produced] = static_cast<char16_t>(codePoint);
        ++produced;
        return;
    }
    codePoint -= 0x10000;
    if (out) {
        out[produced] = static_cast<char16_t>(0xD800 + (codePoint >> 10));
        out[produced + 1] = static_cast<char16_t>(0xDC00 + (codePoint & 0x3FF));
    }
    produced += 2;
}

// Appends one code point as one to four bytes, six payload bits in each continuation byte. U+20AC
// takes the three-byte branch and becomes E2 82 AC.
void PutUtf8(char32_t codePoint, char* out, size_t& produced) {
    unsigned char bytes[4];
    size_t count;
    if (codePoint < 0x80) {
        bytes[0] = static_cast<unsigned char>(codePoint);
        count = 1;
    } else if (codePoint < 0x800) {
        bytes[0] = static_cast<unsigned char>(0xC0 | (codePoint >> 6));
        bytes[1] = static_cast<unsigned char>(0x80 | (codePoint & 0x3F));
        count = 2;
    } else if (codePoint < 0x10000) {
        bytes[0] = static_cast<unsigned char>(0xE0 | (codePoint >> 12));
        bytes[1] = static_cast<unsigned char>(0x80 | ((codePoint >> 6) & 0x3F));
        bytes[2] = static_cast<unsigned char>(0x80 | (codePoint & 0x3F));
        count = 3;
    } else {
        bytes[0] = static_cast<unsigned char>(0xF0 | (codePoint >> 18));
        bytes[1] = static_cast<unsigned char>(0x80 | ((codePoint >> 12) & 0x3F));
        bytes[2] = static_cast<unsigned char>(0x80 | ((codePoint >> 6) & 0x3F));
        bytes[3] = static_cast<unsigned char>(0x80 | (codePoint & 0x3F));
        count = 4;
    }
    for (size_t i = 0; i < count; ++i) {
        if (out) out[produced] = static_cast<char>(bytes[i]);
        ++produced;
    }
}

// What a UTF-8 lead byte announces: the number of continuation bytes and the range the first
// of them must lie in (which rules out overlong forms, surrogates and values above U+10FFFF).
struct LeadByte {
    int continuations;  // -1: not a lead byte
    unsigned char firstLow, firstHigh;
    // The payload bits of the lead byte, the starting value onto which six bits are shifted for
    // each continuation byte.
    char32_t bits;
};

bool IsContinuationByte(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

bool IsHighSurrogate(char32_t unit) {
    return unit >= 0xD800 && unit <= 0xDBFF;
}

bool IsLowSurrogate(char32_t unit) {
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

// C0, C1, F5 and above, and stray continuation bytes fall through to the last line and count as no
// lead byte.
LeadByte ClassifyLead(unsigned char byte) {
    if (byte >= 0xC2 && byte <= 0xDF) return {1, 0x80, 0xBF, byte & 0x1Fu};
    if (byte == 0xE0) return {2, 0xA0, 0xBF, 0};
    // Must be tested before the range E1-EF, which contains it; otherwise the encoded surrogates
    // ED A0 to ED BF would be accepted.
    if (byte == 0xED) return {2, 0x80, 0x9F, 0x0D};
    if (byte >= 0xE1 && byte <= 0xEF) return {2, 0x80, 0xBF, byte & 0x0Fu};
    if (byte == 0xF0) return {3, 0x90, 0xBF, 0};
    if (byte >= 0xF1 && byte <= 0xF3) return {3, 0x80, 0xBF, byte & 0x07u};
    if (byte == 0xF4) return {3, 0x80, 0x8F, 4};
    return {-1, 0, 0, 0};
}

}  // namespace

size_t unicodeUtf8ToUtf16(const char* in, size_t length, char16_t* out) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(in);
    size_t produced = 0;
    size_t i = 0;
    while (i < length) {
        const unsigned char lead = bytes[i++];
        if (lead < 0x80) {
            PutUtf16(lead, out, produced);
            continue;
        }
        const LeadByte kind = ClassifyLead(lead);
        char32_t codePoint = kind.bits;
        int taken = 0;
        // For a byte that is no lead, continuations is -1: the loop does not run, taken stays 0,
        // and the mismatch below yields the replacement character.
        for (; taken < kind.continuations && i < length; ++taken, ++i) {
            const unsigned char low = taken == 0 ? kind.firstLow : 0x80;
            const unsigned char high = taken == 0 ? kind.firstHigh : 0xBF;
            // The offending byte is not consumed, as i has not moved past it: E2 82 41 gives one
            // U+FFFD and then 'A'.
            if (bytes[i] < low || bytes[i] > high) break;
            codePoint = (codePoint << 6) | (bytes[i] & 0x3Fu);
        }
        // A cut sequence is replaced as a whole; the byte that cut it starts the next one.
        PutUtf16(taken == kind.continuations ? codePoint : kReplacementCharacter, out, produced);
    }
    return produced;
}

size_t unicodeUtf16ToUtf8(const char16_t* in, size_t length, char* out) {
    size_t produced = 0;
    for (size_t i = 0; i < length; ++i) {
        char32_t codePoint = in[i];
        if (codePoint >= 0xD800 && codePoint <= 0xDFFF) {
            // The length test comes before in[i + 1] is read, so a high surrogate at the very end
            // counts as unpaired.
            const bool pairs = IsHighSurrogate(codePoint) && i + 1 < length && IsLowSurrogate(in[i + 1]);
            if (pairs) {
                // The reverse of PutUtf16: D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600. The
                // low half is then skipped, since it has been used.
                codePoint = 0x10000 + ((codePoint - 0xD800) << 10) + (in[i + 1] - 0xDC00);
                ++i;
            } else {
                codePoint = kReplacementCharacter;
            }
        }
        PutUtf8(codePoint, out, produced);
    }
    return produced;
}

size_t unicodeCp1251ToUtf16(const char* in, size_t length, char16_t* out) {
    if (out)
        for (size_t i = 0; i < length; ++i) out[i] = unicodeCp1251Unit(static_cast<unsigned char>(in[i]));
    // Each byte becomes exactly one unit, so the counting pass needs no look at the text.
    return length;
}

std::string_view utf8CutAtBoundary(std::string_view text, size_t maxBytes) {
    if (text.size() <= maxBytes) return text;
    // A UTF-8 character has at most three continuation bytes; more in a row is no valid
    // text, and then the cut stays where it falls. A first character longer than maxBytes
    // leaves nothing.
    size_t cut = maxBytes;
    // The text is longer than maxBytes here, so text[cut] is readable. With 61 E2 82 AC and
    // maxBytes 3, the cut steps back over AC and 82 to E2 at index 1, leaving "a".
    for (int back = 0; back < 3 && cut > 0 && IsContinuationByte(text[cut]); ++back) --cut;
    // Still on a continuation byte after the steps back, so no character start was found and the
    // original cut is restored.
    if (IsContinuationByte(text[cut])) cut = maxBytes;
    return text.substr(0, cut);
}

size_t utf16CutAtBoundary(const char16_t* text, size_t length, size_t maxUnits) {
    if (length <= maxUnits) return length;
    // Only a high surrogate followed by its low half would be split.
    const bool splitsAPair =
        maxUnits > 0 && IsHighSurrogate(text[maxUnits - 1]) && IsLowSurrogate(text[maxUnits]);
    return splitsAPair ? maxUnits - 1 : maxUnits;
}

namespace {

// Sizes the result with the codec's counting pass, then converts into it.
template <class Out, class In>
std::basic_string<Out> ConvertToString(std::basic_string_view<In> text,
                                       size_t (*codec)(const In*, size_t, Out*)) {
    // The codec must produce the same count with and without a buffer, because the second pass
    // writes into exactly this much room.
    std::basic_string<Out> result(codec(text.data(), text.size(), nullptr), Out(0));
    if (!result.empty()) codec(text.data(), text.size(), result.data());
    return result;
}

}  // namespace

std::u16string unicodeUtf8ToUtf16String(std::string_view text) {
    return ConvertToString(text, unicodeUtf8ToUtf16);
}

std::string unicodeUtf16ToUtf8String(std::u16string_view text) {
    return ConvertToString(text, unicodeUtf16ToUtf8);
}

std::u16string unicodeCp1251ToUtf16String(std::string_view text) {
    return ConvertToString(text, unicodeCp1251ToUtf16);
}

std::u16string unicodeUtf16FromBytes(std::string_view bytes, bool littleEndian) {
    std::u16string units(bytes.size() / 2, u'\0');
    for (size_t i = 0; i < units.size(); ++i) {
        const unsigned first = static_cast<unsigned char>(bytes[2 * i]);
        const unsigned second = static_cast<unsigned char>(bytes[2 * i + 1]);
        // The bytes 41 00 give 0x0041 in little-endian order and 0x4100 in big-endian order.
        units[i] = static_cast<char16_t>(littleEndian ? first | second << 8 : first << 8 | second);
    }
    return units;
}
