#pragma once
// The easy level played with the pointer: the briefing closed, the level running, the six
// cursors made, and the hover tooltip read back as the texts of its rows in order.
#include <algorithm>
#include <string>
#include <vector>

#include "src/engine/localize.h"
#include "src/engine/text_actor.h"
#include "src/shell/cursors.h"
#include "src/widgets/tooltip.h"
#include "tests/level/easy_level.h"

namespace test {

class HoverLevelTest : public EasyLevelTest {
protected:
    void SetUp() override {
        EasyLevelTest::SetUp();
        Game::CreateCursors();
        harness->CloseBriefing();
        ASSERT_EQ(screen->GetChildWindowCount(), 2) << "the briefing is still open";
        screen->state_ = GameScreen::Playing;
        harness->Step();
    }
    void TearDown() override {
        GameScreen::demolitionMode_ = false;
        Game::DestroyCursors();
        EasyLevelTest::TearDown();
    }

    static Deku2D::Vector2 PointOn(Game::GridObject& object) { return LevelHarness::HitPoint(object); }
    void MoveOnto(Game::GridObject& object) { harness->MoveTo(PointOn(object)); }
    // Where nothing of the level stands.
    void MoveAway() { harness->MoveTo({1000.0f, 740.0f}); }

    // The window layer's cursor is the one asked for; where the video driver makes no cursors
    // every one of them is the arrow.
    static platform::CursorHandle Shown(platform::CursorHandle cursor) {
        return cursor != nullptr ? cursor : platform::ArrowCursor();
    }

    Game::Tooltip& Tooltip() const { return *screen->hoverTooltip_; }
    // The texts of the tooltip's rows in their order, the title left out.
    std::vector<std::string> Texts() const {
        std::vector<std::string> texts;
        for (Engine::Actor* item : Tooltip().GetItems())
            if (auto* text = mflect::object_as<Engine::TextActor>(item)) texts.push_back(text->GetText());
        return texts;
    }
    bool Shows(const std::string& key) const {
        const std::vector<std::string> texts = Texts();
        return std::find(texts.begin(), texts.end(), Localize(key)) != texts.end();
    }
};

}  // namespace test
