/*
 * Converts text in two ways. The functions with a result pointer go through Convert, which
 * measures, allocates and fills a block that the caller then owns. The buffer functions convert
 * the whole text into a temporary string first and let CopyInto cut it to the space at hand. The
 * functions returning std::string leave nothing to release.
 */
#include "engine/core/str/convert.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "engine/core/memory/mem.h"
#include "engine/core/str/bounded.h"
#include "engine/core/str/unicode.h"

namespace {

// Sizes the result with a counting pass, allocates one unit more and writes the terminator
// behind the units produced.
template <class Out, class In>
Out* Convert(const In* text, size_t units, size_t (*codec)(const In*, size_t, Out*)) {
    // A leading zero counts as empty even when the given length is larger; testing units first
    // keeps text[0] from being read in a zero-length input.
    const bool empty = !text || units == 0 || text[0] == 0;
    const size_t size = empty ? 0 : codec(text, units, nullptr);
    Out* result = static_cast<Out*>(memAlloc((size + 1) * sizeof(Out)));
    // The second pass gets no capacity, so the codec must produce no more units here than it
    // counted with the null output.
    const size_t produced = size ? codec(text, units, result) : 0;
    result[produced] = 0;
    return result;
}

// Copies as many whole characters of the converted text as the buffer and the limit allow.
template <class Out>
bool CopyInto(Out* buffer, size_t capacity, size_t limit, const std::basic_string<Out>& converted,
              size_t (*cut)(const Out*, size_t, size_t)) {
    if (!buffer || capacity == 0) return false;
    // The smaller of the two bounds wins, and capacity - 1 keeps a unit for the zero: a buffer of
    // 4 bytes takes at most 3, fewer if a character would be split.
    const size_t kept = cut(converted.data(), converted.size(), std::min(capacity - 1, limit));
    std::copy_n(converted.data(), kept, buffer);
    buffer[kept] = 0;
    return kept == converted.size();
}

// Gives the UTF-8 cut the pointer-and-length signature that CopyInto expects of its cut function.
size_t Utf8Cut(const char* text, size_t length, size_t maxBytes) {
    return utf8CutAtBoundary(std::string_view(text, length), maxBytes).size();
}

}  // namespace

int strToNarrow(char** result, const char16_t* text) {
    *result = Convert(text, strLengthWide(text), unicodeUtf16ToUtf8);
    return 1;
}

// Halving the byte count drops an odd last byte: 7 bytes convert 3 units.
int strToNarrowN(char** result, const char16_t* text, size_t byteLength) {
    *result = Convert(text, byteLength / 2, unicodeUtf16ToUtf8);
    return 1;
}

int strToWide(char16_t** result, const char* text) {
    *result = Convert(text, text ? std::strlen(text) : 0, unicodeUtf8ToUtf16);
    return 1;
}

int strToWideN(char16_t** result, const char* text, size_t byteLength) {
    *result = Convert(text, byteLength, unicodeUtf8ToUtf16);
    return 1;
}

int strCp1251ToWideN(char16_t** result, const char* text, size_t byteLength) {
    *result = Convert(text, byteLength, unicodeCp1251ToUtf16);
    return 1;
}

// Goes by way of UTF-16. The second step measures its input up to the first zero, so a zero byte
// inside the source ends the result there, whatever byteLength says.
int strCp1251ToUtf8N(char** result, const char* text, size_t byteLength) {
    char16_t* wide = nullptr;
    strCp1251ToWideN(&wide, text, byteLength);
    strToNarrow(result, wide);
    memFree(wide);
    return 1;
}

bool strUtf8ToWideBuf(char16_t* buffer, size_t capacity, const char* text) {
    return CopyInto(buffer, capacity, kStrWideBufMaxUnits, unicodeUtf8ToUtf16String(text ? text : ""),
                    utf16CutAtBoundary);
}

bool strWideToUtf8Buf(char* buffer, size_t capacity, const char16_t* text) {
    const std::u16string_view wide = text ? std::u16string_view(text, strLengthWide(text)) : u"";
    return CopyInto(buffer, capacity, kStrUtf8BufMaxBytes, unicodeUtf16ToUtf8String(wide), Utf8Cut);
}

std::string strFromWide(const char16_t* text) {
    char* narrow = nullptr;
    strToNarrow(&narrow, text);
    // The string takes its own copy, so the converted block can be released before returning.
    std::string copy(narrow);
    memFree(narrow);
    return copy;
}

std::string strFromCStr(const char* text) {
    return text ? std::string(text) : std::string();
}
