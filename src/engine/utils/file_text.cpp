/*
 * Reads whole files by two routes: ReadFileText goes through the file manager's loader and its
 * buffer, ReadPlainFileText opens the path on disk itself. Both clear the text first, so a failure
 * leaves no old content behind. LoadFileText builds on the first route and turns its status into a
 * fatal report.
 */
#include "src/engine/utils/file_text.h"

#include <memory>

#include "engine/core/fs/file_api.h"
#include "engine/core/log/crash_report.h"
#include "engine/core/memory/mem.h"
#include "engine/platform/system/file.h"

namespace Engine::Utils {

FileTextStatus ReadFileText(const std::string& path, std::string& text) {
    text.clear();
    if (!fileExists(path.c_str())) return FileTextStatus::Missing;
    void* buffer = nullptr;
    const size_t bufferSize = fileLoad(path.c_str(), &buffer);
    if (!(bufferSize > 0 && buffer != nullptr)) {
        // A buffer may have been handed out even when the size is 0, so this path releases it too.
        memFree(buffer);
        return FileTextStatus::Empty;
    }
    text.assign(static_cast<const char*>(buffer), bufferSize);
    memFree(buffer);
    return FileTextStatus::Read;
}

bool ReadPlainFileText(const std::string& path, std::string& text, int* error) {
    text.clear();
    const std::unique_ptr<platform::File> file = platform::File::Open(path, platform::OpenMode::Read, error);
    if (!file) return false;
    text.resize(static_cast<size_t>(file->Size()));
    // Cuts the text to the bytes really read, should Read deliver fewer than Size announced.
    text.resize(file->Read(text.data(), text.size()));
    return true;
}

std::string LoadFileText(const std::string& path, const char* file, int line) {
    std::string text;
    switch (ReadFileText(path, text)) {
        case FileTextStatus::Missing:
            appFatalErrorAt("File doesn't exist: " + path, file, line);
        case FileTextStatus::Empty:
            appAssertionFailed("File is empty: " + path, "bufferSize > 0 && buffer != nullptr", file, line);
        case FileTextStatus::Read:
            break;
    }
    return text;
}

}  // namespace Engine::Utils
