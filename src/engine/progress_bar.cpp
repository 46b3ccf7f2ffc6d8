/*
 * Builds a bar from three layers of one picture and drives its fill by time. The constructor hands
 * the layers to the actor tree, SetWidth rescales the outer two, and Update works out the fill's
 * edges from the current width and insets, so a new width reaches the fill at the next update.
 */
#include "src/engine/progress_bar.h"

#include <algorithm>
#include <memory>

#include "src/engine/utils/sprite_actors.h"

namespace Engine {

namespace {

constexpr const char* kPicture = "IMG_II_TIPS_PROGRESS_BAR";

NineGrid* MakeSlices(int frame) {
    auto* grid = new NineGrid;
    grid->SetSpriteId(kPicture);
    grid->SetFrame(frame);
    grid->SetCuts(0.5f, 0.1f, 0.6f, 0.2f);
    return grid;
}

void StretchTo(NineGrid* grid, float width) {
    grid->SetScale({width / grid->GetSize().x, 1.0f});
}

}  // namespace

MFLECT_DEFINE_STATIC_TYPE_INFO(ProgressBar, "ProgressBar")

ProgressBar::ProgressBar() : border_(MakeSlices(1)), background_(MakeSlices(0)) {
    const std::unique_ptr<SpriteActor> fillPicture(Utils::CreateSpriteActor(kPicture, 2));
    fill_ = Utils::MakeDistortionMesh(*fillPicture);
    // Each insertion at 0 pushes the earlier ones back, which leaves border, fill, background, as
    // ConstructedParts lists them.
    InsertChild(background_, 0);
    InsertChild(fill_, 0);
    InsertChild(border_, 0);
}

void ProgressBar::SetWidth(float width) {
    width_ = std::max(width, kMinWidth);
    StretchTo(border_, width_);
    StretchTo(background_, width_);
    Size = {width_, kHeight};
}

void ProgressBar::CopyStateTo(Actor* copy) const {
    auto* bar = static_cast<ProgressBar*>(copy);
    bar->width_ = width_;
    bar->leftInset_ = leftInset_;
    bar->rightInset_ = rightInset_;
    bar->duration_ = duration_;
    bar->elapsed_ = elapsed_;
}

void ProgressBar::Update(float dt) {
    Actor::Update(dt);
    if (elapsed_ < duration_) elapsed_ += dt;
    const float share = duration_ > 0.0f ? elapsed_ / duration_ : 1.0f;
    // With width 40, both insets 13 and half the time gone, this is 13 + 14 * 0.5 = 20.
    const float right = leftInset_ + (width_ - (rightInset_ + leftInset_)) * share;
    for (int row = 0; row < 2; ++row) {
        DistortionMesh::VertexRef left = fill_->GetVertex(0, row), end = fill_->GetVertex(1, row);
        left.position->x = leftInset_;
        // Both edges take the same texture column, so widening the fill does not stretch its
        // picture.
        left.texCoord->x = 0.5f;
        end.position->x = right;
        end.texCoord->x = 0.5f;
    }
}

}  // namespace Engine
