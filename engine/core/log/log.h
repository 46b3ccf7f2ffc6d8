#pragma once
// The engine's logs, safe to write from several threads (the sound thread writes too):
// - the error log gerr.log in the engine's temporary folder, written only while enabled;
//   emptied and given its two header lines at the first entry of a run, flushed per entry;
// - the text log Log.txt in the debug folder, deleted at the first message of a run; every
//   message also goes to the debugger output (standard error).
// Both are text files with plain line feeds.
#include <cstdarg>

#include "engine/core/str/gstring.h"

#define WF_PRINTF(format_index, first_arg) __attribute__((format(printf, format_index, first_arg)))

// Switches the error log on (non-zero) or off; appInit sets it from [main] log.
void gerrSetEnabled(int enabled);
// One entry in gerr.log: the local time, " -> ", the message and a line end.
int gerrPrintf(const char* format, ...) WF_PRINTF(1, 2);
// Opens gerr.log, emptying it, and writes its two header entries, unless it is open already or
// the error log is off. True when it is open. gerrPrintf opens it at its first entry.
bool gerrOpen();

// One message to Log.txt and to the debugger output. Levels 1-5 are written as the letters
// V, D, T, W and E; any other level as '?'.
void logWrite(int level, const char* format, va_list args) WF_PRINTF(2, 0);
void logPrintf(const char* format, ...) WF_PRINTF(1, 2);  // level 1
void logPuts(const char* text);
void logPrintfLevel(int level, const char* format, ...) WF_PRINTF(2, 3);
// The start-up keeps the text log's messages in memory until the program may write files (its
// single-instance lock is held), so that a second copy never deletes the running copy's log;
// they reach the debugger output at once all the same. The release writes the kept ones.
void logHoldFile();
void logReleaseFile();
// The path of Log.txt: at the first call of the run it is built in the debug folder and the
// previous run's file is deleted. logWrite prepares it at the first message.
gString logPrepareFile();
// The formatted message and a line end to the debugger output only.
void logDebugOutput(const char* format, va_list args) WF_PRINTF(1, 0);
