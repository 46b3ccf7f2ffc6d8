/*
 * Mixes the input four bytes at a time, folds in the remaining one to three, then scrambles the
 * result; pathHash normalises a path before hashing it.
 */
#include "engine/core/str/hash.h"

#include <string>

#include "engine/core/str/text.h"

uint32_t murmurHash2(const void* data, size_t length, uint32_t seed) {
    constexpr uint32_t m = 0x5BD1E995;
    constexpr int r = 24;
    const auto* bytes = static_cast<const unsigned char*>(data);
    uint32_t h = seed ^ static_cast<uint32_t>(length);
    for (; length >= 4; bytes += 4, length -= 4) {
        // Assembling the word byte by byte gives the same hash on any byte order and needs no
        // alignment. The cast keeps a high fourth byte out of the sign bit of int.
        uint32_t k = bytes[0] | bytes[1] << 8 | bytes[2] << 16 | static_cast<uint32_t>(bytes[3]) << 24;
        k *= m;
        k ^= k >> r;
        k *= m;
        h *= m;
        h ^= k;
    }
    // Seven bytes leave three here, and the cases fall through to take them all; with none left, h
    // passes unchanged.
    switch (length) {
        case 3:
            h ^= static_cast<uint32_t>(bytes[2]) << 16;
            [[fallthrough]];
        case 2:
            h ^= static_cast<uint32_t>(bytes[1]) << 8;
            [[fallthrough]];
        case 1:
            h ^= bytes[0];
            h *= m;
    }
    h ^= h >> 13;
    h *= m;
    h ^= h >> 15;
    return h;
}

// No separator is put between the parts, so the folder must bring its own: "res" and "a.png" hash
// as "resa.png".
uint32_t pathHash(const char* folder, const char* name) {
    const std::string text = strTransform(std::string(folder ? folder : "") + (name ? name : ""),
                                          kStrLowerCase | kStrToBackslashes);
    if (text.empty()) return 0;
    return murmurHash2(text.data(), text.size(), 12345);
}
