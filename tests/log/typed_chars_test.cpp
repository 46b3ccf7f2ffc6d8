#include "engine/core/log/typed_chars.h"

#include <gtest/gtest.h>

#include <string>

namespace {

void Type(const std::string& text) {
    for (char c : text) appPushTypedChar(static_cast<unsigned char>(c));
}

TEST(TypedChars, WordsMatchAtTheEndIgnoringCase) {
    Type("xxGRDBGout");
    EXPECT_TRUE(appIsWordTyped("grdbgout"));
    EXPECT_TRUE(appIsWordTyped("GrDbgOut"));
    EXPECT_TRUE(appIsWordTyped("grdbgout"));  // a match leaves the history as it was
    EXPECT_FALSE(appIsWordTyped("snddbgout"));
    EXPECT_FALSE(appIsWordTyped(nullptr));
    EXPECT_FALSE(appIsWordTyped(""));
    EXPECT_FALSE(appIsWordTyped(std::string(32, 't').c_str()));

    Type("s");
    EXPECT_FALSE(appIsWordTyped("grdbgout"));  // moved away from the end
}

TEST(TypedChars, KeepsTheLast31Characters) {
    const std::string word(31, 'q');
    Type("w" + word);
    EXPECT_TRUE(appIsWordTyped(word.c_str()));
    EXPECT_FALSE(appIsWordTyped(("w" + word.substr(1)).c_str()));
    appPushTypedChar(0x100 + 'z');  // only the low 8 bits are kept
    EXPECT_TRUE(appIsWordTyped("qz"));
}

}  // namespace
