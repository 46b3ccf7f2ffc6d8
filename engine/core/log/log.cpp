#include "engine/core/log/log.h"

#include <cstdarg>
#include <cstdio>

namespace {

void writeEntry(char letter, const char* format, va_list args) {
    std::fprintf(stderr, "%c ", letter);
    std::vfprintf(stderr, format, args);
    std::fputc('\n', stderr);
}

char levelLetter(int level) {
    static constexpr char kLetters[] = "VDTWE";
    return level >= 1 && level <= 5 ? kLetters[level - 1] : '?';
}

}  // namespace

int gerrPrintf(const char* format, ...) {
    va_list args;
    va_start(args, format);
    writeEntry('!', format, args);
    va_end(args);
    return 0;
}

void logPrintf(const char* format, ...) {
    va_list args;
    va_start(args, format);
    writeEntry(levelLetter(1), format, args);
    va_end(args);
}

void logPuts(const char* text) { logPrintf("%s", text); }

void logPrintfLevel(int level, const char* format, ...) {
    va_list args;
    va_start(args, format);
    writeEntry(levelLetter(level), format, args);
    va_end(args);
}
