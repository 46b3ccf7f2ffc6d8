#pragma once
// Where the diagnostics of this test program write, and small readers for their files.
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/config/user_folders.h"
#include "engine/core/str/path.h"
#include "engine/platform/system/native_path.h"
#include "tests/support/headless.h"

namespace test {

inline std::filesystem::path ErrorLogPath() {
    return platform::NativePath(pathJoinG(appGetTempPath(), "gerr.log").c_str());
}
inline std::filesystem::path TextLogPath() {
    return platform::NativePath(pathJoinG(appGetDebugPath(), "Log.txt").c_str());
}
inline std::filesystem::path RoamingFolder() {
    return platform::NativePath(appGetUserDataPath().c_str());
}

inline std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
        lines.push_back(text.substr(start, end - start));
    if (start < text.size()) lines.push_back(text.substr(start));
    return lines;
}

// The text log's messages, one per line: continuation lines (" > ") joined to their message.
inline std::string JoinedLogText(const std::string& text) {
    std::string joined;
    for (const std::string& line : SplitLines(text)) {
        if (line.size() >= 5 && line.compare(1, 4, "  > ") == 0)
            joined += line.substr(5);
        else
            joined += (joined.empty() ? "" : "\n") + line;
    }
    return joined;
}
inline std::string JoinedTextLog() {
    return JoinedLogText(ReadFile(TextLogPath()));
}

}  // namespace test
