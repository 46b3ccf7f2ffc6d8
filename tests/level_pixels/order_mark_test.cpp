// The check mark of an ordered tree and stone, as drawn at both logical widths: where the mark
// lies over the object's own picture, the screen shows the mark.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "tests/level_pixels/level_pixels.h"

namespace {

class OrderMark : public test::LevelPixels {
protected:
    // The largest of the channels' differences.
    static int Distance(uint32_t first, uint32_t second) {
        int most = 0;
        for (const int shift : {16, 8, 0})
            most = std::max(most, std::abs(static_cast<int>((first >> shift) & 0xFF) -
                                           static_cast<int>((second >> shift) & 0xFF)));
        return most;
    }
    // Shows or hides the visual's pictures other than the mark.
    static void ShowPictures(Engine::Actor& visual, bool shown) {
        for (int i = 0; i < visual.GetChildCount(); ++i)
            if (visual.GetChild(i)->GetName() != "_CheckMark") visual.GetChild(i)->SetVisible(shown);
    }
};

TEST_P(OrderMark, TheMarkOfAnOrderedTreeOrStoneStandsInFrontOfItsPicture) {
    for (const std::string name : {"Tree_1", "Stone_1"}) {
        SCOPED_TRACE(name);
        Game::GridObject* object = level->Find(name);
        ASSERT_NE(object, nullptr);
        Hover(*object);
        ASSERT_EQ(screen->hovered_, object);
        Click();
        Engine::Actor* mark = object->FindChild("Visual/_CheckMark", false);
        ASSERT_NE(mark, nullptr) << "the order was not taken";
        Engine::Actor& visual = *object->GetVisual();
        // Off the object, so its hover highlight is not drawn.
        level->MoveTo(kGround);

        test::BackBufferPixels all, noMark, markAlone, neither;
        Draw(all);
        mark->SetVisible(false);
        Draw(noMark);
        ShowPictures(visual, false);
        Draw(neither);
        mark->SetVisible(true);
        Draw(markAlone);
        ShowPictures(visual, true);

        // The mark's colour: its drawn pixel that stands out most from the ground.
        const Engine::RenderState& state = mark->GetRenderState();
        const int left = std::max(static_cast<int>(state.Position.x), 0);
        const int top = std::max(static_cast<int>(state.Position.y), 0);
        const int right =
            std::min(static_cast<int>(state.Position.x + mark->GetSize().x), VirtualScreenWidth);
        const int bottom = std::min(static_cast<int>(state.Position.y + mark->GetSize().y), kHeight);
        uint32_t colour = 0;
        for (int y = top, most = -1; y < bottom; ++y)
            for (int x = left; x < right; ++x)
                if (const int apart = Distance(markAlone.Rgb(x, y), neither.Rgb(x, y)); apart > most) {
                    most = apart;
                    colour = markAlone.Rgb(x, y);
                }
        // The mark's solid pixels (not its blended edges) that lie over the object's picture.
        int over = 0, shown = 0;
        for (int y = top; y < bottom; ++y) {
            for (int x = left; x < right; ++x) {
                const bool solidMark = !Differ(markAlone.Rgb(x, y), colour, 16);
                const bool pictureThere = Differ(noMark.Rgb(x, y), neither.Rgb(x, y));
                if (!solidMark || !pictureThere) continue;
                ++over;
                shown += Differ(all.Rgb(x, y), colour, 16) ? 0 : 1;
            }
        }
        ASSERT_GE(over, 12) << "the fixture's mark hardly lies over the picture";
        EXPECT_GE(shown, over * 9 / 10)
            << shown << " of the " << over << " mark pixels over the picture show the mark";
    }
}

INSTANTIATE_TEST_SUITE_P(Widths, OrderMark, testing::Values(1366, 1024));

}  // namespace
