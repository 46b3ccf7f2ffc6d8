#include "src/engine/particle_system.h"

#include <cmath>

#include "engine/core/fs/file_api.h"
#include "engine/core/log/log.h"
#include "engine/media/particles/pyro.h"

namespace Engine {

namespace {

// The warm-up simulates in steps of this many seconds.
constexpr float kWarmUpStep = 0.02f;
// The clock is a sum of float steps: one that ends this close below Timeskip has reached it, so
// that Timeskip 2 takes 100 steps and not one more for the rounding.
constexpr float kClockTolerance = 0.001f;
constexpr const char* kMissingEffect = "res/fx/missing.pyro";

// The world state the next drawing pass will give the actor, from the root's last drawn state:
// before the first pass the actor's own state is not computed yet.
RenderState CurrentWorldState(const Actor& actor) {
    if (actor.GetParent() == nullptr) return actor.GetRenderState();
    RenderState state;
    actor.ComputeWorldState(state, CurrentWorldState(*actor.GetParent()));
    return state;
}

}  // namespace

const mflect::type_info* ParticleSystem::StaticTypeInfo() {
    static const mflect::type_info* const typeInfo = mflect::type_info::find_type_info("ParticleSystem");
    return typeInfo;
}

const mflect::type_info* ParticleSystem::GetTypeInfo() const {
    return StaticTypeInfo();
}

ParticleSystem::~ParticleSystem() {
    Unload();
}

void ParticleSystem::SetPyroPath(const std::string& name) {
    if (!name.empty() && fileExists(name.c_str())) {
        PyroPath = name;
        return;
    }
    const std::string inEffects = "res/fx/" + name + ".pyro";
    PyroPath = fileExists(inEffects.c_str()) ? inEffects : kMissingEffect;
}

void ParticleSystem::Load() {
    if (loaded_ || PyroPath.empty() || !fileExists(PyroPath.c_str())) return;
    PyroParticles::IPyroParticleLibrary* library = grGetPyroLibrary();
    if (library == nullptr) return;
    effectFile_ = library->LoadPyroFile(PyroPath.c_str());
    if (effectFile_ == nullptr) return;  // refused: the kit has logged why
    effectFile_->CreateTextures();
    for (int i = 0; i < effectFile_->GetNumEmitters(); ++i) {
        const PyroParticles::IPyroEmitterPrototype* prototype = effectFile_->GetEmitter(i);
        PyroParticles::IPyroParticleEmitter* emitter =
            prototype != nullptr ? effectFile_->CreateEmitter(prototype->GetName()) : nullptr;
        if (emitter != nullptr) emitters_.push_back(emitter);
    }
    loaded_ = true;
    stopped_ = 1;
    Restart();
}

void ParticleSystem::Unload() {
    for (PyroParticles::IPyroParticleEmitter* emitter : emitters_) emitter->Destroy();
    emitters_.clear();
    if (effectFile_ != nullptr) effectFile_->Destroy();
    effectFile_ = nullptr;
    loaded_ = false;
}

void ParticleSystem::Restart() {
    if (!loaded_) return;
    // An endless warm-up would never end, and NaN or a negative one would skew the time-out.
    if (!std::isfinite(Timeskip) || Timeskip < 0.0f) {
        logPrintf("Particle system \"%s\" (%s): Timeskip %g counts as 0", Name.c_str(), PyroPath.c_str(),
                  static_cast<double>(Timeskip));
        Timeskip = 0.0f;
    }
    time_ = 0.0f;
    for (PyroParticles::IPyroParticleEmitter* emitter : emitters_) emitter->Reset();
    // The warm-up may run before any drawing pass: without the world position the emitters
    // would start at the origin and the first drawn update would streak particles from there.
    renderState_ = CurrentWorldState(*this);
    if (followTransform_) HandOverTransform();
    // The time-out waits for the first update after the warm-up, so that a short or negative
    // one stops the effect there instead of restarting it from within its own warm-up.
    while (!emitters_.empty() && Timeskip - time_ > kClockTolerance) {
        const float before = time_;
        Actor::Update(kWarmUpStep);
        Step(kWarmUpStep, false);
        if (time_ == before) break;  // a clock too large for the step stands still
    }
}

void ParticleSystem::Update(float dt) {
    Actor::Update(dt);
    if (stopped_ == 0 && loaded_) Step(dt, true);
}

void ParticleSystem::Step(float dt, bool checkTimeout) {
    const Engine::Color& tint = renderState_.Color;
    for (PyroParticles::IPyroParticleEmitter* emitter : emitters_) {
        emitter->SetTintColor(tint.r / 255.0f, tint.g / 255.0f, tint.b / 255.0f, tint.a / 255.0f);
        if (followTransform_)
            emitter->MoveWithTransform(time_, dt);
        else
            emitter->Move(time_, dt, renderState_.Position.x, renderState_.Position.y, 0.0f, true);
        emitter->Update(time_, dt);
        time_ += dt;
        if (checkTimeout && Timeout != 0.0f && time_ > Timeskip + Timeout) {
            stopped_ = 1;
            Restart();
            return;  // rewound: the other emitters wait for the next start
        }
    }
}

void ParticleSystem::Draw() {
    if (stopped_ != 0) return;
    if (followTransform_) HandOverTransform();
    for (PyroParticles::IPyroParticleEmitter* emitter : emitters_) emitter->Render();
}

void ParticleSystem::HandOverTransform() {
    transform_[0][3] = renderState_.Position.x;
    transform_[1][3] = renderState_.Position.y;
    transform_[2][3] = 0.0f;
    for (PyroParticles::IPyroParticleEmitter* emitter : emitters_) emitter->SetTransformMatrix(transform_);
}

void ParticleSystem::OnLoaded() {
    Actor::OnLoaded();
    Unload();
    Load();
}

}  // namespace Engine
