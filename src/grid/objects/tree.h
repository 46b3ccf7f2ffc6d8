#pragma once
// A tree: once placed, a tree that can still be cut sways in the wind. Its "Base" sprite
// becomes a bending mesh, and up to four parts ("Base_0" to "Base_3") ride a small spring model
// of eight particles and fourteen links. A stump (TransformTo "nothing") stands still.
#include "src/engine/distortion_mesh.h"
#include "src/grid/grid_object.h"

namespace Game {

class Tree : public GridObject {
public:
    struct Particle {
        Deku2D::Vector2 position{0.0f, 0.0f};
        Deku2D::Vector2 previous{0.0f, 0.0f};
        Deku2D::Vector2 acceleration{0.0f, 0.0f};
        Deku2D::Vector2 partOffset{0.0f, 0.0f};
        // 0 fixes the particle.
        float weight = 0.0f;
    };
    struct Link {
        float restLength = 0.0f;
        float stiffness = 0.0f;
        int first = 0;
        int second = 0;
    };
    static constexpr int kParts = 4;
    static constexpr int kParticles = 8;
    static constexpr int kLinks = 14;

    // Draws the wind phase from the standard random function and advances the shared
    // generator by one step.
    Tree();
    // The record registered as "Tree", looked up once.
    static const mflect::type_info* StaticTypeInfo();
    const mflect::type_info* GetTypeInfo() const override;
    // The grid object's update, then, with a mesh, the bending, the parts and the spring model.
    void Update(float dt) override;
    // The grid object's placing, then, unless a stump, a new phase and the sway model rebuilt.
    void OnPlaced() override;

    Engine::DistortionMesh* GetMesh() const { return mesh_; }
    Engine::TransformActor* GetPart(int index) const { return parts_[index]; }
    int GetLastPartIndex() const { return lastPartIndex_; }
    const Particle& GetParticle(int index) const { return particles_[index]; }

private:
    void BuildSpringModel();
    // The particle a part rides: the highest part found rides particle 4, those below it lower ones.
    int ParticleOfPart(int part) const { return part - lastPartIndex_ + 4; }
    void Integrate(float dt);
    void Relax();

    Engine::DistortionMesh* mesh_ = nullptr;
    Engine::TransformActor* parts_[kParts] = {};
    Deku2D::Vector2 partRestPositions_[kParts] = {};
    float phase_ = 0.0f;
    // -1 while no part is found.
    int lastPartIndex_ = -1;
    Particle particles_[kParticles] = {};
    Link links_[kLinks] = {};
};

}  // namespace Game
