#include "engine/media/font/font_fh_description.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <string_view>

#include "engine/core/log/log.h"

namespace {

constexpr size_t kMaxLineLength = 256;

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

bool IsNumberStart(char c) {
    return IsDigit(c) || c == '-';
}

bool IsNumberPart(char c) {
    return IsDigit(c) || c == '.' || c == '-';
}

// Reads numbers from a span the way the table's writer expects: integers advance past their
// text, floats are read where they start and skipped by the next read.
class NumberReader {
public:
    NumberReader(const char* begin, const char* end) : at_(begin), end_(end) {}

    int ReadInt() {
        SkipTo(IsNumberStart);
        const int value = ConvertInt();
        SkipWhile(IsNumberPart);
        return value;
    }

    float ReadFloat() {
        SkipWhile(IsNumberPart);
        SkipTo(IsNumberStart);
        float value = 0.0f;
        const auto [rest, error] = std::from_chars(at_, end_, value, std::chars_format::general);
        return error == std::errc() && std::isfinite(value) ? value : 0.0f;
    }

    const char* At() const { return at_; }
    const char* End() const { return end_; }
    void MoveTo(const char* at) { at_ = at; }

private:
    template <class Predicate>
    void SkipTo(Predicate accepted) {
        while (at_ < end_ && !accepted(*at_)) ++at_;
    }
    template <class Predicate>
    void SkipWhile(Predicate accepted) {
        while (at_ < end_ && accepted(*at_)) ++at_;
    }

    // A sign and digits, saturated to the int range: the decimal conversion of the C library
    // without its undefined overflow.
    int ConvertInt() const {
        const char* p = at_;
        const bool negative = p < end_ && *p == '-';
        if (negative) ++p;
        long long value = 0;
        for (; p < end_ && IsDigit(*p); ++p) {
            value = std::min<long long>(value * 10 + (*p - '0'), static_cast<long long>(INT_MAX) + 1);
        }
        value = negative ? -value : value;
        return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX));
    }

    const char* at_;
    const char* end_;
};

struct GlyphLine {
    int code = 0, x = 0, y = 0;
    float left = 0.0f, width = 0.0f, right = 0.0f;
};

// One glyph line as it goes into the tables: a glyph past the strip stays all zero.
struct TableEntry {
    int code = 0;
    sFontFHPosition position;
    sFontFHMetrics metrics;
};

GlyphLine ReadGlyphLine(std::string_view line) {
    NumberReader numbers(line.data(), line.data() + line.size());
    GlyphLine glyph;
    glyph.code = numbers.ReadInt();
    glyph.x = numbers.ReadInt();
    glyph.y = numbers.ReadInt();
    const float fourth = numbers.ReadFloat();
    const float fifth = numbers.ReadFloat();
    // Six numbers when text remains after the fifth number's first character.
    if (numbers.End() - numbers.At() > 1) {
        glyph.left = fourth;
        glyph.width = fifth;
        glyph.right = numbers.ReadFloat();
    } else {
        glyph.width = fourth;
    }
    return glyph;
}

// The next glyph line of the table, at most kMaxLineLength characters of it; the reader then
// stands at the line's end.
std::string_view NextLine(NumberReader& reader) {
    const char* at = reader.At();
    const char* end = reader.End();
    if (at < end && (*at == '\r' || *at == '\n')) {
        ++at;
        if (at < end && *at == '\n') ++at;
    } else {
        while (at < end && (*at == ' ' || *at == '\t' || *at == '\r' || *at == '\n')) ++at;
    }
    const char* lineEnd = at;
    while (lineEnd < end && *lineEnd != '\r' && *lineEnd != '\n') ++lineEnd;
    reader.MoveTo(lineEnd);
    return std::string_view(at, std::min<size_t>(static_cast<size_t>(lineEnd - at), kMaxLineLength));
}

}  // namespace

bool ParseFontFH(const char* data, size_t size, sFontFHTable& out) {
    out = sFontFHTable();
    if (!data || size == 0) return false;
    NumberReader reader(data, data + size);
    out.stripWidth = reader.ReadInt();
    out.glyphHeight = reader.ReadInt();
    const char* at = reader.At();
    while (at < reader.End() && (*at == ' ' || *at == '\t')) ++at;
    reader.MoveTo(at);
    if (at < reader.End() && IsDigit(*at)) out.lineSpacingOverride = reader.ReadInt();
    out.lineCount = reader.ReadInt();
    at = reader.At();
    if (at < reader.End() && *at == '\r') ++at;
    if (at < reader.End() && *at == '\n') ++at;
    reader.MoveTo(at);

    // The lines first, the tables after at their final size: a small font neither fills nor keeps
    // tables for every 16-bit code.
    std::vector<TableEntry> entries;
    int largestCode = -1;
    int skipped = 0;
    for (int line = 0; line < out.lineCount && reader.At() < reader.End(); ++line) {
        const GlyphLine glyph = ReadGlyphLine(NextLine(reader));
        if (glyph.code < 0 || glyph.code >= kFontFHCodes || glyph.x < 0 || glyph.x > UINT16_MAX ||
            glyph.y < 0 || glyph.y > UINT16_MAX ||
            !(glyph.width > -0.5f && glyph.width < UINT16_MAX + 0.5f)) {
            ++skipped;
            continue;
        }
        const long width = std::lround(glyph.width);
        largestCode = std::max(largestCode, glyph.code);
        out.largestY = std::max(out.largestY, glyph.y);
        TableEntry& entry = entries.emplace_back();
        entry.code = glyph.code;
        if (static_cast<long long>(glyph.x) + width > out.stripWidth) continue;  // cleared
        entry.position = {static_cast<uint16_t>(glyph.x), static_cast<uint16_t>(glyph.y)};
        entry.metrics = {static_cast<uint16_t>(width), glyph.left, glyph.right};
    }

    if (skipped > 0) logPrintf("Font table: %d glyph lines out of range were skipped", skipped);

    // A font drawn for code page 1251 also answers the Unicode Cyrillic letters.
    std::vector<bool> present(static_cast<size_t>(std::max(largestCode, 255)) + 1);
    for (const TableEntry& entry : entries) present[static_cast<size_t>(entry.code)] = true;
    auto forEachCopy = [&](auto&& apply) {
        for (int code = 192; code <= 255; ++code)
            if (present[static_cast<size_t>(code)]) apply(code, code + 848);
        if (present[168]) apply(168, 1025);
    };
    forEachCopy([&](int, int to) { largestCode = std::max(largestCode, to); });

    const int tableSize = std::min(std::max(largestCode, out.lineCount), kFontFHCodes - 1) + 1;
    std::vector<sFontFHPosition> positions(static_cast<size_t>(std::max(tableSize, 1)));
    std::vector<sFontFHMetrics> metrics(positions.size());
    for (const TableEntry& entry : entries) {
        positions[static_cast<size_t>(entry.code)] = entry.position;
        metrics[static_cast<size_t>(entry.code)] = entry.metrics;
    }
    forEachCopy([&](int from, int to) {
        positions[static_cast<size_t>(to)] = positions[static_cast<size_t>(from)];
        metrics[static_cast<size_t>(to)] = metrics[static_cast<size_t>(from)];
    });
    out.positions = std::move(positions);
    out.metrics = std::move(metrics);
    return true;
}

int FontFHStateRows(int frameHeight, int glyphHeight, int largestY) {
    const long long rowHeight = static_cast<long long>(glyphHeight) + largestY;
    if (rowHeight <= 0) return 1;
    const long long rows = std::llround(static_cast<double>(frameHeight) / static_cast<double>(rowHeight));
    return static_cast<int>(std::clamp<long long>(rows, 1, INT_MAX));
}
