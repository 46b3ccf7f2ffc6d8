#pragma once
// The stand-in for the unhandled-exception filter: a handler for the processor faults
// SIGSEGV, SIGBUS, SIGILL and SIGFPE and for SIGABRT (an abort, often from inside a library)
// that runs on an alternate stack (so that it also runs after a stack overflow) and then lets
// the process end through the signal's default action.

namespace platform {

struct FaultInfo {
    int signal;
    // The faulting address the system reports; null when a process sent the signal.
    const void* address;
    // Whether a process sent the signal (kill, sigqueue, raise, abort) rather than a fault
    // raising it, and which one.
    bool sent;
    int senderProcess;
};

// Runs inside the signal handler on the faulting thread: it may use async-signal-safe calls only.
using FaultCallback = void (*)(const FaultInfo& fault);

// Installs the callback (once a run: later faults are not reported) and gives the calling
// thread an alternate signal stack. False when the handler could not be installed.
bool InstallFaultHandler(FaultCallback callback);

// "SIGSEGV", "SIGBUS", "SIGILL", "SIGFPE", "SIGABRT", or "signal" for any other; safe inside a
// handler.
const char* FaultSignalName(int signal);

// This process's id; safe inside a handler.
int CurrentProcessId();

}  // namespace platform
