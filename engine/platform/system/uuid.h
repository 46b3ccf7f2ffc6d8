#pragma once
// Random (version 4) UUIDs, as the system's UUID service makes them.
#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace platform {

using Uuid = std::array<uint8_t, 16>;

// 16 bytes from the kernel's random source with the version and variant bits set;
// nothing when the source fails.
std::optional<Uuid> NewUuid();
// "xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx" in lower-case hexadecimal, the bytes in order.
std::string UuidToString(const Uuid& uuid);

}  // namespace platform
