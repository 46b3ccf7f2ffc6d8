#pragma once
// The easy level with the player's hand on it: clicks and keys through the harness, with the
// pointer moved onto an object first, so the hover prepares what the click reads, the sounds
// played and the tooltip's texts.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/app/ui/ui_entry.h"
#include "src/engine/distortion_mesh.h"
#include "src/engine/localize.h"
#include "src/engine/text_actor.h"
#include "src/engine/utils/sound_effect.h"
#include "src/grid/workman.h"
#include "src/level/hud/hud.h"
#include "src/widgets/tooltip.h"
#include "tests/level/easy_level.h"
#include "tests/support/object_price.h"
#include "tests/support/tutorial_events.h"

namespace test {

class OrdersTest : public EasyLevelTest {
protected:
    static constexpr Deku2D::Vector2 kGround{500.0f, 700.0f};

    void SetUp() override {
        EasyLevelTest::SetUp();
        // The briefing is pressed away as a player does.
        harness->CloseBriefing();
        ASSERT_EQ(screen->GetChildWindowCount(), 2) << "the briefing is still open";
        harness->MoveTo(kGround);
        sounds.clear();
        Engine::Utils::SetSoundEffectHook([this](const std::string& name) { sounds.push_back(name); });
        screen->state_ = GameScreen::Playing;
        tutorialEvents.events.clear();
    }
    void TearDown() override {
        // Objects replaced at once are deleted by the next step, as in play.
        if (harness != nullptr) harness->Step();
        Engine::Utils::SetSoundEffectHook({});
        GameScreen::demolitionMode_ = false;
        EasyLevelTest::TearDown();
    }

    // The pointer over the object, as the player moves it from empty ground: the hover
    // prepares what the click reads; null leaves it over empty ground. Unreachable: the way on
    // foot is cut once the hover has looked for it (the sample levels have no place that only a
    // balloon reaches).
    void Hover(Game::GridObject* object, bool reachable = true) {
        harness->MoveTo(kGround);
        if (object == nullptr) return;
        // An object placed or moved since the last drawing pass is hit where it stands now.
        object->ComputeWorldState(object->GetRenderState(), object->GetParent()->GetRenderState());
        harness->MoveTo(LevelHarness::HitPoint(*object));
        if (!reachable) screen->path_.clear();
    }
    // A click where the pointer is, without moving it.
    void Click(int button = LevelHarness::kLeftButton) {
        uiForwardMessage(LevelHarness::kKeyDown, static_cast<uintptr_t>(button), 0);
        uiForwardMessage(LevelHarness::kKeyUp, static_cast<uintptr_t>(button), 0);
    }
    // With the pointer over the map: keys go to the window under it.
    void Key(int key) {
        harness->MoveTo(kGround);
        uiForwardMessage(LevelHarness::kKeyDown, static_cast<uintptr_t>(key), 0);
        uiForwardMessage(LevelHarness::kKeyUp, static_cast<uintptr_t>(key), 0);
    }
    void ShiftKey(int key) {
        harness->MoveTo(kGround);
        uiForwardMessage(LevelHarness::kKeyDown, 16, 0);
        Key(key);
        uiForwardMessage(LevelHarness::kKeyUp, 16, 0);
    }

    // The texts of the hover tooltip's rows.
    std::vector<std::string> TooltipTexts() const {
        std::vector<std::string> texts;
        for (Engine::Actor* item : screen->hoverTooltip_->GetItems())
            if (auto* text = dynamic_cast<Engine::TextActor*>(item)) texts.push_back(text->GetText());
        return texts;
    }
    static std::vector<std::string> Localized(const std::vector<std::string>& keys) {
        std::vector<std::string> texts;
        for (const std::string& key : keys) texts.push_back(Localize(key));
        return texts;
    }
    // The cross marks standing in the screen's top layer.
    int CrossMarks() const {
        int count = 0;
        Engine::Actor* top = screen->GetTop();
        for (int i = 0; i < top->GetChildCount(); ++i) {
            Engine::Actor* holder = top->GetChild(i);
            if (holder->GetChildCount() == 1 &&
                dynamic_cast<Engine::DistortionMesh*>(holder->GetChild(0)) != nullptr)
                ++count;
        }
        return count;
    }
    int WorkersHeadingFor(Game::GridObject* target) const {
        int count = 0;
        for (Game::Workman* unit : screen->units_) count += unit->GetTarget() == target ? 1 : 0;
        return count;
    }
    bool Played(const std::string& sound) const {
        return std::find(sounds.begin(), sounds.end(), sound) != sounds.end();
    }
    static void SetPrice(Game::GridObject& object, const Game::GameResources& price) {
        test::SetPrice(object, price);
    }
    // A plain grid object of one cell, a child of the parent.
    static Game::GridObject* AddObject(Engine::Actor& parent, const std::string& name) {
        auto* object = new Game::GridObject;
        object->SetUniqueName(name);
        object->SetGrid("0,0,1");
        parent.AddChild(object);
        return object;
    }
    void NoFreeWorker() {
        screen->campFreeWorkers_ = screen->storehouseFreeWorkers_ = 0;
        ASSERT_EQ(screen->GetFreeWorkerCount(), 0);
    }
    std::vector<TutorialEvent>& Events() { return tutorialEvents.events; }

    test::TutorialEventLog tutorialEvents;

    std::vector<std::string> sounds;
};

}  // namespace test
