/*
 * Keeps a sliding window of typed characters and compares its tail with a word.
 */
#include "engine/core/log/typed_chars.h"

#include <cstring>

#include "engine/core/str/bounded.h"

namespace {
constexpr size_t kHistoryLength = 31;
char gHistory[kHistoryLength + 1];  // the newest character last; always terminated
}  // namespace

void appPushTypedChar(int character) {
    // Bytes 1-30 move to 0-29; byte 31 is not written, so its initial zero keeps ending the text.
    std::memmove(gHistory, gHistory + 1, kHistoryLength - 1);
    gHistory[kHistoryLength - 1] = static_cast<char>(character & 0xFF);
}

bool appIsWordTyped(const char* word) {
    if (!word || !*word) return false;
    const size_t length = std::strlen(word);
    if (length > kHistoryLength) return false;
    // A three-letter word is compared from index 28, so it must be the very end of the history.
    return strCompareNoCase(gHistory + kHistoryLength - length, word) == 0;
}
