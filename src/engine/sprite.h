#pragma once
// Sprites: frames cut from textures, the sequences that animate them and the clock that runs
// them. Sprites are values; copies of a frame share its texture handle, and copies of a sprite
// share its frames and sequences until one of them changes them (every actor of a picture, and
// every raindrop, reads one list from memory). Main thread only.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "deku2d/2de_Core.h"
#include "engine/media/render/draw_state.h"
#include "mflect/type_info.h"
#include "src/engine/color.h"
#include "src/engine/texture_handle.h"

namespace Engine {

// The draw state of a blend mode: 0 and 2 alpha blending, 1 additive; any other is fatal.
sDrawState SpriteDrawState(int blendMode);

// One image of a sprite: a rectangle of a texture, its size and its display time.
class Frame {
public:
    Frame() = default;
    // Cell (column, row) of the texture cut into columns x rows equal cells.
    Frame(const std::string& fileName, int column, int row, int columns, int rows);
    Frame(const Frame&) = default;
    Frame& operator=(const Frame&) = default;
    virtual ~Frame();

    // Replaces the texture by the one of the file; fatal when nothing can be loaded.
    void SetFilename(const std::string& fileName);
    // The name the texture was asked for, so that it reads back as written; "" without one.
    std::string GetFilename() const;
    // The texture, fatal when the frame has none.
    const TextureHandle& GetTexture() const;
    bool HasTexture() const { return sprite_ && sprite_->Get() != nullptr; }
    // Top-left corner at the position, scaled; fatal without a texture.
    void Draw(const Deku2D::Vector2& position, const Deku2D::Vector2& scale, const Engine::Color& colour,
              int blendMode) const;

    float Width = 0.0f;
    float Height = 0.0f;
    float USize = 0.0f;
    float VSize = 0.0f;
    float U = 0.0f;
    float V = 0.0f;
    // Seconds the frame is shown; set by the manifest's sprite builder, not reflected.
    float delay_ = 0.0f;

private:
    std::shared_ptr<TextureHandle> sprite_;
};

// One animation: indices into the sprite's frames, in display order.
struct Sequence {
    std::vector<int> Frames;
    bool Loop = false;
};

class Sprite {
public:
    using FinishedCallback = std::function<void(Sprite*)>;

    Sprite() = default;
    Sprite(const Sprite&) = default;
    Sprite& operator=(const Sprite&) = default;

    // The record registered as "Sprite", looked up once.
    virtual const mflect::type_info* GetTypeInfo() const;
    virtual ~Sprite();

    // Advances the clock by dt seconds, at most one frame per call; a sequence that does not
    // loop stops on its last frame and reports through the callback.
    void Update(double dt);
    // Draws the current frame; nothing without a valid sequence.
    void Draw(const Deku2D::Vector2& position, const Deku2D::Vector2& scale, const Engine::Color& colour,
              int blendMode) const;

    // Makes a valid sequence index current (fatal otherwise); the frame index goes back to 0
    // when it lies beyond the new sequence. The clock is left alone.
    void SetSequence(int sequenceIndex);
    int GetSequenceIndex() const { return sequenceIndex_; }
    // The position within the current sequence, stored as it is.
    void SetFrameIndex(int frameIndex) { frameIndex_ = frameIndex; }
    int GetFrameIndex() const { return frameIndex_; }
    // Moves to a position (which must be valid) and stops with a fresh clock.
    void Seek(int sequenceIndex, int frameIndex);
    // Runs from the current position (which must be valid) with a fresh clock.
    void Play();
    // The current sequence, the position in it and the frame it names all exist.
    bool IsValid() const;
    void SetAnimationFinishedCallback(FinishedCallback callback) {
        onSequenceFinished_ = std::move(callback);
    }

    // The current frame by reference (valid until the frames change); an invalid position is fatal.
    const Frame& GetCurrentFrame() const;
    // The current frame, or null when the position is not valid.
    const Frame* FindCurrentFrame() const;
    // Copies; an index outside the list is fatal.
    Frame GetFrame(int index) const;
    Sequence GetSequence(int index) const;
    int GetFrameCount() const { return static_cast<int>(frames_->size()); }
    int GetSequenceCount() const { return static_cast<int>(sequences_->size()); }
    void AddFrame(const Frame& frame) { Frames().push_back(frame); }
    void AddSequence(const Sequence& sequence) { Sequences().push_back(sequence); }
    void ClearFrames() { Frames().clear(); }
    void ClearSequences() { Sequences().clear(); }
    // Frames and sequences for code that changes them in place (the loop flags, the frames'
    // rectangles): this sprite's own, parted from its copies' first. The reference is good until
    // the sprite is next copied.
    std::vector<Frame>& Frames();
    std::vector<Sequence>& Sequences();

    // Weak references to a sprite's frames and sequences, through which sprites made later share
    // them (every actor of one picture reads the same lists, so a frame of hundreds of actors
    // keeps them in the cache).
    struct Lists {
        std::weak_ptr<std::vector<Frame>> frames;
        std::weak_ptr<std::vector<Sequence>> sequences;
    };
    // The lists behind this sprite, which from now on it and its copies only read: a change
    // parts the changed list off first, as it does a list shared by copies.
    Lists Publish();
    // A sprite as new (first sequence and frame, clock stopped) on published lists; none once
    // the last holder of either has gone.
    static std::optional<Sprite> OnPublished(const Lists& lists);

private:
    // The three checks of a valid position, fatal with the first that fails.
    void AssertValid() const;
    void AssertFrameValid() const;
    const Frame& CurrentFrame() const;

    // Shared with the copies until changed; never null.
    std::shared_ptr<std::vector<Frame>> frames_ = NoFrames();
    std::shared_ptr<std::vector<Sequence>> sequences_ = NoSequences();
    static const std::shared_ptr<std::vector<Frame>>& NoFrames();
    static const std::shared_ptr<std::vector<Sequence>>& NoSequences();
    int sequenceIndex_ = 0;
    int frameIndex_ = 0;
    // The list is published: others may hold it through weak references only.
    bool framesPublished_ = false;
    bool sequencesPublished_ = false;

public:
    // Seconds spent on the current frame.
    double Time = 0.0;
    // The clock does not run.
    bool Stopped = true;

private:
    FinishedCallback onSequenceFinished_;
};

}  // namespace Engine
