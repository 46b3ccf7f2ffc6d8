#pragma once
// The picture of nearly everything on screen: an actor showing a sprite of the resource
// manifest, named by its identifier. It shows a chosen frame of a chosen sequence, plays its
// animation a random number of times (then hides, or hands over to a sibling), and answers hit
// tests with its frame rectangle or a coarse hit mask.
#include <string>
#include <vector>

#include "src/engine/sprite.h"
#include "src/engine/transform_actor.h"

namespace Engine {

class SpriteActor : public TransformActor {
public:
    // The record registered as "SpriteActor", looked up once.
    static const mflect::type_info* StaticTypeInfo();
    const mflect::type_info* GetTypeInfo() const override;
    void Draw() override;
    // The sprite's clock, the size of its frame, the next of the drawn runs or the hand-over,
    // then the children.
    void Update(float dt) override;
    // The transform rule, then a blend mode of its own for the whole subtree.
    void ComputeWorldState(RenderState& out, const RenderState& parent) const override;
    // Method 0 the current frame's rectangle, 1 the hit mask (cells of 4 x 4 pixels), neither
    // looking at the visibility; any other the actor's test.
    bool HitTest(const Deku2D::Vector2& point) override;
    // Applies the sequence and the frame again, stopped there, and orders the repeat bounds.
    void OnLoaded() override;
    // Plays the chosen sequence RepeatAnimMin to RepeatAnimMax times from SpriteFrame.
    virtual void StartAnimation();
    void StopAnimation();

    // Takes the manifest's sprite of the identifier; Size becomes its current frame's size.
    // A sprite without frames (an image of 0 rows) keeps the size, and loads and plays nothing.
    void SetSpriteId(const std::string& id);
    std::string GetSpriteId() const { return SpriteId; }
    // Shows a sprite made elsewhere (a picture by its path, a copy with other texture
    // coordinates); Size follows as with SetSpriteId.
    void SetSprite(const Sprite& sprite);
    // A valid index switches the sprite; another is clamped into the sequences (when the
    // sprite has frames) without switching.
    void SetSequence(const int& index);
    int GetSpriteSequence() const { return SpriteSequence; }
    // Clamped into the current sequence (when the sprite has frames), then shown and stopped.
    void SetFrame(const int& index);
    int GetSpriteFrame() const { return SpriteFrame; }
    // A frame drawn from all frames of the sprite; none without frames.
    void SetRandomFrame();
    void SetAnimationFinishedCallback(Sprite::FinishedCallback callback);
    Sprite GetSprite() const { return sprite_; }
    std::string GetNextAnimName() const { return NextAnimName; }
    void SetNextAnimName(const std::string& name) { NextAnimName = name; }
    // One character per cell, '0' plus its value.
    std::string GetHitMaskData() const;
    void SetHitMaskData(const std::string& text);
    bool IsAnimationStarted() const { return animationStarted_; }

    // Reflected properties, named as their keys.
    std::string SpriteId;
    int SpriteFrame = 0;
    int SpriteSequence = 0;
    // Lets the owning grid object start the animation when it shows this actor.
    bool Animate = false;
    int RepeatAnimMin = 1;
    int RepeatAnimMax = 1;
    std::string NextAnimName;
    int HitMaskWidth = 0;
    int HitMaskHeight = 0;
    // 0 keeps the inherited blend mode.
    int BlendMode = 0;
    // Stored only.
    std::string SoundFrames;
    std::string Sounds;

protected:
    // Back to SpriteFrame of SpriteSequence and playing; a sprite without frames has nothing
    // to play.
    void PlayFromChosenFrame();
    void SizeToCurrentFrame();
    // Hides this actor and starts the sibling NextAnimName names, or hides it when the
    // repeats were drawn.
    void FinishRuns();

    Sprite sprite_;

private:
    // Runs still to come after the current one; -1 with none pending.
    int repeatsLeft_ = -1;
    std::vector<int> hitMask_;
    bool animationStarted_ = false;
};

}  // namespace Engine
