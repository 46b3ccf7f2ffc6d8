/*
 * Limits a text by counting UTF-8 characters, not bytes.
 */
#include "src/engine/utils/screen_text.h"

#include "engine/core/log/log.h"

namespace Engine::Utils {

std::string CutScreenText(const std::string& text) {
    // A character takes at least one byte, so a text this short needs no counting.
    if (text.size() <= static_cast<size_t>(kMaxScreenTextCharacters)) return text;
    int characters = 0;
    for (size_t at = 0; at < text.size(); ++at) {
        // Bytes of the form 10xxxxxx continue a character: C3 A9 counts once.
        const bool starts = (static_cast<unsigned char>(text[at]) & 0xC0) != 0x80;
        if (starts && ++characters > kMaxScreenTextCharacters) {
            logPrintf("A text of %lu bytes is cut at %d characters: \"%.40s...\"\n",
                      static_cast<unsigned long>(text.size()), kMaxScreenTextCharacters, text.c_str());
            // The cut falls on a character's first byte, so none is split.
            return text.substr(0, at);
        }
    }
    return text;
}

}  // namespace Engine::Utils
