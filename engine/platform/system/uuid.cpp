/*
 * Fills 16 bytes from getrandom, sets the version and variant bits in them, and writes such bytes
 * as text.
 */
#include "engine/platform/system/uuid.h"

#include <sys/random.h>

#include <cerrno>

namespace platform {

std::optional<Uuid> NewUuid() {
    Uuid uuid{};
    size_t filled = 0;
    // getrandom may be interrupted or give fewer bytes than asked, so the loop goes on from
    // filled.
    while (filled < uuid.size()) {
        const ssize_t got = getrandom(uuid.data() + filled, uuid.size() - filled, 0);
        if (got < 0) {
            if (errno == EINTR) continue;
            return std::nullopt;
        }
        filled += static_cast<size_t>(got);
    }
    // The low four bits stay random: 0xAB becomes 0x4B.
    uuid[6] = static_cast<uint8_t>((uuid[6] & 0x0F) | 0x40);  // version 4: random
    uuid[8] = static_cast<uint8_t>((uuid[8] & 0x3F) | 0x80);  // the RFC 4122 variant
    return uuid;
}

std::string UuidToString(const Uuid& uuid) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string text;
    text.reserve(36);
    for (size_t i = 0; i < uuid.size(); ++i) {
        // Four dashes and 32 digits make up the 36 characters reserved.
        if (i == 4 || i == 6 || i == 8 || i == 10) text += '-';
        text += kDigits[uuid[i] >> 4];
        text += kDigits[uuid[i] & 0x0F];
    }
    return text;
}

}  // namespace platform
