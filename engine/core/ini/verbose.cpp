/*
 * Filters diagnostic messages by a verbosity level and sends them to the debugger output.
 * verboseInit reads the level through the ini API, whose loading code prints through verbosePrintf
 * in turn.
 */
#include "engine/core/ini/verbose.h"

#include <atomic>
#include <cstdarg>
#include <cstdio>

#include "engine/core/config/user_folders.h"
#include "engine/core/ini/ini.h"
#include "engine/platform/system/debug_output.h"

namespace {

// Lies below the levels in use, so messages are dropped until verboseInit runs.
constexpr int kNotRead = -12345;
int gLevel = kNotRead;
std::atomic_flag gPrinting = ATOMIC_FLAG_INIT;

std::string Format(const char* format, va_list arguments) {
    va_list measuring;
    // Measuring uses up an argument list, so it works on a copy and leaves the original for the
    // real print.
    va_copy(measuring, arguments);
    const int length = std::vsnprintf(nullptr, 0, format, measuring);
    va_end(measuring);
    if (length <= 0) return std::string();
    // One extra character for the zero byte that vsnprintf writes, removed again below.
    std::string text(static_cast<size_t>(length) + 1, '\0');
    std::vsnprintf(text.data(), text.size(), format, arguments);
    text.pop_back();
    return text;
}

}  // namespace

// A diagnostic, not program output: to the debugger output, each message on a line of its own.
void verbosePrintf(int level, const char* format, ...) {
    if (gLevel < level) return;
    if (gPrinting.test_and_set()) return;  // a print that starts while another runs is dropped
    va_list arguments;
    va_start(arguments, format);
    std::string text = Format(format, arguments);
    va_end(arguments);
    if (text.empty() || text.back() != '\n') text += '\n';
    platform::WriteDebugOutput(text);
    gPrinting.clear();
}

int verboseGetLevel() {
    return gLevel;
}

void verboseInit() {
    if (gLevel != kNotRead) return;
    // A provisional level, so that messages of level 0 and 1 from loading QZEngine.ini itself get
    // through.
    gLevel = 1;
    gLevel = engineIniGetInt("verbose", 0);
}

const std::string& engineIniGetPath() {
    static const std::string path = std::string(appGetUserDataPath().c_str()) + "/" + "QZEngine.ini";
    return path;
}

int engineIniGetInt(const char* key, int defaultValue) {
    return iniGetInt(engineIniGetPath().c_str(), "QZEngine", key, defaultValue);
}
