// The slider: the value from a dragged point along the options screen's vertical track, a zero
// track, and a slider made by name.
#include "src/engine/slider.h"

#include <gtest/gtest.h>

#include <memory>

#include "tests/support/reflection_documents.h"

namespace {

using Engine::Slider;

// A slider under a parent at the origin, as the options screen keeps its sliders.
struct Track {
    Engine::TransformActor parent;
    Slider* slider = new Slider({725.0f, 541.0f}, {725.0f, 249.0f});
    int changes = 0;
    Track() {
        parent.AddChild(slider);
        // The callback keeps this Track's address, so a Track has to stay where it was built: a
        // copy would share the slider while the count still went to the first.
        slider->onChange_ = [this](Slider*) { ++changes; };
    }
};

TEST(Slider, APointGivesItsShareOfTheTrackClampedToTheEnds) {
    struct Case {
        float y;
        float value;
    };
    // The value runs from 0 at y 541 to 1 at y 249, a length of 292: 395 gives 146 / 292 = 0.5 and
    // 468 gives 73 / 292 = 0.25. 700 and 100 lie beyond the ends.
    const Case cases[] = {{395.0f, 0.5f}, {541.0f, 0.0f}, {249.0f, 1.0f},
                          {700.0f, 0.0f}, {100.0f, 1.0f}, {468.0f, 0.25f}};
    for (const Case& c : cases) {
        Track track;
        track.slider->dragging_ = true;
        track.slider->SetValueFromPoint({730.0f, c.y});
        EXPECT_FLOAT_EQ(track.slider->value_, c.value) << c.y;
        // One call gives one report, even at y 541 and 700, where the value was 0 before and stays
        // 0.
        EXPECT_EQ(track.changes, 1) << c.y;
        track.slider->Update(0.016f);
        // The point's x of 730 is 5 off the track, yet the thumb stays on it at 725.
        EXPECT_FLOAT_EQ(track.slider->GetThumb()->Position.y, 541.0f - 292.0f * c.value) << c.y;
        EXPECT_FLOAT_EQ(track.slider->GetThumb()->Position.x, 725.0f) << c.y;
    }
}

TEST(Slider, NothingMovesUnlessDragging) {
    Track track;
    track.slider->SetValueFromPoint({725.0f, 249.0f});
    EXPECT_EQ(track.slider->value_, 0.0f);
    EXPECT_EQ(track.changes, 0);
}

TEST(Slider, TheTrackIsInTheParentsFrame) {
    Track track;
    track.parent.GetRenderState().Position = {100.0f, 50.0f};
    track.slider->dragging_ = true;
    // Less the parent's (100, 50) this is (725, 395), the middle of the track. Taken without the
    // offset, y 445 would give 96 / 292, about 0.33.
    track.slider->SetValueFromPoint({825.0f, 445.0f});
    EXPECT_FLOAT_EQ(track.slider->value_, 0.5f);
}

TEST(Slider, AZeroTrackKeepsTheValueAndReportsNothing) {
    Slider slider({10.0f, 10.0f}, {10.0f, 10.0f});
    int changes = 0;
    slider.onChange_ = [&changes](Slider*) { ++changes; };
    // Not the starting value of 0, so that a value reset by the zero length would show.
    slider.value_ = 0.75f;
    slider.dragging_ = true;
    slider.SetValueFromPoint({10.0f, 0.0f});
    EXPECT_EQ(slider.value_, 0.75f);
    EXPECT_EQ(changes, 0);
}

TEST(Slider, OneMadeByNameHasItsThumbAtValueZeroAndIsNotDragged) {
    const mflect::type_info& record = test::Record("Slider");
    auto* slider = static_cast<Slider*>(record.create_instance());
    EXPECT_EQ(mflect::object_cast(slider, Slider::StaticTypeInfo()), slider);
    ASSERT_NE(slider->GetThumb(), nullptr);
    EXPECT_EQ(slider->GetChild(0), slider->GetThumb());
    EXPECT_EQ(slider->GetThumb()->GetSpriteId(), "SUB_SLIDER");
    EXPECT_EQ(slider->GetThumb()->GetSize().x, 24.0f);
    EXPECT_EQ(slider->value_, 0.0f);
    EXPECT_FALSE(slider->dragging_);
    slider->dragging_ = true;
    slider->SetValueFromPoint({5.0f, 5.0f});
    slider->Update(0.016f);
    EXPECT_EQ(slider->value_, 0.0f);
    EXPECT_EQ(slider->GetThumb()->Position.x, 0.0f);
    record.destroy_instance(slider);
}

TEST(Slider, ACloneHasOneThumbThatMovesAlongTheSameTrack) {
    Track track;
    track.slider->GetThumb()->SetFrame(1);
    track.slider->value_ = 0.5f;
    std::unique_ptr<Slider> clone(static_cast<Slider*>(track.slider->Clone()));
    // A clone that copied the thumb and also built its own would have two children here.
    ASSERT_EQ(clone->GetChildCount(), 1);
    EXPECT_EQ(clone->GetChild(0), clone->GetThumb());
    EXPECT_EQ(clone->GetThumb()->SpriteFrame, 1);
    EXPECT_EQ(clone->value_, 0.5f);
    clone->dragging_ = true;
    clone->SetValueFromPoint({725.0f, 249.0f});
    clone->Update(0.016f);
    EXPECT_FLOAT_EQ(clone->GetThumb()->Position.y, 249.0f);
}

}  // namespace
