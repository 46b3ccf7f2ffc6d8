#!/usr/bin/env python3
"""Prints the MurmurHash2 reference values that hash_test.cpp checks (run once by hand)."""


def murmur2(data: bytes, seed: int) -> int:
    m, mask = 0x5BD1E995, 0xFFFFFFFF
    h = (seed ^ len(data)) & mask
    blocks = len(data) // 4
    for i in range(blocks):
        k = int.from_bytes(data[4 * i:4 * i + 4], "little")
        k = (k * m) & mask
        k ^= k >> 24
        k = (k * m) & mask
        h = (h * m) & mask
        h ^= k
    rest = data[4 * blocks:]
    if len(rest) >= 3:
        h ^= rest[2] << 16
    if len(rest) >= 2:
        h ^= rest[1] << 8
    if len(rest) >= 1:
        h ^= rest[0]
        h = (h * m) & mask
    h ^= h >> 13
    h = (h * m) & mask
    h ^= h >> 15
    return h


CASES = [(b"", 0), (b"a", 12345), (b"ab", 12345), (b"abc", 12345), (b"abcd", 12345),
         (b"hello world", 0), (b"\xff\x80\x01\x7f\xfe", 7),
         (b"res\\a.png", 12345), (b"res\\textures\\hero.png", 12345)]

for data, seed in CASES:
    print(f"{data!r} seed {seed}: {murmur2(data, seed):#010x}")
