#pragma once
// A sprite actor drawn as a grid of vertices that code moves and tints (the wind sway of trees,
// the level screen's distortion). A change of the sprite's frame resets the grid.
#include <vector>

#include "src/engine/sprite_actor.h"

namespace Engine {

class DistortionMesh : public SpriteActor {
public:
    // Pointers into one vertex of the mesh, valid until the grid is rebuilt.
    struct VertexRef {
        Deku2D::Vector2* position;  // relative to the actor's world position
        Deku2D::Vector2* texCoord;  // fractions of the texture
        Engine::Color* color;
    };

    // At most this many vertices are drawn.
    static constexpr int kMaxVertices = 4096;

    // A 2 x 2 grid built at once.
    DistortionMesh();
    // The record registered as "DistortionMesh", looked up once: a cast to the class needs its own, not
    // the base's.
    static const mflect::type_info* StaticTypeInfo();
    const mflect::type_info* GetTypeInfo() const override;
    ~DistortionMesh() override;
    // Fatal without a valid sprite; each cell a quad, unscaled, coloured by the world colour
    // modulated by each vertex's own.
    void Draw() override;
    // The sprite actor's rule, then the grid built for the frame.
    void OnLoaded() override;

    // Vertex (column, row); fatal outside the grid.
    VertexRef GetVertex(int column, int row);
    int GetColumns() const { return columns_; }
    int GetRows() const { return rows_; }
    // Sets the grid size (at least 2 x 2) and rebuilds.
    void SetGridSize(int columns, int rows);
    // Spreads the vertices evenly over the current frame, white.
    void RebuildMesh();

private:
    int columns_ = 2;
    int rows_ = 2;
    std::vector<Deku2D::Vector2> vertices_;
    std::vector<Deku2D::Vector2> texCoords_;
    std::vector<Engine::Color> colors_;
    // The sprite position the grid was last built for.
    int lastFrameIndex_ = 0;
};

}  // namespace Engine
