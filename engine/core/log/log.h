#pragma once
// The engine's logs: the error log gerr.log and the text log Log.txt.
// Interim: every entry goes to standard error until the log files are built.

#define WF_PRINTF(format_index, first_arg) __attribute__((format(printf, format_index, first_arg)))

int gerrPrintf(const char* format, ...) WF_PRINTF(1, 2);
void logPrintf(const char* format, ...) WF_PRINTF(1, 2);
void logPuts(const char* text);
void logPrintfLevel(int level, const char* format, ...) WF_PRINTF(2, 3);
