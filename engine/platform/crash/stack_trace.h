#pragma once
// Call stacks of the calling thread, one line per frame, innermost first:
// "<source file> (<line>): <function>", or the program counter where no debug information
// covers the frame.
#include <string>

namespace platform {

// Reads the program's debug information now, so that a later trace (also one taken inside a
// signal handler) needs neither allocation by the C runtime nor file reads.
void PrepareStackTraces();

// The call stack with readable (demangled) function names; skip leaves out that many
// innermost frames beyond this function's own.
std::string StackText(int skip);

// The same lines written to a file descriptor with async-signal-safe calls only. Function
// names stay in their linkage form, since demangling allocates. Does nothing useful unless
// PrepareStackTraces ran before.
void WriteStackTextSignalSafe(int descriptor, int skip);

}  // namespace platform
