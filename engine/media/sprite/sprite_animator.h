#pragma once
// Sprite animators: stateless objects that turn a time in milliseconds into a frame index, and
// the program-wide factory that holds one of each type by name.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/core/singleton/singleton.h"

namespace QZEngine::Sprite {

class ISpriteAnimator {
public:
    virtual ~ISpriteAnimator() = default;
    // The frame at a time; a period of 0 or less gives frame 0. The time is 64-bit (the clock's
    // width) and the frame is computed in 64 bits, so no time or period wraps it.
    virtual unsigned GetFrame(int64_t time, unsigned frameCount, int period) const = 0;
    // Frames shown in one period.
    virtual unsigned GetCycleLength(unsigned frameCount) const = 0;
    // frame delay x cycle length.
    virtual int64_t GetDuration(int64_t frameDelay, unsigned frameCount) const = 0;
    virtual const std::string& GetName() const = 0;
    virtual ISpriteAnimator* Clone() const = 0;
};

class CSpriteAnimatorBase : public ISpriteAnimator {
public:
    explicit CSpriteAnimatorBase(std::string name) : name_(std::move(name)) {}
    int64_t GetDuration(int64_t frameDelay, unsigned frameCount) const override;
    const std::string& GetName() const override { return name_; }

protected:
    // f = L x (|t| mod P) / P: below L for every time.
    static unsigned CycleFrame(int64_t time, unsigned cycleLength, int period);

private:
    std::string name_;
};

class CSpriteAnimatorForward : public CSpriteAnimatorBase {
public:
    CSpriteAnimatorForward() : CSpriteAnimatorBase("Forward") {}
    unsigned GetFrame(int64_t time, unsigned frameCount, int period) const override;
    unsigned GetCycleLength(unsigned frameCount) const override { return frameCount; }
    ISpriteAnimator* Clone() const override { return new CSpriteAnimatorForward(); }
};

class CSpriteAnimatorReverse : public CSpriteAnimatorBase {
public:
    CSpriteAnimatorReverse() : CSpriteAnimatorBase("Reverse") {}
    unsigned GetFrame(int64_t time, unsigned frameCount, int period) const override;
    unsigned GetCycleLength(unsigned frameCount) const override { return frameCount; }
    ISpriteAnimator* Clone() const override { return new CSpriteAnimatorReverse(); }
};

// 0, 1, ..., n - 1, n - 2, ..., 1.
class CSpriteAnimatorPingPong : public CSpriteAnimatorBase {
public:
    CSpriteAnimatorPingPong() : CSpriteAnimatorBase("PingPong") {}
    unsigned GetFrame(int64_t time, unsigned frameCount, int period) const override;
    unsigned GetCycleLength(unsigned frameCount) const override;
    ISpriteAnimator* Clone() const override { return new CSpriteAnimatorPingPong(); }
};

// 1, 2, ..., n - 1, n - 2, ..., 0: the ping-pong cycle backwards.
class CSpriteAnimatorPongPing : public CSpriteAnimatorBase {
public:
    CSpriteAnimatorPongPing() : CSpriteAnimatorBase("PongPing") {}
    unsigned GetFrame(int64_t time, unsigned frameCount, int period) const override;
    unsigned GetCycleLength(unsigned frameCount) const override;
    ISpriteAnimator* Clone() const override { return new CSpriteAnimatorPongPing(); }
};

// An owning holder of one animator; sprites point to the factory's containers.
class CSpriteAnimatorContainer {
public:
    CSpriteAnimatorContainer() = default;
    explicit CSpriteAnimatorContainer(ISpriteAnimator* animator) : animator_(animator) {}
    virtual ~CSpriteAnimatorContainer() = default;
    virtual void Clear() { animator_.reset(); }

    ISpriteAnimator* Get() const { return animator_.get(); }
    void Set(ISpriteAnimator* animator) { animator_.reset(animator); }

    // The container that holds no animator: unknown names and new sprites get it.
    static CSpriteAnimatorContainer* None();

private:
    std::unique_ptr<ISpriteAnimator> animator_;
};

class ISpriteAnimatorFactory {
public:
    virtual ~ISpriteAnimatorFactory() = default;
    // The container of a name, compared without letter case; the no-animator container (and a
    // log line) for an unknown name.
    virtual CSpriteAnimatorContainer* Find(const std::string& name) = 0;
    // Takes the animator; an existing name gives its container the new one. Null is ignored.
    virtual void Register(ISpriteAnimator* animator) = 0;
};

class CSpriteAnimatorFactory : public ISpriteAnimatorFactory, public cSingleton<CSpriteAnimatorFactory> {
public:
    CSpriteAnimatorFactory();
    CSpriteAnimatorContainer* Find(const std::string& name) override;
    void Register(ISpriteAnimator* animator) override;

private:
    std::unordered_map<std::string, std::unique_ptr<CSpriteAnimatorContainer>> containers_;
};

}  // namespace QZEngine::Sprite

// "Forward": the animation that sprites loaded from plain image files receive.
extern const std::string gDefaultAnimationName;
