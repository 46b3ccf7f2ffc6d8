/*
 * Sways a placed tree: a mesh bends its base while a spring model carries its parts. OnPlaced
 * finds the mesh and parts, then calls BuildSpringModel, which needs lastPartIndex_ and the rest
 * positions. Update bends the mesh, moves the parts to their particles, and only then pushes,
 * integrates and relaxes the model, so the parts show the state the previous update left. phase_
 * feeds both the mesh and the wind.
 */
#include "src/grid/objects/tree.h"

#include <cmath>
#include <string>

#include "src/data/data_types.h"
#include "src/engine/utils/find_named.h"
#include "src/engine/utils/random.h"
#include "src/engine/utils/sprite_actors.h"

namespace Game {

MFLECT_REGISTER_FIRST(RegisterDataTypes)

MFLECT_HIERARCHY_TYPE(Tree, Game::Tree, GridObject)

MFLECT_DEFINE_STATIC_TYPE_INFO(Tree, "Tree")

namespace {

float Distance(const Deku2D::Vector2& a, const Deku2D::Vector2& b) {
    return std::hypot(b.x - a.x, b.y - a.y);
}

}  // namespace

Tree::Tree() {
    // The remainder is at most 1627, so the phase stays below 16.28.
    phase_ = static_cast<float>(Engine::Utils::StandardRandom() % 1628) / 100.0f;
    Engine::Utils::RandomInt(1);  // the step of the shared generator every tree takes
}

void Tree::OnPlaced() {
    GridObject::OnPlaced();
    if (GetTransformTo() == "nothing") return;
    phase_ = static_cast<float>(Engine::Utils::StandardRandom() % 1614) / 100.0f;
    // A null result keeps the mesh already held from an earlier placing.
    if (Engine::DistortionMesh* mesh = Engine::Utils::MorphBaseIntoDistMesh(this)) mesh_ = mesh;
    if (GetVisual() != nullptr) {
        for (int i = 0; i < kParts; ++i) {
            parts_[i] =
                Engine::Utils::FindNamed<Engine::TransformActor>(*GetVisual(), "Base_" + std::to_string(i));
            if (parts_[i] == nullptr) continue;
            partRestPositions_[i] = parts_[i]->Position;
            lastPartIndex_ = i;
        }
    }
    BuildSpringModel();
}

void Tree::BuildSpringModel() {
    static constexpr float kWeights[6] = {0.0f, 1.0f / 25, 1.0f / 16, 1.0f / 9, 1.0f / 4, 1.0f};
    for (int k = 0; k < kParticles; ++k) {
        Particle& particle = particles_[k] = Particle{};
        // Particles 0 to 5 form the trunk, 20 apart from y = 0 up to -100, and move more easily
        // the higher they are. Particles 6 and 7 are side anchors that keep weight 0 and so stay
        // fixed.
        if (k < 6) {
            particle.position = {0.0f, -20.0f * static_cast<float>(k)};
            particle.weight = kWeights[k];
        } else {
            particle.position = {k == 6 ? -50.0f : 50.0f, 0.0f};
        }
        // Equal positions mean no starting velocity, since Integrate derives it from their
        // difference.
        particle.previous = particle.position;
    }
    for (int j = lastPartIndex_; j >= 0; --j) {
        if (parts_[j] == nullptr) continue;
        // With Base_0 to Base_2 found, part 2 rides particle 4 and part 0 particle 2; the offset
        // keeps each part at its rest position while its particle has not moved.
        Particle& particle = particles_[ParticleOfPart(j)];
        particle.partOffset = {partRestPositions_[j].x - particle.position.x,
                               partRestPositions_[j].y - particle.position.y};
    }
    struct Pair {
        int first, second;
        float stiffness;
    };
    static constexpr Pair kPairs[kLinks] = {{0, 1, 0.5f},  {1, 2, 0.5f},  {2, 3, 0.5f},  {3, 4, 0.5f},
                                            {4, 5, 0.5f},  {0, 5, 2.0f},  {5, 6, 0.01f}, {5, 7, 0.01f},
                                            {4, 6, 0.01f}, {4, 7, 0.01f}, {3, 6, 0.01f}, {3, 7, 0.01f},
                                            {2, 6, 0.01f}, {2, 7, 0.01f}};
    for (int i = 0; i < kLinks; ++i) {
        const Pair& pair = kPairs[i];
        // Rest lengths are measured on the starting layout, so the model begins in balance; link
        // 5-6 gets the length of (50, 100), about 111.8.
        links_[i] = {Distance(particles_[pair.first].position, particles_[pair.second].position),
                     pair.stiffness, pair.first, pair.second};
    }
}

void Tree::Update(float dt) {
    GridObject::Update(dt);
    if (mesh_ == nullptr) return;
    Engine::Utils::BendMeshInWind(*mesh_, phase_, dt, 2.0f);
    for (int k = 0; k <= lastPartIndex_; ++k) {
        if (parts_[k] == nullptr) continue;
        const Particle& particle = particles_[ParticleOfPart(k)];
        parts_[k]->SetPosition(
            {particle.position.x + particle.partOffset.x, particle.position.y + particle.partOffset.y});
    }
    const float wind = 0.01f * std::sin(phase_ / 4 + renderState_.Position.x);
    // Only the positive half of the wave pushes, by at most 0.01; the links bring the top back. As
    // previous is untouched, Integrate carries the push on as velocity.
    if (wind >= 0.0f) particles_[5].position.x += wind;
    Integrate(dt);
    Relax();
}

void Tree::Integrate(float dt) {
    for (int k = 1; k <= 5; ++k) {
        Particle& particle = particles_[k];
        const Deku2D::Vector2 old = particle.position;
        // Verlet step: the last displacement stands in for velocity. The fixed particles 0, 6 and
        // 7 are left out of the loop.
        particle.position = {old.x + (old.x - particle.previous.x) + particle.acceleration.x * dt * dt,
                             old.y + (old.y - particle.previous.y) + particle.acceleration.y * dt * dt};
        particle.previous = old;
    }
}

void Tree::Relax() {
    for (const Link& link : links_) {
        Particle& a = particles_[link.first];
        Particle& b = particles_[link.second];
        const Deku2D::Vector2 d{b.position.x - a.position.x, b.position.y - a.position.y};
        const float r2 = link.restLength * link.restLength;
        // Approximates the length correction without a square root: f is 0 at rest length, and at
        // twice that length 1/5 - 0.5 = -0.3 before stiffness, which draws the ends together.
        const float f = (r2 / (d.x * d.x + d.y * d.y + r2) - 0.5f) * link.stiffness;
        // A link between two fixed particles would make this sum 0 and the division below invalid,
        // so each pair in kPairs has a movable end.
        const float weights = a.weight + b.weight;
        // Each end takes its share by weight: on link 4-5 particle 4 moves 0.2 of the correction
        // and particle 5 moves 0.8.
        a.position.x -= d.x * f * a.weight / weights;
        a.position.y -= d.y * f * a.weight / weights;
        b.position.x += d.x * f * b.weight / weights;
        b.position.y += d.y * f * b.weight / weights;
    }
}

}  // namespace Game
