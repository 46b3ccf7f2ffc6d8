#include "engine/core/ini/verbose.h"

#include <atomic>
#include <cstdarg>
#include <cstdio>

#include "engine/core/config/user_folders.h"
#include "engine/core/ini/ini.h"

namespace {

constexpr int kNotRead = -12345;
int gLevel = kNotRead;
std::atomic_flag gPrinting = ATOMIC_FLAG_INIT;

}  // namespace

void verbosePrintf(int level, const char* format, ...) {
    if (gLevel < level) return;
    if (gPrinting.test_and_set()) return;  // a print that starts while another runs is dropped
    va_list arguments;
    va_start(arguments, format);
    std::vprintf(format, arguments);
    va_end(arguments);
    std::fflush(stdout);
    gPrinting.clear();
}

int verboseGetLevel() {
    return gLevel;
}

void verboseInit() {
    if (gLevel != kNotRead) return;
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
