/*
 * Shows one sprite of the manifest as an actor and drives its animation. SpriteSequence and
 * SpriteFrame hold the chosen start, while sprite_ holds the running position; the setters and
 * OnLoaded carry the choice over to it. StartAnimation draws the number of runs, Update replays
 * the sprite when it has stopped, and FinishRuns hides the actor or starts the next one. Size
 * follows the current frame, since the pivot is a fraction of it.
 */
#include "src/engine/sprite_actor.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "src/engine/utils/random.h"
#include "src/widgets/resource_front_end.h"

namespace Engine {

const mflect::type_info* SpriteActor::StaticTypeInfo() {
    static const mflect::type_info* const typeInfo = mflect::type_info::find_type_info("SpriteActor");
    return typeInfo;
}

const mflect::type_info* SpriteActor::GetTypeInfo() const {
    return StaticTypeInfo();
}

void SpriteActor::SetSpriteId(const std::string& id) {
    SpriteId = id;
    sprite_ = Game::ResourceFrontEnd::GetManifest().GetSprite(id);
    // An image without frames (0 rows) has no size to give.
    if (sprite_.IsValid()) SizeToCurrentFrame();
}

void SpriteActor::SetSprite(const Sprite& sprite) {
    sprite_ = sprite;
    if (sprite_.IsValid()) SizeToCurrentFrame();
}

void SpriteActor::SizeToCurrentFrame() {
    const Frame& frame = sprite_.GetCurrentFrame();
    Size = {frame.Width, frame.Height};
}

// An index of 7 with 3 sequences is stored as 2, and the sprite itself moves there at the next
// SetFrame. OnLoaded passes SpriteSequence itself as the index, so a changed value must not be
// stored before the index is last read.
void SpriteActor::SetSequence(const int& index) {
    SpriteSequence = index;
    const int count = sprite_.GetSequenceCount();
    if (index >= 0 && index < count)
        sprite_.SetSequence(index);
    else if (sprite_.GetFrameCount() > 0)
        SpriteSequence = std::max(0, std::min(index, count - 1));
}

void SpriteActor::SetFrame(const int& index) {
    SpriteFrame = index;
    if (SpriteSequence < 0 || SpriteSequence >= sprite_.GetSequenceCount()) return;
    if (sprite_.GetFrameCount() > 0) {
        const int frames = static_cast<int>(sprite_.GetSequence(SpriteSequence).Frames.size());
        SpriteFrame = std::max(0, std::min(index, frames - 1));
    }
    sprite_.Seek(SpriteSequence, SpriteFrame);
}

void SpriteActor::SetRandomFrame() {
    const int frames = sprite_.GetFrameCount();
    if (frames == 0) return;
    SpriteFrame = static_cast<int>(Utils::RandomInt(static_cast<uint32_t>(frames)));
    SetFrame(SpriteFrame);
}

// The callback lives inside the sprite, so SetSpriteId and SetSprite replace it along with the
// picture; set it after them.
void SpriteActor::SetAnimationFinishedCallback(Sprite::FinishedCallback callback) {
    sprite_.SetAnimationFinishedCallback(std::move(callback));
}

std::string SpriteActor::GetHitMaskData() const {
    std::string text;
    for (int cell : hitMask_) text.push_back(static_cast<char>('0' + cell));
    return text;
}

void SpriteActor::SetHitMaskData(const std::string& text) {
    hitMask_.clear();
    for (char c : text) hitMask_.push_back(c - '0');
}

void SpriteActor::OnLoaded() {
    Actor::OnLoaded();
    // The sequence goes first, because SetFrame clamps against the length of the sequence chosen
    // here.
    SetSequence(SpriteSequence);
    SetFrame(SpriteFrame);
    if (sprite_.GetFrameCount() > 0) {
        sprite_.Seek(SpriteSequence, SpriteFrame);
        SizeToCurrentFrame();
    }
    if (RepeatAnimMax < RepeatAnimMin) std::swap(RepeatAnimMin, RepeatAnimMax);
}

void SpriteActor::PlayFromChosenFrame() {
    if (sprite_.GetFrameCount() == 0) return;
    // The frame index is set before the sequence, so that SetSequence can put it back to 0 when it
    // lies beyond that sequence; Play needs a valid position.
    sprite_.SetFrameIndex(SpriteFrame);
    sprite_.SetSequence(SpriteSequence);
    sprite_.Play();
}

void SpriteActor::StartAnimation() {
    animationStarted_ = true;
    // Ordered here too: bounds set by code, or a tree read without OnLoaded, may be reversed.
    const int64_t low = std::min(RepeatAnimMin, RepeatAnimMax), high = std::max(RepeatAnimMin, RepeatAnimMax);
    // Counted in 64 bits, as the distance between two ints can overflow an int. The full int range
    // gives 2^32, which would become 0 in the cast below, hence the cap.
    const int64_t span = std::min<int64_t>(high - low + 1, UINT32_MAX);
    // The run started below is taken off: bounds of 2 and 4 give a span of 3 and leave 1 to 3
    // further runs.
    repeatsLeft_ = static_cast<int>(low + Utils::RandomInt(static_cast<uint32_t>(span)) - 1);
    if (!NextAnimName.empty()) {
        // A looping sequence does not stop, so the hand-over would not come. Sequences() parts the
        // list from the sprite's copies first, which keep their own loop flags.
        for (Sequence& sequence : sprite_.Sequences()) sequence.Loop = false;
    }
    PlayFromChosenFrame();
}

void SpriteActor::StopAnimation() {
    animationStarted_ = false;
    repeatsLeft_ = -1;
    sprite_.Time = 0.0;
    sprite_.Stopped = true;
}

void SpriteActor::FinishRuns() {
    Actor* parent = GetParent();
    if (!NextAnimName.empty() && parent != nullptr) {
        SetVisible(false);
        auto* next = static_cast<SpriteActor*>(
            mflect::object_cast(parent->FindChild(NextAnimName, true), StaticTypeInfo()));
        if (next != nullptr) {
            next->SetVisible(true);
            next->StartAnimation();
        }
    } else if (RepeatAnimMin != 1 || RepeatAnimMax != 1) {
        // With both bounds at 1 the actor stays visible on its last frame after the single run.
        SetVisible(false);
    }
}

void SpriteActor::Update(float dt) {
    sprite_.Update(dt);
    if (const Frame* frame = sprite_.FindCurrentFrame()) Size = {frame->Width, frame->Height};
    if (sprite_.Stopped) {
        // With 2 runs left, the next two stops replay and count down to 0, and the third calls
        // FinishRuns. The -1 set afterwards keeps a sprite that stays stopped from finishing again
        // at the following updates.
        if (repeatsLeft_ > 0) {
            PlayFromChosenFrame();
            --repeatsLeft_;
        } else if (repeatsLeft_ == 0) {
            FinishRuns();
            repeatsLeft_ = -1;
        }
    }
    Actor::Update(dt);
}

void SpriteActor::ComputeWorldState(RenderState& out, const RenderState& parent) const {
    TransformActor::ComputeWorldState(out, parent);
    // A mode of 0 cannot undo an additive parent, but 2 can, as it is alpha blending too.
    if (BlendMode != 0) out.BlendMode = BlendMode;
}

void SpriteActor::Draw() {
    sprite_.Draw(renderState_.Position, renderState_.Scale, renderState_.Color, renderState_.BlendMode);
}

bool SpriteActor::HitTest(const Deku2D::Vector2& point) {
    const float dx = point.x - renderState_.Position.x, dy = point.y - renderState_.Position.y;
    if (HitTestMethod == kHitBox) {
        if (!sprite_.IsValid()) return false;
        const Frame& frame = sprite_.GetCurrentFrame();
        return dx >= 0 && dx <= frame.Width && dy >= 0 && dy <= frame.Height;
    }
    if (HitTestMethod == kHitChildren) {
        const float cx = std::trunc(dx / 4), cy = std::trunc(dy / 4);
        // Tested as floats before the casts, since converting a float that does not fit the
        // integer is undefined; the negated form also turns NaN away.
        if (!(cx >= 0 && cy >= 0 && cx < static_cast<float>(HitMaskWidth) &&
              cy < static_cast<float>(HitMaskHeight)))
            return false;
        // Cells are stored row by row: at a width of 10, the offset (9, 5) is column 2 of row 1,
        // cell 12.
        const int64_t cell = static_cast<int64_t>(cx) + static_cast<int64_t>(cy) * HitMaskWidth;
        if (cell >= static_cast<int64_t>(hitMask_.size())) return false;
        return hitMask_[static_cast<size_t>(cell)] != 0;
    }
    return Actor::HitTest(point);
}

}  // namespace Engine
