// The templates the actor cache keeps across a stop and a new start of the renderer: a copy made
// after the start shows its picture, as the first start's copy did, though the sprite table the
// cached template was read under is gone.
#include <gtest/gtest.h>

#include <memory>

#include "src/engine/prefab/actor_loader.h"
#include "tests/support/draw_tree.h"
#include "tests/widgets/widget_folder.h"

namespace {

TEST(TemplateCache, ACopyMadeAfterTheRendererStartedAgainShowsItsPicture) {
    // The box's board, a 520 x 420 picture at the template's origin.
    for (int start = 0; start < 2; ++start) {
        SCOPED_TRACE(start == 0 ? "the first start" : "after a stop and a new start");
        test::OffscreenFrames frames;
        std::unique_ptr<Engine::Actor> board(
            Engine::Utils::LoadActor("res/json/interface/templates/boxes.json>Panel", true));
        ASSERT_NE(board, nullptr);
        frames.Frame([&] { test::DrawTree(*board); });
        EXPECT_GT(520 * 420 - frames.Count(0, 0, 520, 420, test::kBlack), 520 * 420 / 2)
            << "the board is not drawn";
    }
}

}  // namespace
