/*
 * Builds sprite actors and distortion meshes and makes meshes sway. MorphBaseIntoDistMesh swaps a
 * map object's base sprite for a mesh, and the animated variant hangs a DistMeshAnimator under
 * that mesh. The animator then calls BendMeshInWind on each of its updates with a phase of its
 * own.
 */
#include "src/engine/utils/sprite_actors.h"

#include <cmath>

#include "src/engine/utils/random.h"

namespace Engine::Utils {

namespace {

SpriteActor* AsSpriteActor(Actor* actor) {
    return static_cast<SpriteActor*>(mflect::object_cast(actor, SpriteActor::StaticTypeInfo()));
}

// Bends the mesh it belongs to: each column's upper vertices swing sideways against the one
// below, further the higher they are.
class DistMeshAnimator : public Actor {
public:
    // The mesh is not owned: the animator is inserted as its child and keeps a plain pointer back
    // to it.
    DistMeshAnimator(DistortionMesh* mesh, float phase) : mesh_(mesh), phase_(phase) {}

    void Update(float dt) override { BendMeshInWind(*mesh_, phase_, dt, 1.5f); }

private:
    DistortionMesh* mesh_;
    float phase_;
};

}  // namespace

SpriteActor* CreateSpriteActor(const std::string& spriteId, int frame) {
    auto* actor = new SpriteActor();
    actor->SetSpriteId(spriteId);
    actor->SetFrame(frame);
    return actor;
}

DistortionMesh* MakeDistortionMesh(const SpriteActor& spriteActor) {
    auto* mesh = new DistortionMesh();
    spriteActor.CopyPropertiesTo(mesh);
    mesh->SetGridSize(2, 2);
    // Called last, once the copied properties and the grid size are in place.
    mesh->OnLoaded();
    return mesh;
}

DistortionMesh* MorphBaseIntoDistMesh(Actor* actor) {
    Actor* visual = actor->FindChild("Visual", true);
    if (visual == nullptr) return nullptr;
    SpriteActor* base = nullptr;
    // Looks at the direct children only and ends at the first match, so a deeper "Base" is not
    // found.
    for (int i = 0; i < visual->GetChildCount() && base == nullptr; ++i) {
        SpriteActor* child = AsSpriteActor(visual->GetChild(i));
        if (child != nullptr && child->GetName() == "Base") base = child;
    }
    if (base == nullptr) return nullptr;
    auto* mesh = new DistortionMesh();
    mesh->SetPosition(base->Position);
    mesh->SetName(base->GetName());
    mesh->SetSpriteId(base->GetSpriteId());
    mesh->SetFrame(base->SpriteFrame);
    mesh->SetGridSize(2, 2);
    mesh->SetVisible(true);
    mesh->Animate = base->Animate;
    mesh->OnLoaded();
    // The sprite is only scheduled for deletion, so it is hidden to keep it from showing together
    // with the mesh until then.
    base->ScheduleDelete();
    base->SetVisible(false);
    visual->AddChild(mesh);
    return mesh;
}

void MorphBaseIntoDistMeshAndAnimate_(Actor* actor) {
    // A random starting phase keeps neighbouring objects from swaying in step.
    if (DistortionMesh* mesh = MorphBaseIntoDistMesh(actor))
        mesh->InsertChild(new DistMeshAnimator(mesh, RandomFloat(0.0f, 16.14f)), 0);
}

void BendMeshInWind(DistortionMesh& mesh, float& phase, float dt, float amplitude) {
    const int rows = mesh.GetRows();
    for (int c = 0; c < mesh.GetColumns(); ++c) {
        // Row 0 is the top and the lowest row is never written, so it anchors the column. With 3
        // rows, row 0 swings by twice the amplitude term and row 1 by once.
        for (int r = 0; r + 1 < rows; ++r) {
            phase += 5 * dt;
            // The row below is bent after this one, so its x is still that of the previous step.
            const float below = mesh.GetVertex(c, r + 1).position->x;
            mesh.GetVertex(c, r).position->x =
                below + std::sin(phase / 4) * amplitude * static_cast<float>(rows - r - 1);
        }
    }
}

}  // namespace Engine::Utils
