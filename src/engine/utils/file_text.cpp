#include "src/engine/utils/file_text.h"

#include "engine/core/fs/file_api.h"
#include "engine/core/log/crash_report.h"
#include "engine/core/memory/mem.h"

namespace Engine::Utils {

std::string LoadFileText(const std::string& path, const char* file, int line) {
    if (!fileExists(path.c_str())) appFatalErrorAt("File doesn't exist: " + path, file, line);
    void* buffer = nullptr;
    const size_t bufferSize = fileLoad(path.c_str(), &buffer);
    if (!(bufferSize > 0 && buffer != nullptr))
        appAssertionFailed("bufferSize > 0 && buffer != nullptr", file, line);
    std::string text(static_cast<const char*>(buffer), bufferSize);
    memFree(buffer);
    return text;
}

}  // namespace Engine::Utils
