#pragma once
// The animated layers over a level's picture: drifting clouds, flowing lava and water caustics,
// each a tile picture sampled with wrap addressing through a mask picture of the level. A level
// has a layer when the resource manifest names its mask: the picture's identifier followed by
// "_ALPHA_CLOUDS", "_ALPHA_LAVA" or "_ALPHA" (water).
#include <string>
#include <vector>

#include "deku2d/2de_Core.h"
#include "src/engine/sprite.h"

namespace Game {

class TerrainLayers {
public:
    static constexpr int kCausticFrames = 32;
    // The water repeats one caustic picture every so many pixels, whatever its size.
    static constexpr float kCausticPeriod = 154.0f;

    // aspect: the logical screen's width over its height, which stretches the lava vertically.
    explicit TerrainLayers(float aspect) : aspect_(aspect) {}

    // The layers of the level picture, in place of any made before. A layer whose mask or tile
    // has no frame with a texture is not shown, with a log line.
    void Build(const std::string& pictureId);
    // Scrolls the lava and the clouds to the left and moves the caustics on, by dt seconds.
    void Update(float dt);
    // Each shown layer over the picture's top-left corner, clouds, lava, then water.
    void Draw(int x, int y);

    bool CloudsShown() const { return clouds_.shown; }
    bool LavaShown() const { return lava_.shown; }
    bool WaterShown() const { return water_.shown; }

    // Pixels of the tile pictures.
    Deku2D::Vector2 lavaOrigin_{0.0f, 0.0f};
    Deku2D::Vector2 cloudOrigin_{0.0f, 0.0f};
    // Pixels a second, set by the level screen.
    float lavaSpeed_ = 0.0f;
    float cloudSpeed_ = 0.0f;
    // 0..255, set by the level screen.
    float cloudAlpha_ = 0.0f;
    float lavaAlpha_ = 0.0f;
    int causticAlpha_ = 128;
    // The caustic picture shown, 0 to below 32.
    float causticTime_ = 0.0f;

private:
    struct Layer {
        bool shown = false;
        Engine::Frame mask;
        // One for the clouds and the lava, one per caustic picture for the water.
        std::vector<Engine::Frame> tiles;
    };

    // The layer with its mask and tiles, or hidden with a log line naming the first picture
    // without a frame to show.
    static void BuildLayer(Layer& layer, const std::string& maskId, const std::vector<std::string>& tileIds);
    void DrawLayer(Layer& layer, const Engine::Frame& tile, const Deku2D::Vector2& origin,
                   const Deku2D::Vector2& scale, int alpha, int x, int y);

    float aspect_;
    Layer clouds_;
    Layer lava_;
    Layer water_;
};

}  // namespace Game
