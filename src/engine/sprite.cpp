/*
 * Draws textured frames and steps a sprite through its sequences. sequenceIndex_ picks a sequence,
 * frameIndex_ an entry in it, and that entry is an index into the frame list. Update, Play, Seek
 * and GetCurrentFrame check this whole chain and report a broken link, while FindCurrentFrame
 * answers with null. The lists sit behind shared pointers, and Own copies a shared or published
 * one before it is changed.
 */
#include "src/engine/sprite.h"

#include "engine/core/log/crash_report.h"
#include "engine/media/render/renderer.h"

namespace Engine {

namespace {

namespace TextureOp = platform::gpu::TextureOp;

// A negative index fails the check as it does against an unsigned size.
bool Within(int index, size_t size) {
    return index >= 0 && static_cast<size_t>(index) < size;
}

// Reports the failed check under the text the crash report shows.
#define SPRITE_CHECK(condition, text) \
    ((condition) ? static_cast<void>(0) : appAssertionFailed(text, __FILE__, __LINE__))

// The list to change in place: a shared or published one is copied first, so the other holders
// keep theirs.
template <class List>
List& Own(std::shared_ptr<List>& list, bool& published) {
    // The count alone is not enough: published lists are held weakly, which use_count does not
    // show, yet OnPublished may pick them up at any time. The fresh copy is known to this sprite
    // only, so the flag is cleared.
    if (published || list.use_count() != 1) list = std::make_shared<List>(*list);
    published = false;
    return *list;
}

}  // namespace

// Modes 0 and 2 give the same state; only mode 1 is additive. Any other value is a fatal error.
sDrawState SpriteDrawState(int blendMode) {
    if (blendMode < 0 || blendMode > 2) appFatalErrorAt("Unknown blend mode", __FILE__, __LINE__);
    return sDrawState(sTextureOps{TextureOp::Modulate, TextureOp::Modulate, TextureOp::Disable},
                      blendMode == 1 ? kBlendAlphaAdditive : kBlendAlpha, sAddressing{0, 0, 0, 0},
                      0x01010505);
}

// Takes one cell of a texture divided into equal columns and rows, neither of which may be zero.
// For a 256 by 128 texture with 4 columns and 2 rows, column 1, row 1 is 64 by 64 with U 0.25, V
// 0.5, USize 0.25 and VSize 0.5. The file name is set first because the sizes are read from the
// texture.
Frame::Frame(const std::string& fileName, int column, int row, int columns, int rows) {
    SetFilename(fileName);
    const float textureWidth = static_cast<float>(sprite_->GetWidth());
    const float textureHeight = static_cast<float>(sprite_->GetHeight());
    Width = textureWidth / static_cast<float>(columns);
    Height = textureHeight / static_cast<float>(rows);
    USize = Width / textureWidth;
    VSize = Height / textureHeight;
    U = static_cast<float>(column) * USize;
    V = static_cast<float>(row) * VSize;
}

Frame::~Frame() = default;

void Frame::SetFilename(const std::string& fileName) {
    // A new handle replaces the old one, so copies of this frame keep their texture. The size and
    // texture coordinates are not adapted to the new file.
    sprite_ = std::make_shared<TextureHandle>(fileName);
    QZ_ASSERT(sprite_->Get() != nullptr);
}

std::string Frame::GetFilename() const {
    return sprite_ ? sprite_->GetFileName() : std::string();
}

const TextureHandle& Frame::GetTexture() const {
    if (!sprite_)
        appFatalErrorAt("[Yasper Exception] Attempted to dereference null pointer", __FILE__, __LINE__);
    return *sprite_;
}

void Frame::Draw(const Deku2D::Vector2& position, const Deku2D::Vector2& scale, const Engine::Color& colour,
                 int blendMode) const {
    // Both blend modes weigh the source by its alpha: a fully transparent quad changes no pixel.
    if (colour.a == 0) return;
    const sDrawState state = SpriteDrawState(blendMode);
    const TextureHandle& texture = GetTexture();
    const float tw = static_cast<float>(texture.GetWidth()), th = static_cast<float>(texture.GetHeight());
    const float right = position.x + Width * scale.x, bottom = position.y + Height * scale.y;
    const sFloatPoint corners[4] = {
        {position.x, position.y}, {right, position.y}, {right, bottom}, {position.x, bottom}};
    // U and V are fractions of the texture, while the quad takes texels: 0.25 of a width of 256 is
    // 64. The texels follow the same order as the corners, clockwise from the top left.
    const float u0 = U * tw, v0 = V * th, u1 = (U + USize) * tw, v1 = (V + VSize) * th;
    const sFloatPoint texels[4] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
    const uint32_t argb = colour.ToArgb();
    const uint32_t colours[4] = {argb, argb, argb, argb}, speculars[4] = {0, 0, 0, 0};
    grDrawSpriteQuad(state, corners, texture.Get(), texels, colours, speculars, 0);
}

MFLECT_DEFINE_GET_TYPE_INFO(Sprite, "Sprite")

Sprite::~Sprite() = default;

const std::shared_ptr<std::vector<Frame>>& Sprite::NoFrames() {
    // The static pointer is never deleted and always counts as one holder, so Own sees any sprite
    // using this list as sharing it and copies it before a change.
    static const auto* none = new std::shared_ptr<std::vector<Frame>>(std::make_shared<std::vector<Frame>>());
    return *none;
}

const std::shared_ptr<std::vector<Sequence>>& Sprite::NoSequences() {
    static const auto* none =
        new std::shared_ptr<std::vector<Sequence>>(std::make_shared<std::vector<Sequence>>());
    return *none;
}

std::vector<Frame>& Sprite::Frames() {
    return Own(frames_, framesPublished_);
}

std::vector<Sequence>& Sprite::Sequences() {
    return Own(sequences_, sequencesPublished_);
}

Sprite::Lists Sprite::Publish() {
    // With both flags set, this sprite's next change to either list goes to a copy, and the
    // published one stays as it was.
    framesPublished_ = sequencesPublished_ = true;
    return {frames_, sequences_};
}

std::optional<Sprite> Sprite::OnPublished(const Lists& lists) {
    // Both lists are locked before the test, so neither can go away between the check and its use.
    // If either is already gone there is no sprite to build.
    std::shared_ptr<std::vector<Frame>> frames = lists.frames.lock();
    std::shared_ptr<std::vector<Sequence>> sequences = lists.sequences.lock();
    if (!frames || !sequences) return std::nullopt;
    Sprite sprite;
    sprite.frames_ = std::move(frames);
    sprite.sequences_ = std::move(sequences);
    sprite.framesPublished_ = sprite.sequencesPublished_ = true;
    return sprite;
}

void Sprite::AssertValid() const {
    // The sequence index is checked first, because AssertFrameValid uses it unchecked to reach the
    // sequence.
    SPRITE_CHECK(Within(sequenceIndex_, sequences_->size()), "sequenceIndex_ < sequences_.size()");
    AssertFrameValid();
}

void Sprite::AssertFrameValid() const {
    const Sequence& sequence = (*sequences_)[static_cast<size_t>(sequenceIndex_)];
    SPRITE_CHECK(Within(frameIndex_, sequence.Frames.size()),
                 "frameIndex_ < sequences_[sequenceIndex_].frames.size()");
    SPRITE_CHECK(Within(sequence.Frames[static_cast<size_t>(frameIndex_)], frames_->size()),
                 "sequences_[sequenceIndex_].frames[frameIndex_] < frames_.size()");
}

bool Sprite::IsValid() const {
    return FindCurrentFrame() != nullptr;
}

const Frame* Sprite::FindCurrentFrame() const {
    if (!Within(sequenceIndex_, sequences_->size())) return nullptr;
    const Sequence& sequence = (*sequences_)[static_cast<size_t>(sequenceIndex_)];
    if (!Within(frameIndex_, sequence.Frames.size())) return nullptr;
    // With the entries 4, 5 and 6 and frameIndex_ 1, the frame is number 5. The returned pointer
    // leads into the list and holds only until that list changes.
    const int frame = sequence.Frames[static_cast<size_t>(frameIndex_)];
    return Within(frame, frames_->size()) ? &(*frames_)[static_cast<size_t>(frame)] : nullptr;
}

const Frame& Sprite::CurrentFrame() const {
    const Sequence& sequence = (*sequences_)[static_cast<size_t>(sequenceIndex_)];
    return (*frames_)[static_cast<size_t>(sequence.Frames[static_cast<size_t>(frameIndex_)])];
}

void Sprite::Update(double dt) {
    if (Stopped) return;
    AssertValid();
    Time += dt;
    const double delay = CurrentFrame().delay_;
    if (Time < delay) return;
    // The surplus carries over to the next frame: a delay of 0.1 reached at 0.13 leaves 0.03. One
    // call advances by one frame at most, however large dt is.
    Time -= delay;
    ++frameIndex_;
    const Sequence& sequence = (*sequences_)[static_cast<size_t>(sequenceIndex_)];
    if (frameIndex_ < static_cast<int>(sequence.Frames.size())) return;
    // At the end of the sequence the surplus is dropped instead.
    Time = 0.0;
    if (sequence.Loop) {
        frameIndex_ = 0;
        return;
    }
    Stopped = true;
    // A finished sequence rests on its last frame, so the index stays valid for drawing.
    frameIndex_ = static_cast<int>(sequence.Frames.size()) - 1;
    // The callback comes last, when the state is settled, so a Seek or Play made in it is not
    // overwritten.
    if (onSequenceFinished_) onSequenceFinished_(this);
}

void Sprite::Draw(const Deku2D::Vector2& position, const Deku2D::Vector2& scale, const Engine::Color& colour,
                  int blendMode) const {
    // A sequence index out of range, as in a sprite with no sequences, draws nothing; a bad frame
    // index is reported.
    if (!Within(sequenceIndex_, sequences_->size())) return;
    AssertFrameValid();
    CurrentFrame().Draw(position, scale, colour, blendMode);
}

void Sprite::SetSequence(int sequenceIndex) {
    SPRITE_CHECK(Within(sequenceIndex, sequences_->size()),
                 "sequenceIndex >= 0 && sequenceIndex < sequences_.size()");
    sequenceIndex_ = sequenceIndex;
    // The frame index is kept where the new sequence is long enough: going to three frames, index
    // 2 stays and index 5 becomes 0. The clock is left running.
    if (frameIndex_ >= static_cast<int>((*sequences_)[static_cast<size_t>(sequenceIndex)].Frames.size()))
        frameIndex_ = 0;
}

void Sprite::Seek(int sequenceIndex, int frameIndex) {
    sequenceIndex_ = sequenceIndex;
    frameIndex_ = frameIndex;
    // The check reads the members, so they are set before it.
    AssertValid();
    Time = 0.0;
    Stopped = true;
}

// Restarts the clock but not the frame index: a sequence that has finished shows its last frame
// once more and finishes again unless Seek or SetSequence moves it first.
void Sprite::Play() {
    AssertValid();
    Time = 0.0;
    Stopped = false;
}

const Frame& Sprite::GetCurrentFrame() const {
    AssertValid();
    return CurrentFrame();
}

// Returns a copy, so changing the result leaves the sprite's own list as it is.
Frame Sprite::GetFrame(int index) const {
    SPRITE_CHECK(Within(index, frames_->size()), "index >= 0 && index < frames_.size()");
    return (*frames_)[static_cast<size_t>(index)];
}

Sequence Sprite::GetSequence(int index) const {
    SPRITE_CHECK(Within(index, sequences_->size()), "index >= 0 && index < sequences_.size()");
    return (*sequences_)[static_cast<size_t>(index)];
}

}  // namespace Engine
