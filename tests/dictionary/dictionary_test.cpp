/*
 * Checks how a Dictionary turns JSON text into keys and texts, and what it keeps when the input is
 * broken, repeats a key or is loaded a second time. FromText loads a string under one fixed file
 * name; the failure tests capture stderr around that call and look for the name in the log.
 */
#include "src/engine/dictionary.h"

#include <gtest/gtest.h>

#include <string>

namespace {

Dictionary FromText(const std::string& json) {
    Dictionary dictionary;
    dictionary.LoadFromMemory(json.data(), json.size(), "res/languages/test.json");
    return dictionary;
}

TEST(Dictionary, MapsKeysToTexts) {
    const Dictionary dictionary =
        FromText(R"({"MENU": "Men\u00fc", "menu": "lower", "EMPTY": "", "A\u0000B": "nul"})");
    ASSERT_EQ(dictionary.GetSize(), 4u);
    EXPECT_EQ(*dictionary.Find("MENU"), "Men\xC3\xBC");
    EXPECT_EQ(*dictionary.Find("menu"), "lower");  // keys are case-sensitive
    EXPECT_EQ(*dictionary.Find("EMPTY"), "");
    // The length 3 is given because a plain literal would end at the nul and look up "A" instead.
    EXPECT_EQ(*dictionary.Find(std::string("A\0B", 3)), "nul");
    EXPECT_EQ(dictionary.Find("Menu"), nullptr);
}

TEST(Dictionary, ADocumentThatDoesNotParseLeavesItEmptyWithALogLine) {
    // The last case holds a complete member before the error, yet the size must be 0: nothing read
    // before a failure is kept.
    const char* cases[] = {"{\"A\": \"x\",", "",         "not json",
                           "[\"A\", \"x\"]", "\"text\"", "{\"A\": \"x\"} trailing"};
    for (const char* json : cases) {
        testing::internal::CaptureStderr();
        const Dictionary dictionary = FromText(json);
        const std::string log = testing::internal::GetCapturedStderr();
        EXPECT_EQ(dictionary.GetSize(), 0u) << json;
        EXPECT_NE(log.find("res/languages/test.json"), std::string::npos) << json;
    }
}

TEST(Dictionary, ReadsDeepNestingWithoutRecursion) {
    // A reader that called itself once per bracket would go 200000 calls deep and could exhaust
    // the stack. The root is an array, so the dictionary stays empty.
    const std::string deep = std::string(200000, '[') + std::string(200000, ']');
    EXPECT_EQ(FromText(deep).GetSize(), 0u);
}

TEST(Dictionary, ReloadingReplacesTheTexts) {
    Dictionary dictionary = FromText(R"({"A": "1"})");
    // 10 is the byte count of {"B": "2"}, without the closing nul.
    dictionary.LoadFromMemory("{\"B\": \"2\"}", 10, "second.json");
    EXPECT_EQ(dictionary.Find("A"), nullptr);
    EXPECT_EQ(*dictionary.Find("B"), "2");
}

TEST(Dictionary, AValueThatIsNoTextOrAKeyGivenTwiceIsLeftOutWithALogLine) {
    struct Case {
        const char* json;
        const char* kept;  // the text of A
        size_t size;
        const char* logged;
    };
    // The nested "C" does not become a key of its own. In the last case the first A wins: "x"
    // stays, and A and B make the size 2.
    const Case cases[] = {
        {R"({"A": "x", "B": 1})", "x", 1, "the value of B is no text"},
        {R"({"A": "x", "B": {"C": "y"}, "D": null})", "x", 1, "the value of D is no text"},
        {R"({"A": "x", "B": "y", "A": "z"})", "x", 2, "A is given twice"},
    };
    for (const Case& c : cases) {
        testing::internal::CaptureStderr();
        const Dictionary dictionary = FromText(c.json);
        const std::string log = testing::internal::GetCapturedStderr();
        EXPECT_EQ(dictionary.GetSize(), c.size) << c.json;
        ASSERT_NE(dictionary.Find("A"), nullptr) << c.json;
        EXPECT_EQ(*dictionary.Find("A"), c.kept) << c.json;
        EXPECT_NE(log.find("res/languages/test.json"), std::string::npos) << c.json;
        EXPECT_NE(log.find(c.logged), std::string::npos) << c.json << log;
    }
}

}  // namespace
