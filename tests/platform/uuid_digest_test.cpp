/*
 * Checks the text form and uniqueness of generated UUIDs, and the MD5 and SHA-256 hex digests of
 * short strings and a file.
 */
#include <gtest/gtest.h>

#include <regex>
#include <set>

#include "engine/platform/crypto/digest.h"
#include "engine/platform/system/uuid.h"
#include "tests/support/headless.h"

TEST(Uuid, IsRandomVersionFourInTheUsualForm) {
    std::set<std::string> seen;
    // The fixed 4 is the version digit; the variant bits limit the first digit of the fourth group
    // to 8, 9, a or b.
    const std::regex form("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}");
    for (int i = 0; i < 100; ++i) {
        const auto uuid = platform::NewUuid();
        ASSERT_TRUE(uuid.has_value());
        const std::string text = platform::UuidToString(*uuid);
        EXPECT_TRUE(std::regex_match(text, form)) << text;
        seen.insert(text);
    }
    EXPECT_EQ(seen.size(), 100u);
}

TEST(Uuid, WritesTheBytesInOrder) {
    // Ascending byte values make a swapped group visible, such as a little-endian first field.
    const platform::Uuid uuid = {0x00, 0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77,
                                 0x88, 0x99, 0xaa, 0xbb, 0xcc, 0xdd, 0xee, 0xff};
    EXPECT_EQ(platform::UuidToString(uuid), "00112233-4455-6677-8899-aabbccddeeff");
}

TEST(Digest, MatchesTheReferenceValues) {
    EXPECT_EQ(platform::Md5Hex(""), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(platform::Md5Hex("abc"), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(platform::Sha256Hex("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    test::TempFolder folder;
    const auto file = folder.Write("abc.txt", "abc");
    EXPECT_EQ(platform::Sha256HexOfFile(file.string()), platform::Sha256Hex("abc"));
    // An unreadable file gives an empty string, which can't be mistaken for a digest: even empty
    // input has 64 digits.
    EXPECT_EQ(platform::Sha256HexOfFile((folder.Path() / "missing").string()), "");
}
