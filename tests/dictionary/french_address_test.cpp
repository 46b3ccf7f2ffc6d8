// The French texts address the player in one form, "vous", as the task lines, the tooltips and
// the boxes do: no text of the French dictionary says "tu", "ton", "tes" and the like, nor tells
// the player to click or to clear in the "tu" form.
#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <fstream>
#include <regex>
#include <sstream>
#include <string>

namespace {

TEST(FrenchAddress, NoFrenchTextSpeaksToThePlayerAsTu) {
    std::ifstream file("res/languages/fr.json", std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    rapidjson::Document dictionary;
    dictionary.Parse(text.str().c_str());
    ASSERT_TRUE(dictionary.IsObject());
    // The pronouns and possessives of "tu", and the "tu" imperatives of the game's own orders,
    // with a pronoun after them or not ("Clique", "Dégage-la"); "vous" forms end in "ez". Words
    // are bounded by blanks and punctuation: the regex knows no letters beyond ASCII.
    const std::regex tu(R"((^|[\s(])([Tt]u|[Tt]e|[Tt]oi|[Tt]on|[Tt]a|[Tt]es)([\s,.!?:;)]|$)|(^|[\s(])[Tt]'|)"
                        R"((^|[\s(])([Cc]lique|[Dd]égage|[Aa]bats|[Aa]ppuie)([\s,.!?:;-]|$)|)"
                        R"(\w+e-(la|le|les|moi)\b)");
    int checked = 0;
    for (const auto& entry : dictionary.GetObject()) {
        if (!entry.value.IsString()) continue;
        const std::string words = entry.value.GetString();
        EXPECT_FALSE(std::regex_search(words, tu)) << entry.name.GetString() << ": " << words;
        ++checked;
    }
    EXPECT_GT(checked, 200);
}

}  // namespace
