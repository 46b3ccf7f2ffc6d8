#pragma once
// Reads one member of a zip archive held in memory.
#include <cstddef>
#include <string>

// The whole uncompressed contents of the member named exactly `member`, stored or deflated.
// False, with a log line, when the buffer is no zip, lacks the member, the member is larger
// than kZipMemberLimit, or its data is damaged (a wrong CRC shows when the member is closed).
bool zipReadMemberFromMemory(const void* data, size_t size, const char* member, std::string& contents);

// Members above this uncompressed size are refused, so a forged size cannot exhaust memory.
inline constexpr size_t kZipMemberLimit = 64u << 20;
