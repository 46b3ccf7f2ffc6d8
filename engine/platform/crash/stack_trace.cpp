/*
 * Walks the calling thread's stack with libbacktrace and formats each frame through a callback,
 * either into a string or through a SignalSafeWriter. Both paths share one libbacktrace state,
 * created once and published in an atomic pointer. The string path creates it on demand, while the
 * descriptor path only loads the pointer, so preparation has to come first for it to print frames.
 */
#include "engine/platform/crash/stack_trace.h"

#include <backtrace.h>
#include <cxxabi.h>

#include <atomic>
#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <mutex>

#include "engine/platform/crash/signal_safe_writer.h"

namespace platform {
namespace {

constexpr int kMaxFrames = 100;

std::atomic<backtrace_state*> gState{nullptr};

void IgnoreError(void*, const char*, int) {}

int CountFrame(void* data, uintptr_t, const char*, int, const char*) {
    ++*static_cast<int*>(data);
    return 0;
}

backtrace_state* State() {
    static std::once_flag once;
    std::call_once(once, [] {
        // Threaded: traces may be taken on several threads at once.
        backtrace_state* state = backtrace_create_state(nullptr, 1, IgnoreError, nullptr);
        if (state) {
            // The first trace loads and indexes the debug information; later ones reuse it.
            int frames = 0;
            // Walking with a callback that only counts forces the lookup of file and line data
            // without producing text.
            backtrace_full(state, 0, CountFrame, IgnoreError, &frames);
        }
        // Published after the warm-up trace, so a handler that reads the pointer sees either null
        // or a state that has already been used once.
        gState.store(state);
    });
    return gState.load();
}

struct TextFrames {
    std::string text;
    int frames = 0;
};

void KeepSymbol(void* data, uintptr_t, const char* symbol, uintptr_t, uintptr_t) {
    *static_cast<const char**>(data) = symbol;
}

int AppendFrame(void* data, uintptr_t pc, const char* file, int line, const char* function) {
    auto& out = *static_cast<TextFrames*>(data);
    // Returning 0 continues the walk and leaves the marker out of the frame count.
    if (pc == static_cast<uintptr_t>(-1)) return 0;  // the unwinder's end marker
    // Code without debug information (a library) still has a symbol table.
    if (!function) backtrace_syminfo(gState.load(), pc, KeepSymbol, IgnoreError, &function);
    // Stays nonzero when there is no name to demangle. A name that is not a mangled C++ one, such
    // as main, also fails and is printed as it stands.
    int status = -1;
    char* demangled = function ? abi::__cxa_demangle(function, nullptr, nullptr, &status) : nullptr;
    const char* name = status == 0 && demangled ? demangled : function;
    if (file) {
        out.text += std::string(file) + " (" + std::to_string(line) + "): ";
    } else {
        char address[32];
        std::snprintf(address, sizeof(address), "%#" PRIxPTR ": ", pc);
        out.text += address;
    }
    out.text += name ? name : "?";
    out.text += "\n";
    std::free(demangled);
    // A nonzero result stops the walk, so deep recursion ends after 100 lines.
    return ++out.frames >= kMaxFrames;
}

struct DescriptorFrames {
    SignalSafeWriter* writer;
    int frames = 0;
};

int WriteFrame(void* data, uintptr_t pc, const char* file, int line, const char* function) {
    auto& out = *static_cast<DescriptorFrames*>(data);
    if (pc == static_cast<uintptr_t>(-1)) return 0;  // the unwinder's end marker
    if (file) {
        out.writer->Text(file).Text(" (").Decimal(line).Text("): ");
    } else {
        out.writer->Hex(pc).Text(": ");
    }
    out.writer->Text(function ? function : "?").Text("\n");
    return ++out.frames >= kMaxFrames;
}

}  // namespace

void PrepareStackTraces() {
    State();
}

std::string StackText(int skip) {
    TextFrames out;
    // The extra one leaves out StackText's own frame, so a skip of 0 starts at its caller.
    if (backtrace_state* state = State()) backtrace_full(state, skip + 1, AppendFrame, IgnoreError, &out);
    return out.text;
}

void WriteStackTextSignalSafe(int descriptor, int skip) {
    SignalSafeWriter writer(descriptor);
    DescriptorFrames out{&writer};
    // Loads the pointer instead of calling State, which could block on the once flag or allocate
    // inside a handler.
    if (backtrace_state* state = gState.load()) {
        backtrace_full(state, skip + 1, WriteFrame, IgnoreError, &out);
    } else {
        writer.Text("(no call stack: debug information was not loaded)\n");
    }
}

}  // namespace platform
