// The level loading screen on real level screens: one load step per update while the bar fills
// from its left edge, the title and hint of the level's name, one fade-out and one switch to the
// level screen (held back while the window is inactive), and a refused level dropped for the
// map at the next update, as is a map point whose level file is missing.
#include "src/shell/level_loading_screen.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>

#include "engine/app/ui/ui_entry.h"
#include "engine/app/ui/ui_wnd.h"
#include "engine/core/fs/file_api.h"
#include "engine/media/render/renderer.h"
#include "src/engine/button.h"
#include "src/engine/distortion_mesh.h"
#include "src/engine/localize.h"
#include "src/engine/prefab/actor_loader.h"
#include "src/engine/rich_text.h"
#include "src/level/game_screen.h"
#include "src/shell/game_context.h"
#include "src/shell/level_files.h"
#include "src/shell/level_start_screen.h"
#include "src/shell/map_screen.h"
#include "tests/level/level_files.h"
#include "tests/render/recording_device.h"
#include "tests/support/headless.h"

namespace {

class LevelLoading : public ::testing::Test {
protected:
    void SetUp() override {
        test::AttachRecordingDevice();
        AppActive = true;
        RootWindow = new UIWnd;
        uiActiveWindow = RootWindow;
    }
    void TearDown() override {
        delete RootWindow;
        RootWindow = nullptr;
        uiActiveWindow = nullptr;
        AppActive = true;
        Engine::Utils::ClearActorCache();
        grDone(false);
    }
    // Installs the loading screen of a level of that many stones (beside its camp).
    LevelLoadingScreen* Open(int stones, const std::string& name = "level1_06.json") {
        std::vector<test::Placeholder> objects = {test::CampAt(32, 32)};
        for (int i = 0; i < stones; ++i)
            objects.push_back({"Stone_" + std::to_string(i), "Stone.json>0", 320 + 64 * i, 320});
        const std::string path = folder_.Write(name, test::LevelDocument("", objects)).string();
        return Install(path);
    }
    static LevelLoadingScreen* Install(const std::string& path) {
        auto* screen = new LevelLoadingScreen(path);
        Engine::Window::SetScreen(screen, false);
        return screen;
    }
    static UIWnd* Current() { return RootWindow->GetActiveChild(); }
    static void Update() { RootWindow->Update(16); }
    static Engine::DistortionMesh& Bar(LevelLoadingScreen& screen) {
        auto* mesh = static_cast<Engine::DistortionMesh*>(screen.GetRoot()->FindChildIf(
            [](Engine::Actor* actor) {
                return mflect::object_cast(actor, mflect::type_info::find_type_info("DistortionMesh")) !=
                       nullptr;
            },
            true));
        EXPECT_NE(mesh, nullptr);
        return *mesh;
    }
    // The bar's fraction by its right vertices, which must agree in x and u.
    static float Shown(LevelLoadingScreen& screen) {
        Engine::DistortionMesh& bar = Bar(screen);
        const float width = bar.GetSize().x;
        for (int row = 0; row < 2; ++row) {
            const Engine::DistortionMesh::VertexRef vertex = bar.GetVertex(1, row);
            EXPECT_FLOAT_EQ(vertex.position->x, width * vertex.texCoord->x);
        }
        return bar.GetVertex(1, 0).texCoord->x;
    }

    test::TempFolder folder_;
};

TEST_F(LevelLoading, EachUpdateRunsOneStepAndTheBarShowsTheStepsDone) {
    LevelLoadingScreen* screen = Open(2);
    const int steps = 2 * 3 + 1;  // two stones and the camp
    EXPECT_FLOAT_EQ(Shown(*screen), 0.0f);
    EXPECT_EQ(Bar(*screen).GetSize().x, 512.0f);
    for (int k = 1; k <= steps; ++k) {
        Update();
        EXPECT_FLOAT_EQ(Shown(*screen), static_cast<float>(k - 1) / steps) << "update " << k;
    }
    bool briefing = false;
    GameScreen::current_->ForEachChildWindow([&](Engine::Window* child) {
        briefing = briefing || dynamic_cast<LevelStartScreen*>(child) != nullptr;
        return true;
    });
    EXPECT_TRUE(briefing) << "the level started: its briefing is open";
    Update();
    EXPECT_FLOAT_EQ(Shown(*screen), 1.0f);
    // One fade of 0.5 s, then one switch, however many updates fall into it.
    for (int i = 0; i < 40 && Current() == screen; ++i) Update();
    EXPECT_NE(Current(), screen);
    EXPECT_EQ(Current(), GameScreen::current_);
    Update();
    EXPECT_EQ(Current(), GameScreen::current_);
}

TEST_F(LevelLoading, AfterTheLoadAnInactiveWindowKeepsTheFullBarUntilItIsActiveAgain) {
    LevelLoadingScreen* screen = Open(0);
    Update();  // the one step: the level starts
    AppActive = false;
    for (int i = 0; i < 60; ++i) Update();
    EXPECT_EQ(Current(), screen);
    EXPECT_FLOAT_EQ(Shown(*screen), 1.0f);
    AppActive = true;
    for (int i = 0; i < 40 && Current() == screen; ++i) Update();
    EXPECT_EQ(Current(), GameScreen::current_);
}

// The title stands centred across the screen, whatever the width of its words.
TEST_F(LevelLoading, TheTitleStandsCentred) {
    LevelLoadingScreen* screen = Open(0, "level1_01.json");
    ASSERT_TRUE(grBeginFrame());
    RootWindow->Render();
    grEndFrame();
    const auto* text = static_cast<Engine::TextActor*>(
        screen->GetButton("TitleText")
            ->FindChildIf(
                [](Engine::Actor* actor) {
                    return mflect::object_cast(actor, Engine::TextActor::StaticTypeInfo()) != nullptr;
                },
                true));
    ASSERT_NE(text, nullptr);
    EXPECT_NEAR(text->GetRenderState().Position.x + text->Size.x / 2.0f, 1024.0f / 2.0f, 2.0f);
}

TEST_F(LevelLoading, TheTitleAndTheHintComeFromTheLevelsName) {
    LevelLoadingScreen* screen = Open(0, "level1_01.json");
    Engine::Button* title = screen->GetButton("TitleText");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->GetText(), Localize("LEVEL") + " 1");
    const Engine::Actor* hint = screen->FindObject("HintObject");
    const auto* text = static_cast<Engine::RichText*>(hint->FindChildIf(
        [](Engine::Actor* actor) {
            return mflect::object_cast(actor, mflect::type_info::find_type_info("RichText")) != nullptr;
        },
        true));
    ASSERT_NE(text, nullptr);
    std::string words;
    for (const Engine::TextActor* part : text->GetTextParts()) words += part->GetDisplayText();
    EXPECT_EQ(words.substr(0, 5), Localize("HINT_1_01_1").substr(0, 5));
    EXPECT_NE(Localize("HINT_1_01_1"), "HINT_1_01_1");

    struct Case {
        const char* path;
        int index;
        const char* hint;
    };
    for (const Case& c : {Case{"res/json/Levels_hard/level4_10.json", 39, "HINT_4_10_1"},
                          Case{"res/json/Levels/level2_05.json", 14, "HINT_2_05_1"}}) {
        EXPECT_EQ(GameScreen::LevelNumberOf(c.path), c.index) << c.path;
        EXPECT_EQ(LevelLoadingScreen::HintKeyOf(c.path), c.hint) << c.path;
    }
}

TEST_F(LevelLoading, ARefusedLevelLeavesNoLevelScreenAndGoesBackToTheMapOnce) {
    // Without a camp the level check refuses the file before its grid is built.
    const std::string refused = folder_.Write("level1_07.json", test::LevelDocument("", {})).string();
    // A template that is no ".json" file is refused in the steps.
    const std::string late =
        folder_
            .Write("level1_08.json",
                   test::LevelDocument("", {test::CampAt(32, 32), {"Odd", "Stone.txt>0", 320, 320}}))
            .string();
    // The first point of the map past the sample data's levels has no file.
    const std::string missing = LevelFilePath(Game::EGameMode::NORMAL, 5);
    ASSERT_FALSE(fileExists(missing.c_str())) << missing;
    for (const std::string& path : {refused, late, missing}) {
        SCOPED_TRACE(path);
        LevelLoadingScreen* screen = Install(path);
        for (int i = 0; i < 20 && Current() == screen; ++i) Update();
        ASSERT_NE(Current(), screen);
        EXPECT_NE(dynamic_cast<MapScreen*>(Current()), nullptr);
        EXPECT_EQ(GameScreen::current_, nullptr);
    }
}

TEST_F(LevelLoading, ABrokenWorkersTemplateRefusesTheLevelWithItsBoxAndGoesBackToTheMap) {
    const std::string workers = "res/json/levels/templates/workman.json";
    const std::string kept = test::ReadFile(workers);
    ASSERT_FALSE(kept.empty());
    std::ofstream(workers) << "{\"@type\": \"Workman\", ";
    Engine::Utils::ClearActorCache();
    testing::internal::CaptureStderr();
    LevelLoadingScreen* screen = Open(1);
    for (int i = 0; i < 20 && Current() == screen; ++i) Update();
    const std::string log = testing::internal::GetCapturedStderr();
    std::ofstream(workers) << kept;
    EXPECT_NE(dynamic_cast<MapScreen*>(Current()), nullptr);
    EXPECT_EQ(GameScreen::current_, nullptr);
    EXPECT_NE(log.find("[message box] Level file:"), std::string::npos) << log;
    EXPECT_NE(log.find("Levels/templates/Workman.json"), std::string::npos) << log;
}

TEST_F(LevelLoading, AWindowClosedMidLoadTakesTheUnfinishedLevelScreenWithIt) {
    Open(2);
    Update();
    Update();
    ASSERT_NE(GameScreen::current_, nullptr);
    delete RootWindow;
    RootWindow = new UIWnd;
    uiActiveWindow = RootWindow;
    EXPECT_EQ(GameScreen::current_, nullptr);
}

TEST(LevelLoadingDeathTest, APathWithoutALevelIndexEndsTheProgramNamingIt) {
    EXPECT_DEATH(LevelLoadingScreen("res/json/Levels/intro.json"), "res/json/Levels/intro.json");
}

}  // namespace
