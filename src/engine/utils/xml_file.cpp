#include "src/engine/utils/xml_file.h"

#include <cstring>
#include <memory>

#include "engine/platform/system/file.h"

namespace Engine::Utils {

bool LoadXmlFile(pugi::xml_document& document, const std::string& path, unsigned options,
                 std::string& reason) {
    int error = 0;
    const std::unique_ptr<platform::File> file = platform::File::Open(path, platform::OpenMode::Read, &error);
    if (!file) {
        reason = std::string("cannot be opened: ") + std::strerror(error);
        return false;
    }
    std::string text(static_cast<size_t>(file->Size()), '\0');
    text.resize(file->Read(text.data(), text.size()));
    const pugi::xml_parse_result parsed = document.load_buffer(text.data(), text.size(), options);
    if (parsed) return true;
    reason = std::string("does not parse: ") + parsed.description() + " (at byte " +
             std::to_string(parsed.offset) + ")";
    return false;
}

}  // namespace Engine::Utils
