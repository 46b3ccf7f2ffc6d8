#include "engine/core/log/log.h"

#include <atomic>
#include <cstdio>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/config/user_folders.h"
#include "engine/core/log/log_pieces.h"
#include "engine/core/str/path.h"
#include "engine/core/str/unicode.h"
#include "engine/platform/system/debug_output.h"
#include "engine/platform/system/local_time.h"
#include "engine/platform/system/native_path.h"

namespace {

constexpr size_t kMessageBytes = 4095;

struct ErrorLog {
    std::recursive_mutex mutex;  // recursive: opening writes the header entries through gerrPrintf
    std::FILE* stream = nullptr;
};

struct TextLog {
    std::mutex mutex;
    gString path;  // empty until the first message of the run
    bool held = false;
    std::vector<std::pair<char, std::string>> kept;  // level letter and text, while held
};

// Never destroyed: the memory-debug report writes to the error log while the static objects
// are destroyed at exit, and any other static may log from its destructor.
ErrorLog& TheErrorLog() {
    static ErrorLog* log = new ErrorLog;
    return *log;
}

TextLog& TheTextLog() {
    static TextLog* log = new TextLog;
    return *log;
}

std::atomic<int> gErrorLogEnabled{0};

platform::LocalTime Now() {
    return platform::ToLocalTime(platform::WallClockMilliseconds() / 1000);
}

// Formats into at most kMessageBytes bytes, cut at a character boundary.
std::string FormatMessage(const char* format, va_list args) {
    char buffer[kMessageBytes + 1];
    const int length = std::vsnprintf(buffer, sizeof(buffer), format ? format : "", args);
    if (length < 0) return std::string();
    return std::string(utf8CutAtBoundary(buffer, kMessageBytes));
}

char LevelLetter(int level) {
    static constexpr char kLetters[] = "VDTWE";
    return level >= 1 && level <= 5 ? kLetters[level - 1] : '?';
}

// Called with the text log's mutex held. At the first call of the run the path is built in the
// debug folder and the previous run's file is deleted.
const gString& PrepareTextLog(TextLog& log) {
    if (!*log.path.c_str()) {
        log.path = pathJoinG(appGetDebugPath(), "Log.txt");
        std::remove(platform::NativePath(log.path.c_str()).c_str());
    }
    return log.path;
}

// Called with the text log's mutex held.
void AppendToTextLog(TextLog& log, char letter, const std::string& text) {
    const gString& path = PrepareTextLog(log);
    if (std::FILE* file = std::fopen(platform::NativePath(path.c_str()).c_str(), "a")) {
        bool first = true;
        for (std::string_view piece : logSplitPieces(text)) {
            std::fprintf(file, "%c %s%.*s\n", letter, first ? "" : " > ", static_cast<int>(piece.size()),
                         piece.data());
            first = false;
        }
        std::fclose(file);
    }
}

}  // namespace

void logHoldFile() {
    TextLog& log = TheTextLog();
    std::lock_guard<std::mutex> lock(log.mutex);
    log.held = true;
}

void logReleaseFile() {
    TextLog& log = TheTextLog();
    std::lock_guard<std::mutex> lock(log.mutex);
    log.held = false;
    for (const auto& [letter, text] : log.kept) AppendToTextLog(log, letter, text);
    log.kept.clear();
}

void gerrSetEnabled(int enabled) {
    gErrorLogEnabled.store(enabled);
}

bool gerrOpen() {
    if (gErrorLogEnabled.load() == 0) return false;
    ErrorLog& log = TheErrorLog();
    std::lock_guard<std::recursive_mutex> lock(log.mutex);
    if (log.stream) return true;
    const gString path = pathJoinG(appGetTempPath(), "gerr.log");
    log.stream = std::fopen(platform::NativePath(path.c_str()).c_str(), "w");
    if (!log.stream) return false;
    gerrPrintf("------------------- Session started -------------------\n");
    gerrPrintf("------------------- Compilation date: %s time: %s -------------------\n", __DATE__, __TIME__);
    return true;
}

int gerrPrintf(const char* format, ...) {
    if (gErrorLogEnabled.load() == 0) return 0;
    ErrorLog& log = TheErrorLog();
    std::lock_guard<std::recursive_mutex> lock(log.mutex);
    if (!gerrOpen()) return 0;  // lost; the next entry tries to open again

    const platform::LocalTime now = Now();
    std::fprintf(log.stream, "%02d-%02d-%04d %02d:%02d:%02d -> ", now.day, now.month, now.year, now.hour,
                 now.minute, now.second);
    va_list args;
    va_start(args, format);
    const int written = std::vfprintf(log.stream, format, args);
    va_end(args);
    std::fputc('\n', log.stream);
    std::fflush(log.stream);
    return written;
}

void logWrite(int level, const char* format, va_list args) {
    va_list again;
    va_copy(again, args);
    const std::string message = FormatMessage(format, args);

    const platform::LocalTime now = Now();
    char stamp[64];
    std::snprintf(stamp, sizeof(stamp), "%d/%d/%d %02d:%02d:%02d ", now.year % 100, now.month, now.day,
                  now.hour, now.minute, now.second);
    const std::string text = stamp + message;
    const char letter = LevelLetter(level);
    {
        TextLog& log = TheTextLog();
        std::lock_guard<std::mutex> lock(log.mutex);
        if (log.held)
            log.kept.emplace_back(letter, text);
        else
            AppendToTextLog(log, letter, text);
    }
    logDebugOutput(format, again);
    va_end(again);
}

gString logPrepareFile() {
    TextLog& log = TheTextLog();
    std::lock_guard<std::mutex> lock(log.mutex);
    return PrepareTextLog(log);
}

void logDebugOutput(const char* format, va_list args) {
    platform::WriteDebugOutput(FormatMessage(format, args) + "\n");
}

void logPrintf(const char* format, ...) {
    va_list args;
    va_start(args, format);
    logWrite(1, format, args);
    va_end(args);
}

void logPuts(const char* text) {
    logPrintf("%s", text);
}

void logPrintfLevel(int level, const char* format, ...) {
    va_list args;
    va_start(args, format);
    logWrite(level, format, args);
    va_end(args);
}
