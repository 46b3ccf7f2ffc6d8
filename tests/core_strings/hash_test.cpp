/*
 * Checks murmurHash2 against fixed values for several lengths and seeds, then pathHash, which must
 * give the same number for a path however its case, slashes and split into two parts vary.
 */
#include "engine/core/str/hash.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// Reference values from reference_values.py beside this file, a transcription of MurmurHash2
// in Python run once.
TEST(MurmurHash2, ReferenceValues) {
    struct Case {
        const char* bytes;
        size_t length;
        uint32_t seed;
        uint32_t expected;
    };
    // The hash takes four bytes at a time and then a tail of one to three, so lengths 1 to 5 cover
    // tails alone, one full block, and a block with a tail.
    const Case cases[] = {
        {"", 0, 0, 0x00000000},
        {"a", 1, 12345, 0xdd6eaa72},
        {"ab", 2, 12345, 0x46c7e4f2},
        {"abc", 3, 12345, 0xe64e1d8a},
        {"abcd", 4, 12345, 0x2d36c2a6},
        {"hello world", 11, 0, 0x44a81419},
        {"\xff\x80\x01\x7f\xfe", 5, 7, 0x91a21be7},
    };
    for (const Case& c : cases) EXPECT_EQ(murmurHash2(c.bytes, c.length, c.seed), c.expected) << c.bytes;
}

TEST(PathHash, NormalisesCaseAndSeparators) {
    EXPECT_EQ(pathHash("", ""), 0u);
    EXPECT_EQ(pathHash(nullptr, nullptr), 0u);
    EXPECT_EQ(pathHash("res\\", "a.png"), 0x067b1e60u);
    EXPECT_EQ(pathHash("Res/", "A.PNG"), 0x067b1e60u);
    EXPECT_EQ(pathHash("", "res\\a.png"), 0x067b1e60u);
    EXPECT_EQ(pathHash(nullptr, "Res/A.png"), 0x067b1e60u);
    EXPECT_EQ(pathHash("res/textures/", "Hero.png"), 0x6042076au);
    // No separator is inserted between the parts.
    EXPECT_NE(pathHash("res", "a.png"), pathHash("res\\", "a.png"));
}

}  // namespace
