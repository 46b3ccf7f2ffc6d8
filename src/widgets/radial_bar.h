#pragma once
// A sprite shown as a pie that fills clockwise from twelve o'clock: the progress of a worker's
// job, a bomb's fuse, a bonus's time and the loading screen's bar. Its owner copies the sprite
// in; a bar whose sprite has no frames draws nothing.
#include <array>
#include <cstdint>

#include "src/engine/sprite.h"
#include "src/engine/transform_actor.h"

namespace Game {

class RadialBar : public Engine::TransformActor {
public:
    static constexpr int kVertexCount = 10;
    static constexpr int kMaxTriangles = 8;

    RadialBar();

    // The fan of triangles about the centre at the world position, translation only, with the
    // texture of the sprite's first frame.
    void Draw() override;
    // p kept within 0..1: 1 + floor(8p) triangles (at most 8), the last ending at the angle of p.
    void SetProgress(float progress);

    void SetSprite(const Engine::Sprite& sprite) { sprite_ = sprite; }
    float GetProgress() const { return progress_; }
    int GetTriangleCount() const { return triangleCount_; }
    const std::array<Deku2D::Vector2, kVertexCount>& GetVertices() const { return vertices_; }
    const std::array<Deku2D::Vector2, kVertexCount>& GetTexCoords() const { return texCoords_; }

private:
    void SetRimVertex(int index, double angle, float halfWidth, float halfHeight);

    Engine::Sprite sprite_;
    int triangleCount_ = 0;
    float progress_ = 0.0f;
    std::array<Deku2D::Vector2, kVertexCount> vertices_{};
    std::array<uint32_t, kVertexCount> colours_{};
    std::array<Deku2D::Vector2, kVertexCount> texCoords_{};
    std::array<uint16_t, 3 * kMaxTriangles> indices_{};
};

}  // namespace Game
