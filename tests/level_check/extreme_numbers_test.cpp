// A good level with one stock, price, yield, storage limit or time at the int range's ends and
// beyond: the check's verdict, and the load and half a minute of play of each level it accepts.
#include <gtest/gtest.h>
#include <rapidjson/document.h>
#include <rapidjson/prettywriter.h>
#include <rapidjson/stringbuffer.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <tuple>
#include <vector>

#include "src/level/check/level_check.h"
#include "src/shell/profile.h"
#include "tests/log/log_support.h"
#include "tests/support/level_harness.h"

namespace {

constexpr const char* kGoodLevel = WAYFORGE_FIXTURES_DIR "/levels/bad/stock_at_limit.json";
constexpr const char* kCampTemplate = "res/json/levels/templates/camp.json";
// The level number comes from the file name.
constexpr const char* kLevelFile = "level1_02.json";
constexpr int kHalfMinute = 30 * 1000 / 16;

rapidjson::Document Parsed(const std::string& text) {
    rapidjson::Document document;
    document.Parse(text.c_str());
    return document;
}

void Write(const rapidjson::Document& document, const std::string& path) {
    rapidjson::StringBuffer buffer;
    rapidjson::PrettyWriter<rapidjson::StringBuffer> writer(buffer);
    document.Accept(writer);
    std::ofstream(path, std::ios::binary | std::ios::trunc) << buffer.GetString();
}

// The first object of the tree, depth first, whose "Name" is name; the root for "".
rapidjson::Value* Named(rapidjson::Value& value, const std::string& name) {
    if (value.IsObject()) {
        const auto found = value.FindMember("Name");
        if (name.empty() ||
            (found != value.MemberEnd() && found->value.IsString() && name == found->value.GetString()))
            return &value;
        for (auto& member : value.GetObject())
            if (rapidjson::Value* inner = Named(member.value, name)) return inner;
    } else if (value.IsArray()) {
        for (auto& element : value.GetArray())
            if (rapidjson::Value* inner = Named(element, name)) return inner;
    }
    return nullptr;
}

// Sets the member at keys below the named object, making the objects on the way; the value is
// a text, or with number the JSON number written as the text is.
void Set(rapidjson::Document& document, const std::string& named, const std::vector<const char*>& keys,
         const std::string& value, bool number) {
    rapidjson::Value* at = Named(document, named);
    ASSERT_NE(at, nullptr) << named;
    auto& allocator = document.GetAllocator();
    for (size_t i = 0; i < keys.size(); ++i) {
        auto found = at->FindMember(keys[i]);
        if (found == at->MemberEnd()) {
            at->AddMember(rapidjson::Value(keys[i], allocator), rapidjson::Value(rapidjson::kObjectType),
                          allocator);
            found = at->FindMember(keys[i]);
        }
        at = &found->value;
    }
    if (number)
        at->CopyFrom(Parsed(value), allocator);
    else
        at->SetString(value.c_str(), allocator);
}

bool AnyHolds(const std::vector<std::string>& texts, const std::string& part) {
    return std::any_of(texts.begin(), texts.end(),
                       [&](const std::string& text) { return text.find(part) != std::string::npos; });
}

class ExtremeNumbers : public testing::Test {
protected:
    void SetUp() override {
        *GetCurrentProfile() = Profile{};
        keptCamp_ = test::ReadFile(kCampTemplate);
    }
    void TearDown() override {
        std::ofstream(kCampTemplate, std::ios::binary | std::ios::trunc) << keptCamp_;
        std::filesystem::remove(kLevelFile);
        Engine::Utils::ClearActorCache();
        *GetCurrentProfile() = Profile{};
    }
    std::string keptCamp_;
};

struct Field {
    const char* what;
    // The camp's template instead of the level.
    bool inCamp;
    const char* named;
    std::vector<const char*> keys;
    bool time;
};

const Field kFields[] = {
    {"stock", false, "", {"LevelSettings", "Resources", "Food"}, false},
    {"price", false, "Camp_1", {"Requires", "Food"}, false},
    {"yield", false, "Tree_1", {"Produces", "Wood"}, false},
    {"limit", true, "Limit", {"Resources", "Food"}, false},
    {"green_time", false, "", {"LevelSettings", "TimeGreenSec"}, true},
    {"red_time", false, "", {"LevelSettings", "TimeRedSec"}, true},
};

struct Verdict {
    const char* value;
    // "" when the level is refused.
    const char* warning;
    const char* refusal;
    // Half a minute after the briefing: the level is over, lost on time, else still playing.
    bool lost;
};

const char* const kBeyond = "a count beyond 1000000000 either way is more than the economy counts";
const char* const kLongest = "s, the longest the clock counts: the level is never lost on time";
// An int reads the text "1e39" as 1.
const Verdict kCounts[] = {{"-2147483648", "", kBeyond, false},
                           {"-2147483649", "", kBeyond, false},
                           {"2147483647", "", kBeyond, false},
                           {"1e39", "is no number: \"1e39\"", "", false}};
const Verdict kTimes[] = {{"-2147483648", "is no time of 0 or more", "", true},
                          {"-2147483649", "is no time of 0 or more", "", true},
                          {"2147483647", kLongest, "", false},
                          {"1e39", kLongest, "", false}};

// A field and a value, as a text and as a JSON number: one case each, so that they run side by side.
class ExtremeNumber : public ExtremeNumbers, public testing::WithParamInterface<std::tuple<int, int>> {};

TEST_P(ExtremeNumber, IsRefusedOrWarnedOfAndAnAcceptedLevelPlaysHalfAMinute) {
    const Field& field = kFields[std::get<0>(GetParam())];
    const Verdict& verdict = (field.time ? kTimes : kCounts)[std::get<1>(GetParam())];
    const rapidjson::Document good = Parsed(test::ReadFile(kGoodLevel));
    for (const bool number : {false, true}) {
        const std::string name =
            std::string(field.what) + " " + verdict.value + (number ? " as a number" : "");
        rapidjson::Document level, camp = Parsed(keptCamp_);
        level.CopyFrom(good, level.GetAllocator());
        Set(field.inCamp ? camp : level, field.named, field.keys, verdict.value, number);
        Write(level, kLevelFile);
        Write(camp, kCampTemplate);
        Engine::Utils::ClearActorCache();

        const Game::LevelCheckReport report = Game::CheckLevelFile(kLevelFile);
        // The reader takes no JSON number, whatever its value.
        const std::string refusal = number ? "is not a string, object or array" : verdict.refusal;
        if (!refusal.empty()) {
            EXPECT_TRUE(AnyHolds(report.refusals, refusal)) << name;
        } else {
            EXPECT_EQ(report.refusals, std::vector<std::string>{}) << name;
            EXPECT_TRUE(AnyHolds(report.warnings, verdict.warning)) << name;
        }
        test::LevelHarness play(kLevelFile);
        ASSERT_EQ(play.Screen() == nullptr, report.Refused()) << name;
        if (play.Screen() == nullptr) continue;
        play.CloseBriefing();
        play.Step(kHalfMinute);
        EXPECT_EQ(play.Screen()->state_, verdict.lost ? GameScreen::Over : GameScreen::Playing)
            << name << ": " << play.Describe();
        EXPECT_LE(std::abs(play.Screen()->timeRemaining_), 2 * Game::kLongestClockTime) << name;
    }
}

INSTANTIATE_TEST_SUITE_P(StocksPricesYieldsLimitsAndTimes, ExtremeNumber,
                         testing::Combine(testing::Range(0, static_cast<int>(std::size(kFields))),
                                          testing::Range(0, 4)),
                         [](const testing::TestParamInfo<std::tuple<int, int>>& info) {
                             // Both tables hold the same values in the same order.
                             std::string value = kCounts[std::get<1>(info.param)].value;
                             if (value[0] == '-') value = "minus" + value.substr(1);
                             return std::string(kFields[std::get<0>(info.param)].what) + "_" + value;
                         });

// Whatever the stock and the change, the stock stays within 0 and its limit.
TEST_F(ExtremeNumbers, TheStockTakesAnyChangeWithinItsLimits) {
    test::LevelHarness play(kGoodLevel);
    ASSERT_NE(play.Screen(), nullptr);
    const Game::GameResources limits = play.Screen()->GetStorageLimits();
    play.Screen()->AddResources({INT_MAX, INT_MAX, INT_MIN, INT_MAX, INT_MIN}, nullptr);
    EXPECT_EQ(play.Grid().LevelSettings.Resources,
              Game::GameResources(limits.Food, limits.Wood, 0, limits.Money, 0));
}

}  // namespace
