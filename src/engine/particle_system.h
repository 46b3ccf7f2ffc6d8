#pragma once
// A particle effect of our kit (engine/platform/particles/) in the actor tree. It loads when its
// tree is finished and stays stopped until its owner clears the stopped flag; a restart rewinds
// it and simulates Timeskip seconds ahead at once, and a non-zero Timeout stops it by itself
// that long after the warm-up. Each update advances the effect's clock once per emitter.
#include <string>
#include <vector>

#include "engine/platform/particles/pyro_library.h"
#include "src/engine/transform_actor.h"

namespace Engine {

class ParticleSystem : public TransformActor {
public:
    // The record registered as "ParticleSystem", looked up once.
    static const mflect::type_info* StaticTypeInfo();
    const mflect::type_info* GetTypeInfo() const override;
    ~ParticleSystem() override;
    // Nothing while stopped; else the emitters, placed at the world position when they follow
    // the transform.
    void Draw() override;
    // The children, then, while playing, one step of every emitter and the time-out.
    void Update(float dt) override;
    // The actor's rule, then Unload and Load: a clone gets emitters of its own.
    void OnLoaded() override;

    // An existing file as it is, else res/fx/<name>.pyro, else res/fx/missing.pyro.
    void SetPyroPath(const std::string& name);
    std::string GetPyroPath() const { return PyroPath; }
    // Reads the effect and makes its emitters; it is then loaded, stopped and warmed up.
    // Nothing with the kit off, no path, a missing file or one the kit refuses.
    void Load();
    void Unload();
    // Rewinds a loaded effect and runs its warm-up.
    void Restart();

    bool IsLoaded() const { return loaded_; }
    bool IsStopped() const { return stopped_ != 0; }
    void SetStopped(bool stopped) { stopped_ = stopped ? 1 : 0; }
    // Cleared: the emitters are moved to the world position on every update instead, so their
    // particles trail behind a moving actor.
    void SetFollowTransform(bool follow) { followTransform_ = follow; }
    float GetTime() const { return time_; }
    int GetEmitterCount() const { return static_cast<int>(emitters_.size()); }

    // Reflected properties, named as their keys.
    std::string PyroPath;
    float Timeout = 0.0f;
    float Timeskip = 0.0f;

private:
    // Moves and advances every emitter by dt; with checkTimeout, a clock past Timeskip +
    // Timeout stops and rewinds the effect.
    void Step(float dt, bool checkTimeout);
    // Puts the world position into the translation of transform_ and hands it to the emitters.
    void HandOverTransform();

    bool followTransform_ = true;
    std::vector<PyroParticles::IPyroParticleEmitter*> emitters_;
    int stopped_ = 1;
    float time_ = 0.0f;
    PyroParticles::IPyroFile* effectFile_ = nullptr;
    bool loaded_ = false;
    float transform_[3][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}};
};

}  // namespace Engine
