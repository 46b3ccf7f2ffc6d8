#pragma once
// Sprites: frames cut from textures and the sequences that animate them.
// Interim: only what reading sprites from documents needs so far; the scene graph adds frame
// delays, the clock, drawing and the animation callbacks.
#include <memory>
#include <string>
#include <vector>

#include "mflect/type_info.h"
#include "src/engine/texture_handle.h"

namespace Engine {

// One image of a sprite.
class Frame {
public:
    Frame() = default;
    Frame(const Frame&) = default;
    Frame& operator=(const Frame&) = default;
    virtual ~Frame();

    // Replaces the texture by the one of the file; fatal when nothing can be loaded.
    void SetFilename(const std::string& fileName);
    // The file name of the frame's texture; "" without one.
    std::string GetFilename() const;

    float Width = 0.0f;
    float Height = 0.0f;
    float USize = 0.0f;
    float VSize = 0.0f;
    float U = 0.0f;
    float V = 0.0f;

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
    Sprite() = default;
    Sprite(const Sprite&) = default;
    Sprite& operator=(const Sprite&) = default;

    // The record registered as "Sprite", looked up once.
    virtual const mflect::type_info* GetTypeInfo() const;
    virtual ~Sprite();

    // Makes a valid sequence index current (fatal otherwise); the frame index goes back to 0
    // when it lies beyond the new sequence.
    void SetSequence(int sequenceIndex);
    int GetSequenceIndex() const { return sequenceIndex_; }
    // The position within the current sequence, stored as it is.
    void SetFrameIndex(int frameIndex) { frameIndex_ = frameIndex; }
    int GetFrameIndex() const { return frameIndex_; }

    // Copies; the index must be valid.
    Frame GetFrame(int index) const { return frames_[static_cast<size_t>(index)]; }
    Sequence GetSequence(int index) const { return sequences_[static_cast<size_t>(index)]; }
    int GetFrameCount() const { return static_cast<int>(frames_.size()); }
    int GetSequenceCount() const { return static_cast<int>(sequences_.size()); }
    void AddFrame(const Frame& frame) { frames_.push_back(frame); }
    void AddSequence(const Sequence& sequence) { sequences_.push_back(sequence); }
    void ClearFrames() { frames_.clear(); }
    void ClearSequences() { sequences_.clear(); }

private:
    std::vector<Frame> frames_;
    std::vector<Sequence> sequences_;
    int sequenceIndex_ = 0;
    int frameIndex_ = 0;

public:
    // Seconds spent on the current frame.
    double Time = 0.0;
    // The clock does not run.
    bool Stopped = true;
};

}  // namespace Engine
