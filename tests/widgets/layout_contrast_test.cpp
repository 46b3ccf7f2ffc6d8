// Every text of the shell's layouts stands out from the box or scroll behind it: drawn on the
// offscreen context with its texts hidden, the mean colour under each text's place against the
// text's colour, by the rule the tooltips keep. A text slot that its screen fills shows a
// sample word; every object of a layout is shown, as its screen may show it.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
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

// The mean colour under the text's place where the frame shows a box, or nothing when more
// than a tenth of the place shows none: a text over the level or the map, whose pictures the
// screen draws itself.
std::optional<uint32_t> MeanUnder(const test::OffscreenFrames& frames, const Engine::TextActor& text) {
    const Engine::RenderState& drawn = text.GetRenderState();
    const int left = static_cast<int>(drawn.Position.x), top = static_cast<int>(drawn.Position.y);
    const int right = left + static_cast<int>(text.Size.x * drawn.Scale.x);
    const int bottom = top + static_cast<int>(text.Size.y * drawn.Scale.y);
    double sums[3] = {0.0, 0.0, 0.0};
    int count = 0, uncovered = 0;
    for (int y = std::max(top, 0); y < std::min(bottom, 768); ++y)
        for (int x = std::max(left, 0); x < std::min(right, 1024); ++x) {
            const uint32_t pixel = frames.Pixel(x, y);
            if (pixel == kNoBox) {
                ++uncovered;
                continue;
            }
            ++count;
            for (int channel = 0; channel < 3; ++channel)
                sums[channel] += (pixel >> (16 - 8 * channel)) & 0xFF;
        }
    if (count == 0 || uncovered * 10 > count) return std::nullopt;
    uint32_t mean = 0;
    for (double sum : sums) mean = (mean << 8) | static_cast<uint32_t>(std::lround(sum / count));
    return mean;
}

// Each object's texts are measured over that object and what lies beneath it, so two looks
// of one place (a slot and its selected look) are each measured on their own.
TEST_F(LayoutContrast, EveryTextStandsOutFromTheBoxBehindIt) {
    int measured = 0;
    for (const auto& entry : std::filesystem::directory_iterator("res/json/interface")) {
        if (entry.path().extension() != ".json") continue;
        const std::string layout = "res/json/interface/" + entry.path().filename().string();
        Engine::Window window;
        std::unique_ptr<Engine::Actor> root(window.LoadLayout(layout, true));
        std::vector<std::vector<Engine::TextActor*>> texts(static_cast<size_t>(root->GetChildCount()));
        for (int i = 0; i < root->GetChildCount(); ++i) {
            Engine::Actor* object = root->GetChild(i);
            object->SetVisible(true);
            for (Engine::TextActor* text : Texts(*object)) {
                if (!text->IsVisible()) continue;
                if (text->GetDisplayText().empty()) text->SetText("Wayforge");
                texts[static_cast<size_t>(i)].push_back(text);
            }
        }
        root->Update(0.0f);
        for (const auto& own : texts)
            for (Engine::TextActor* text : own) text->SetVisible(false);
        // The first child is drawn on top: object i lies over those after it.
        for (int i = 0; i < root->GetChildCount(); ++i) {
            if (texts[static_cast<size_t>(i)].empty()) continue;
            for (int j = 0; j < root->GetChildCount(); ++j) root->GetChild(j)->SetVisible(j >= i);
            frames_.Frame([&] {
                grFillRect(0, 0, 1024, 768, 0xFF000000 | kNoBox);
                test::DrawTree(*root);
            });
            for (Engine::TextActor* text : texts[static_cast<size_t>(i)]) {
                const std::optional<uint32_t> mean = MeanUnder(frames_, *text);
                if (!mean) continue;
                const uint32_t ink = text->Color.ToArgb() & 0xFFFFFF;
                EXPECT_GE(test::Contrast(ink, *mean), test::kLeastTextContrast)
                    << layout << ": \"" << text->GetDisplayText() << "\" of " << root->GetChild(i)->GetName()
                    << " at (" << text->GetRenderState().Position.x << ", "
                    << text->GetRenderState().Position.y << "), " << std::hex << ink << " on " << *mean;
                ++measured;
            }
        }
    }
    EXPECT_GT(measured, 50);
}

}  // namespace
