// Every text key that the sample data and the code name has its words in each language of
// res/languages.xml, read as the game reads them: the level files' task lines and the hint
// each level's loading screen shows (a key without words shows itself), the titles of the map
// objects a player points at, the layouts' texts and captions, and the keys the code hands to
// Localize and to the tooltips as they stand.
#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <sstream>
#include <string>

#include "src/engine/localize.h"
#include "src/shell/level_loading_screen.h"
#include "src/shell/profile.h"

namespace {

namespace fs = std::filesystem;

// Key -> the first file that names it.
using Keys = std::map<std::string, std::string>;

std::string Read(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

rapidjson::Document Parsed(const fs::path& path) {
    rapidjson::Document document;
    document.Parse(Read(path).c_str());
    EXPECT_FALSE(document.HasParseError()) << path;
    return document;
}

// A layout text that is a key rather than words: capitals, digits and underscores.
bool IsKey(const std::string& text) {
    if (text.find('_') == std::string::npos) return false;
    for (char c : text)
        if (!std::isupper(static_cast<unsigned char>(c)) && !std::isdigit(static_cast<unsigned char>(c)) &&
            c != '_')
            return false;
    return true;
}

// Every object member of the document, depth first.
void ForEachObject(const rapidjson::Value& value, const std::function<void(const rapidjson::Value&)>& visit) {
    if (value.IsObject()) {
        visit(value);
        for (const auto& member : value.GetObject()) ForEachObject(member.value, visit);
    } else if (value.IsArray()) {
        for (const auto& item : value.GetArray()) ForEachObject(item, visit);
    }
}

std::string StringMember(const rapidjson::Value& object, const char* name) {
    const auto member = object.FindMember(name);
    return member != object.MemberEnd() && member->value.IsString() ? member->value.GetString() : "";
}

void AddLevelKeys(Keys& keys) {
    size_t levels = 0;
    for (const auto& folder : fs::directory_iterator("res/json")) {
        if (!folder.is_directory() || !folder.path().filename().string().starts_with("levels")) continue;
        for (const auto& file : fs::directory_iterator(folder.path())) {
            const std::string name = file.path().filename().string();
            if (!name.starts_with("level") || file.path().extension() != ".json") continue;
            ++levels;
            const std::string where = file.path().string();
            keys.emplace(LevelLoadingScreen::HintKeyOf(where), where);
            const rapidjson::Document level = Parsed(file.path());
            const auto& tasks = level["LevelSettings"]["Tasks"];
            for (const auto& task : tasks.GetArray()) keys.emplace(task["Text"].GetString(), where);
        }
    }
    EXPECT_GE(levels, 10u);
}

// The titles of the objects' tooltips: the captions of every template that is hovered.
void AddCaptionKeys(Keys& keys) {
    for (const auto& file : fs::directory_iterator("res/json/levels/templates")) {
        const rapidjson::Document templates = Parsed(file.path());
        ForEachObject(templates, [&](const rapidjson::Value& object) {
            const std::string caption = StringMember(object, "Caption");
            if (!caption.empty() && StringMember(object, "Hoverable") != "false")
                keys.emplace(caption, file.path().string());
        });
    }
}

void AddLayoutKeys(Keys& keys) {
    for (const auto& file : fs::recursive_directory_iterator("res/json/interface")) {
        if (file.path().extension() != ".json") continue;
        const rapidjson::Document layout = Parsed(file.path());
        ForEachObject(layout, [&](const rapidjson::Value& object) {
            for (const char* name : {"Text", "Caption"})
                if (const std::string text = StringMember(object, name); IsKey(text))
                    keys.emplace(text, file.path().string());
        });
    }
}

// The whole keys written in the code: Localize("KEY"), LocalizeExisting("KEY") and the
// tooltips' AddKey(tooltip, "KEY") and AddKeyRow(tooltip, "KEY").
void AddCodeKeys(Keys& keys) {
    const std::regex call(
        R"re(\b(?:Localize|LocalizeExisting)\("([^"]+)"\)|\bAddKey(?:Row)?\(\w+, "([^"]+)"\))re");
    for (const auto& file : fs::recursive_directory_iterator(fs::path(WAYFORGE_SOURCE_DIR) / "src")) {
        if (file.path().extension() != ".cpp" && file.path().extension() != ".h") continue;
        const std::string text = Read(file.path());
        for (auto match = std::sregex_iterator(text.begin(), text.end(), call);
             match != std::sregex_iterator(); ++match)
            keys.emplace((*match)[1].matched ? (*match)[1].str() : (*match)[2].str(), file.path().string());
    }
}

TEST(TextKeys, EveryKeyTheDataAndTheCodeNameHasWordsInEveryLanguage) {
    Keys keys;
    AddLevelKeys(keys);
    AddCaptionKeys(keys);
    AddLayoutKeys(keys);
    AddCodeKeys(keys);
    EXPECT_GT(keys.size(), 150u);
    keys.erase("");
    // English, German and French.
    ASSERT_EQ(GetLanguageCount(), 3);
    for (int language = 0; language < GetLanguageCount(); ++language) {
        GetCurrentProfile()->lang = language;
        for (const auto& [key, where] : keys)
            EXPECT_NE(LocalizeExisting(key), "")
                << key << " (" << where << ") has no words in " << GetLanguageFile(language);
    }
    GetCurrentProfile()->lang = 0;
}

}  // namespace
