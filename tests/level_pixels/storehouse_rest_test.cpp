// Workers who come home to the storehouse of the easy mode's first level rest there in view, at
// both logical widths: a face over the storehouse for each of them, and the storehouse's
// tooltip counts them, following each homecoming while the pointer rests on it.
#include <gtest/gtest.h>

#include <string>

#include "mflect/type_info.h"
#include "src/engine/localize.h"
#include "src/engine/text_actor.h"
#include "src/grid/objects/camp.h"
#include "src/grid/workman.h"
#include "src/level/workers/unit_action_index.h"
#include "src/level/workers/unit_task_kind.h"
#include "tests/level_pixels/level_pixels.h"

namespace {

constexpr int kFaces = 5;

class StorehouseRest : public test::LevelPixels {
protected:
    // A worker walking home to the storehouse arrives there.
    void ComeHome() {
        Game::Workman* worker = screen->SpawnWorker();
        worker->SetTarget(screen->storehouse_);
        worker->SetAction(Game::Run);
        worker->SetTaskKind(Game::ReturnHome);
        screen->OnUnitTaskFinished(worker);
    }
    // The pixels that differ between two frames in the place of face n (1 to 5) over the
    // storehouse, where the template's row of faces stands.
    int FacePixelsChanged(const test::BackBufferPixels& first, const test::BackBufferPixels& second,
                          int n) const {
        const Deku2D::Vector2 corner = screen->ScreenPointOf(*screen->storehouse_);
        const int left = static_cast<int>(corner.x) + 4 + 12 * (n - 1), top = static_cast<int>(corner.y) - 14;
        int changed = 0;
        for (int y = top; y < top + 12; ++y)
            for (int x = left; x < left + 12; ++x)
                changed += Differ(first.Rgb(x, y), second.Rgb(x, y)) ? 1 : 0;
        return changed;
    }
    // The tooltip's text that counts workers, null when none does.
    Engine::TextActor* WorkerCount() const {
        for (Engine::Actor* item : screen->hoverTooltip_->GetItems()) {
            auto* text = mflect::object_as<Engine::TextActor>(item);
            if (text == nullptr) continue;
            const std::string shown = text->GetDisplayText();
            for (const char* word : {"WORKER", "WORKERS"})
                if (shown.ends_with(" " + Localize(word))) return text;
        }
        return nullptr;
    }
};

TEST_P(StorehouseRest, EachWorkerComingHomeShowsItsFaceOverTheStorehouse) {
    ASSERT_NE(screen->storehouse_, nullptr);
    ASSERT_EQ(screen->storehouseFreeWorkers_, 0);
    test::BackBufferPixels empty;
    Draw(empty);
    for (int resting = 1; resting <= 2; ++resting) {
        ComeHome();
        ASSERT_EQ(screen->storehouseFreeWorkers_, resting);
        test::BackBufferPixels drawn;
        Draw(drawn);
        for (int n = 1; n <= kFaces; ++n) {
            const int changed = FacePixelsChanged(empty, drawn, n);
            if (n <= resting)
                EXPECT_GT(changed, 30) << "face " << n << " of " << resting << " resting is not drawn";
            else
                EXPECT_EQ(changed, 0) << "face " << n << " is drawn with " << resting << " resting";
        }
    }
}

TEST_P(StorehouseRest, ItsTooltipCountsTheWorkersRestingThere) {
    ASSERT_NE(screen->storehouse_, nullptr);
    Hover(*screen->storehouse_);
    ASSERT_EQ(screen->hovered_, screen->storehouse_);
    level->Step(63);  // the tooltip's fade-in
    for (int resting = 0; resting <= 2; ++resting) {
        if (resting > 0) ComeHome();
        Engine::TextActor* count = WorkerCount();
        ASSERT_NE(count, nullptr) << "the storehouse's tooltip counts no workers with " << resting
                                  << " resting";
        EXPECT_EQ(count->GetDisplayText(),
                  std::to_string(resting) + " " + Localize(resting == 1 ? "WORKER" : "WORKERS"));
        // Drawn: the frame changes without it.
        test::BackBufferPixels shown, hidden;
        Draw(shown);
        count->SetVisible(false);
        Draw(hidden);
        count->SetVisible(true);
        int changed = 0;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < VirtualScreenWidth; ++x)
                changed += Differ(shown.Rgb(x, y), hidden.Rgb(x, y)) ? 1 : 0;
        EXPECT_GT(changed, 20) << count->GetDisplayText() << " is not drawn";
    }
}

INSTANTIATE_TEST_SUITE_P(Widths, StorehouseRest, testing::Values(1366, 1024));

}  // namespace
