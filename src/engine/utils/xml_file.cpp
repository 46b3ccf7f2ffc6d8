/*
 * Loads an XML document in two steps, reading the bytes and then parsing them, and words a
 * separate reason for the failure of each.
 */
#include "src/engine/utils/xml_file.h"

#include <cstring>

#include "src/engine/utils/file_text.h"

namespace Engine::Utils {

bool LoadXmlFile(pugi::xml_document& document, const std::string& path, unsigned options,
                 std::string& reason) {
    std::string text;
    int error = 0;
    if (!ReadPlainFileText(path, text, &error)) {
        reason = std::string("cannot be opened: ") + std::strerror(error);
        return false;
    }
    // load_buffer works on its own copy, so the document does not depend on the local text
    // afterwards.
    const pugi::xml_parse_result parsed = document.load_buffer(text.data(), text.size(), options);
    if (parsed) return true;
    reason = std::string("does not parse: ") + parsed.description() + " (at byte " +
             std::to_string(parsed.offset) + ")";
    return false;
}

}  // namespace Engine::Utils
