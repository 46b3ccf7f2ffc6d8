// Every text of the shell's layouts stands out from the box or scroll behind it: drawn on the
// offscreen context with its texts hidden, the mean colour under each text's place against the
// text's colour, by the rule the tooltips keep. A text slot that its screen fills shows a
// sample word; every object of a layout is shown, as its screen may show it.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/media/render/renderer.h"
#include "mflect/type_info.h"
#include "src/engine/text_actor.h"
#include "src/engine/window.h"
#include "tests/support/contrast.h"
#include "tests/support/draw_tree.h"
#include "tests/widgets/widget_folder.h"

namespace {

// Drawn first: what shows of it under a text stands on no box.
constexpr uint32_t kNoBox = 0xFF00FF;

class LayoutContrast : public testing::Test {
protected:
    test::OffscreenFrames frames_;
};

std::vector<Engine::TextActor*> Texts(const Engine::Actor& root) {
    std::vector<Engine::TextActor*> texts;
    root.ForEachChild(
        [&](Engine::Actor* actor) {
            if (auto* text = static_cast<Engine::TextActor*>(
                    mflect::object_cast(actor, Engine::TextActor::StaticTypeInfo())))
                texts.push_back(text);
            return true;
        },
        true);
    return texts;
}

TEST_F(LayoutContrast, EveryTextStandsOutFromTheBoxBehindIt) {
    int measured = 0;
    for (const auto& entry : std::filesystem::directory_iterator("res/json/interface")) {
        if (entry.path().extension() != ".json") continue;
        const std::string layout = "res/json/interface/" + entry.path().filename().string();
        Engine::Window window;
        std::unique_ptr<Engine::Actor> root(window.LoadLayout(layout, true));
        for (int i = 0; i < root->GetChildCount(); ++i) root->GetChild(i)->SetVisible(true);
        std::vector<Engine::TextActor*> texts;
        for (Engine::TextActor* text : Texts(*root)) {
            if (!text->IsVisible()) continue;
            if (text->GetDisplayText().empty()) text->SetText("Wayforge");
            texts.push_back(text);
        }
        root->Update(0.0f);
        for (Engine::TextActor* text : texts) text->SetVisible(false);
        frames_.Frame([&] {
            grFillRect(0, 0, 1024, 768, 0xFF000000 | kNoBox);
            test::DrawTree(*root);
        });
        for (Engine::TextActor* text : texts) {
            const Engine::RenderState& drawn = text->GetRenderState();
            const int left = static_cast<int>(drawn.Position.x), top = static_cast<int>(drawn.Position.y);
            const int right = left + static_cast<int>(text->GetSize().x * drawn.Scale.x);
            const int bottom = top + static_cast<int>(text->GetSize().y * drawn.Scale.y);
            double sums[3] = {0.0, 0.0, 0.0};
            int count = 0, uncovered = 0;
            for (int y = std::max(top, 0); y < std::min(bottom, 768); ++y)
                for (int x = std::max(left, 0); x < std::min(right, 1024); ++x) {
                    const uint32_t pixel = frames_.Pixel(x, y);
                    if (pixel == kNoBox) {
                        ++uncovered;
                        continue;
                    }
                    ++count;
                    for (int channel = 0; channel < 3; ++channel)
                        sums[channel] += (pixel >> (16 - 8 * channel)) & 0xFF;
                }
            // A text over the level or the map, whose pictures the screen draws itself.
            if (count == 0 || uncovered * 10 > count) continue;
            uint32_t mean = 0;
            for (double sum : sums) mean = (mean << 8) | static_cast<uint32_t>(std::lround(sum / count));
            const uint32_t ink = text->Color.ToArgb() & 0xFFFFFF;
            EXPECT_GE(test::Contrast(ink, mean), test::kLeastTextContrast)
                << layout << ": \"" << text->GetDisplayText() << "\" at (" << left << ", " << top << "), "
                << std::hex << ink << " on " << mean;
            ++measured;
        }
    }
    EXPECT_GT(measured, 50);
}

}  // namespace
