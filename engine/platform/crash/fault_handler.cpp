#include "engine/platform/crash/fault_handler.h"

#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cstddef>

namespace platform {
namespace {

constexpr int kFaultSignals[] = {SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT};
// Room for the unwinder and the dump writer, also under the sanitizers' larger frames.
constexpr size_t kAlternateStackSize = 256 * 1024;
alignas(16) char gAlternateStack[kAlternateStackSize];

std::atomic<FaultCallback> gCallback{nullptr};
std::atomic<bool> gReported{false};

// A signal from kill, sigqueue or tgkill (which raise and abort use) carries its sender, and
// then the address field shares its storage with the sender's id.
bool SentByAProcess(const siginfo_t& info) {
    return info.si_code == SI_USER || info.si_code == SI_QUEUE || info.si_code == SI_TKILL;
}

FaultInfo Describe(int signal, const siginfo_t* info) {
    if (!info) return FaultInfo{signal, nullptr, false, 0};
    if (SentByAProcess(*info)) return FaultInfo{signal, nullptr, true, static_cast<int>(info->si_pid)};
    return FaultInfo{signal, info->si_addr, false, 0};
}

void OnFault(int signal, siginfo_t* info, void*) {
    // The disposition is already back to the default (SA_RESETHAND). Only the first fault of
    // the run is reported, also when two threads fault at once.
    FaultCallback callback = gCallback.load();
    if (callback && !gReported.exchange(true)) callback(Describe(signal, info));
    // A fault raised by a program (raise, kill) would not come back by itself; a real one
    // is also raised again when the instruction runs again. Either way the default ends it.
    raise(signal);
}

}  // namespace

bool InstallFaultHandler(FaultCallback callback) {
    stack_t alternate{};
    alternate.ss_sp = gAlternateStack;
    alternate.ss_size = sizeof(gAlternateStack);
    if (sigaltstack(&alternate, nullptr) != 0) return false;

    gCallback.store(callback);
    struct sigaction action {};
    action.sa_sigaction = OnFault;
    action.sa_flags = SA_SIGINFO | SA_ONSTACK | SA_RESETHAND;
    sigemptyset(&action.sa_mask);
    for (int signal : kFaultSignals)
        if (sigaction(signal, &action, nullptr) != 0) return false;
    return true;
}

const char* FaultSignalName(int signal) {
    switch (signal) {
        case SIGSEGV:
            return "SIGSEGV";
        case SIGBUS:
            return "SIGBUS";
        case SIGILL:
            return "SIGILL";
        case SIGFPE:
            return "SIGFPE";
        case SIGABRT:
            return "SIGABRT";
        default:
            return "signal";
    }
}

int CurrentProcessId() {
    return static_cast<int>(getpid());
}

}  // namespace platform
