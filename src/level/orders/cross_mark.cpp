// The mark of a refused click: a cross that shrinks and fades out over one second.
#include "src/engine/distortion_mesh.h"
#include "src/engine/transform_actor.h"
#include "src/level/game_screen.h"

namespace {

constexpr float kHudStripHeight = 54.0f;
constexpr float kLife = 1.0f;
// The largest part of its distance to the centre that a vertex covers in one update.
constexpr float kEasing = 0.01f;

// Removes itself when its time is up, so ShowCrossMark keeps no pointer to it.
class CrossMark : public Engine::TransformActor {
public:
    explicit CrossMark(Deku2D::Vector2 point) {
        SetPosition(point);
        mesh_ = new Engine::DistortionMesh;
        mesh_->SetSpriteId("IMG_II_CROSS");
        mesh_->SetFrame(0);
        mesh_->SetPivot({0.5f, 0.5f});
        mesh_->RebuildMesh();
        AddChild(mesh_);
    }

    void Update(float dt) override {
        Engine::TransformActor::Update(dt);
        // Once the time is up the deletion is already scheduled, and further updates must not
        // schedule it again.
        if (remaining_ <= 0.0f) return;
        remaining_ -= dt;
        // The holder goes with its mesh, so no empty actor stays behind in the top layer.
        if (remaining_ <= 0.0f) {
            // Leaving here also keeps a negative share out of the cast to uint8_t below.
            ScheduleDelete();
            return;
        }
        // Falls from 1 towards 0 and drives both effects: at 0.5 alpha is 127 and a vertex 20
        // units from the centre moves 0.1.
        const float share = remaining_ / kLife;
        Engine::Color colour = mesh_->Color;
        colour.a = static_cast<uint8_t>(share * 255.0f);
        mesh_->SetColor(colour);
        const Deku2D::Vector2 centre{mesh_->GetSize().x * 0.5f, mesh_->GetSize().y * 0.5f};
        for (int column = 0; column < mesh_->GetColumns(); ++column) {
            for (int row = 0; row < mesh_->GetRows(); ++row) {
                Deku2D::Vector2& position = *mesh_->GetVertex(column, row).position;
                position.x += (centre.x - position.x) * share * kEasing;
                position.y += (centre.y - position.y) * share * kEasing;
            }
        }
    }

private:
    Engine::DistortionMesh* mesh_ = nullptr;
    float remaining_ = kLife;
};

}  // namespace

void GameScreen::ShowCrossMark(Deku2D::Vector2 point) {
    // Tested before ToLayer, so the strip is measured in the caller's coordinates; a y of 54 still
    // gets a mark.
    if (point.y < kHudStripHeight) return;
    GetTop()->AddChild(new CrossMark(ToLayer(point)));
}
