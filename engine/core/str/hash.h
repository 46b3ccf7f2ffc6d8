#pragma once
// The hash that names textures and sprites by their files.
#include <cstddef>
#include <cstdint>

// 32-bit MurmurHash2 (multiplier 0x5BD1E995, shift 24).
uint32_t murmurHash2(const void* data, size_t length, uint32_t seed);

// MurmurHash2 with the seed 12345 of folder + name (a null part counts as empty) lower-cased in
// ASCII with every '/' turned into '\', so "Res/A.png" and "res\a.png" name the same file.
// 0 when the text is empty.
uint32_t pathHash(const char* folder, const char* name);
