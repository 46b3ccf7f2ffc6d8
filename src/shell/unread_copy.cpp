/*
 * Reads a user file whole and, for a caller that could use only part of it, puts the same bytes
 * beside it. KeepUnreadCopy words its log line from the name KeepBeside returns and turns an empty
 * name into false.
 */
#include "src/shell/unread_copy.h"

#include "engine/core/config/user_files.h"
#include "engine/core/fs/file_manager.h"
#include "engine/core/log/log.h"

namespace {

// Kept copies per file, as "<file>.unread" and numbered after it.
constexpr int kMaxKeptCopies = 9;

// The name of the copy kept, empty when none could be written.
std::string KeepBeside(const std::string& file, const std::string& bytes) {
    for (int copy = 1; copy <= kMaxKeptCopies; ++copy) {
        const std::string kept = file + ".unread" + (copy == 1 ? "" : std::to_string(copy));
        std::string earlier;
        // A name that does not open counts as free. A short write gives "", so the caller does not
        // take it for a copy.
        if (!ReadUserFile(kept, earlier))
            return userFileWrite(bytes.data(), bytes.size(), kept.c_str()) == bytes.size() ? kept : "";
        // The same bytes met again reuse their copy instead of taking another of the nine names.
        if (earlier == bytes) return kept;
    }
    return "";
}

}  // namespace

bool ReadUserFile(const std::string& name, std::string& bytes) {
    cFileBase* file = userFileOpen(name.c_str(), kFileRead);
    if (!file) return false;
    bytes.resize(static_cast<size_t>(file->GetSize()));
    // Cut to what was really read, so a short read leaves no zero bytes at the end.
    bytes.resize(file->Read(bytes.data(), bytes.size()));
    cFileManagerImpl::GetInstance()->Close(file);
    return true;
}

bool KeepUnreadCopy(const char* who, const std::string& file, const std::string& bytes,
                    const std::string& unread) {
    const std::string kept = KeepBeside(file, bytes);
    const std::string outcome = kept.empty() ? "no copy of it could be kept, so it is not written over"
                                             : "the file as it was is kept as " + kept;
    logPrintf("%s: %s %s, and %s", who, file.c_str(), unread.c_str(), outcome.c_str());
    return !kept.empty();
}
