#pragma once
// Moves a file over another one so that the target is never lost: the target is either the
// old file or the whole new one, also after a crash or power cut.
#include <string>

namespace platform {

// Renames from over to (native paths). When both lie on different file systems the file is
// copied into a temporary file beside the target, flushed to disk and renamed over it, and
// the source is deleted afterwards. False (and errno) when the move failed; the source stays.
bool ReplaceFile(const std::string& from, const std::string& to);

}  // namespace platform
