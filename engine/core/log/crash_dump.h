#pragma once
// The crash dump: when a processor fault (SIGSEGV, SIGBUS, SIGILL, SIGFPE) or an abort
// (SIGABRT) ends the program, a text dump with the signal, the faulting address (for a signal
// that a process sent: "sent by process: " and its id) and the call stack is written to the
// first free one of ten names, dump<version>.0.dmp to dump<version>.9.dmp; the process then
// ends through the signal's default action. At most one dump is written a run.
#include "engine/platform/crash/fault_handler.h"

// Installs the handler when the dbghelp folder exists below the working folder (nothing is
// loaded from it). The dump names its type from game.ini [main] crash: 0 "with data
// segments", 2 "with full memory", any other "normal"; the content is the same. 1 when
// installed, else 0.
int appInstallCrashDump(const char* dbghelpFolder, const char* dumpFolder, const char* version);

// Writes the dump of a fault; runs inside the signal handler. 1 when a dump was written.
int appCrashFilter(const platform::FaultInfo& fault);
