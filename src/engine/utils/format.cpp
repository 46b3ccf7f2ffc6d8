/*
 * Builds texts from formats in two ways: Format lets vsnprintf do the work and grows its buffer
 * until the result fits, FillFormat replaces one token by hand.
 */
#include "src/engine/utils/format.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

namespace Engine::Utils {

std::string Format(const char* format, ...) {
    // At least one byte, so that an empty format still has room for the terminator.
    std::string text(std::max<size_t>(2 * std::strlen(format), 1), '\0');
    va_list arguments;
    va_start(arguments, format);
    for (;;) {
        // Each try walks its own copy of the arguments.
        va_list attempt;
        va_copy(attempt, arguments);
        const int length = std::vsnprintf(text.data(), text.size(), format, attempt);
        va_end(attempt);
        if (length < 0) {
            logPrintf("Format \"%s\" fails: nothing is written", format);
            text.clear();
            break;
        }
        // The length leaves out the terminator, so a length equal to the size was cut: 10
        // characters in a 10-byte buffer bring another try with 11.
        if (static_cast<size_t>(length) < text.size()) {
            text.resize(static_cast<size_t>(length));
            break;
        }
        text.resize(static_cast<size_t>(length) + 1);
    }
    va_end(arguments);
    return text;
}

std::string FillFormat(const std::string& format, const std::string& token, const std::string& value) {
    std::string filled;
    // An empty token would match at the first character and put the value there.
    bool placed = token.empty();
    for (size_t i = 0; i < format.size();) {
        // Tested before the token, so "%%d" gives "%d" and not a percent sign with the value.
        if (format.compare(i, 2, "%%") == 0) {
            filled += '%';
            i += 2;
        } else if (!placed && format.compare(i, token.size(), token) == 0) {
            filled += value;
            placed = true;
            i += token.size();
        } else {
            filled += format[i++];
        }
    }
    return filled;
}

}  // namespace Engine::Utils
