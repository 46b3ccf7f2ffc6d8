/*
 * Writes the crash report and ends the process for fatal errors. Failed assertions add their
 * wording and pass through appFatalErrorAt, which writes the report and then exits; the terminate
 * handler does the same with the text of the uncaught exception. Writing and exiting are separate
 * steps, so a normal WriteCrashReport call returns to its caller.
 */
#include "engine/core/log/crash_report.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>

#include "engine/core/config/user_folders.h"
#include "engine/platform/crash/stack_trace.h"
#include "engine/platform/system/debug_output.h"
#include "engine/platform/system/local_time.h"
#include "engine/platform/system/native_path.h"

namespace {

// Not owned: the string must stay alive until another pointer or null is stored. Atomic, so a
// report on one thread may read it while another sets it.
std::atomic<const std::string*> gLevelName{nullptr};

[[noreturn]] void EndProcess(int code) {
    // _Exit does not flush stdio buffers, so the open output streams are flushed first.
    std::fflush(nullptr);
    std::_Exit(code);
}

std::string UncaughtExceptionText() {
    // Inside a terminate handler this is the exception that nobody caught. It is null when
    // std::terminate was called directly, or when a joinable std::thread was destroyed. Rethrowing
    // it is the way to reach its type and text.
    const std::exception_ptr current = std::current_exception();
    if (!current) return "std::terminate was called without an exception";
    try {
        std::rethrow_exception(current);
    } catch (const std::exception& exception) {
        return std::string("Uncaught exception: ") + exception.what();
    } catch (...) {
        return "Uncaught exception of an unknown type";
    }
}

[[noreturn]] void OnTerminate() {
    WriteCrashReport(UncaughtExceptionText().c_str());
    FatalExit();
}

}  // namespace

std::string GetCrashTimestamp(int64_t unixMilliseconds) {
    // Rounds down for times before 1970 too, so the milliseconds stay within 0 to 999: -1 gives
    // second -1 and 999 milliseconds.
    const int64_t seconds = unixMilliseconds >= 0 ? unixMilliseconds / 1000 : (unixMilliseconds - 999) / 1000;
    const platform::LocalTime time = platform::ToLocalTime(seconds);
    char text[64];
    std::snprintf(text, sizeof(text), "%04d-%02d-%02d-%02d-%02d-%02d-%d", time.year, time.month, time.day,
                  time.hour, time.minute, time.second, static_cast<int>(unixMilliseconds - seconds * 1000));
    return text;
}

void WriteCrashReport(const char* message) {
    if (!message) message = "";
    const std::string name = "game-crash-" + GetCrashTimestamp(platform::WallClockMilliseconds()) + ".txt";
    const std::string stack = platform::StackText(1);

    // Printed before the file is tried, so the message reaches the console even when the file
    // cannot be created.
    std::printf("%s\n", message);
    std::fflush(stdout);
    std::fprintf(stderr, "%s\n", message);

    const std::string path = std::string(appGetUserDataPath().c_str()) + "/" + name;
    std::FILE* file = std::fopen(platform::NativePath(path.c_str()).c_str(), "w");
    if (!file) {
        // Saved at once, because the output calls below may change errno.
        const int error = errno;
        std::perror("Error opening file");
        platform::WriteDebugOutput(std::string(std::strerror(error)) + "\n");
        std::printf("Error code opening file: %d\n", error);
        std::printf("Error opening file: %s\n", std::strerror(error));
        EndProcess(-1);
    }
    if (const std::string* level = gLevelName.load(); level && !level->empty())
        std::fprintf(file, "current level: %s\n", level->c_str());
    std::fprintf(file, "%s\n\n", message);
    std::fprintf(file, "%s\n\n", stack.c_str());
    std::fclose(file);
}

void FatalExit() {
    EndProcess(1);
}

void appFatalErrorAt(const std::string& text, const char* file, int line) {
    const std::string report = text + " At file: \"" + file + "\", line: " + std::to_string(line);
    WriteCrashReport(report.c_str());
    FatalExit();
}

void appAssertionFailed(const char* expression, const char* file, int line) {
    appFatalErrorAt(std::string("Assertion failed. Expression: \"") + expression + "\"", file, line);
}

void appAssertionFailed(const std::string& reason, const char* expression, const char* file, int line) {
    // Reason "x.ini: width" and expression w > 0 give: x.ini: width. Assertion failed. Expression:
    // "w > 0", followed by the position.
    appFatalErrorAt(reason + ". Assertion failed. Expression: \"" + expression + "\"", file, line);
}

void appSetCrashReportLevelName(const std::string* levelName) {
    gLevelName.store(levelName);
}

void appInstallTerminateHandler() {
    // A terminate handler must not return; OnTerminate meets this by ending the process.
    std::set_terminate(OnTerminate);
}
