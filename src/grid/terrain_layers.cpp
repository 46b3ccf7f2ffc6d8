/*
 * Draws up to three animated tile layers over a level picture, each cut out by the alpha of a mask
 * picture. Build collects the pictures and decides which layers are shown, Update moves scroll
 * origins and the caustic time, and Draw turns that state into texture coordinates. A layer's
 * shown flag is the guard between them: it is set only once the mask and the tiles are stored, so
 * Draw can use the tiles without checking for an empty list. Build leaves the origins, speeds and
 * alphas as they are.
 */
#include "src/grid/terrain_layers.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

#include "engine/core/log/log.h"
#include "engine/media/render/renderer.h"
#include "engine/media/sprite/sprite.h"
#include "src/widgets/resource_front_end.h"

namespace Game {

namespace {

namespace TextureOp = platform::gpu::TextureOp;

// The mask's alpha on the first stage (clamped), the tile's colour on the second (wrapped).
constexpr sDrawState kLayerState(sTextureOps{TextureOp::Modulate, TextureOp::Modulate, TextureOp::SelectArg2},
                                 kBlendAlpha);

// Frame 0 of the manifest's picture, when the picture has one with a texture and a size; the
// missing picture the manifest gives for an entry it refused (it names no file) is none.
std::optional<Engine::Frame> PictureFrame(const std::string& id) {
    const Engine::Sprite sprite = ResourceFrontEnd::GetManifest().GetSprite(id);
    if (sprite.GetFrameCount() == 0 || sprite.GetSequenceCount() == 0 || sprite.GetSequence(0).Frames.empty())
        return std::nullopt;
    const int index = sprite.GetSequence(0).Frames[0];
    if (index < 0 || index >= sprite.GetFrameCount()) return std::nullopt;
    Engine::Frame frame = sprite.GetFrame(index);
    if (frame.GetFilename().empty() || !frame.HasTexture() || !(frame.Width > 0 && frame.Height > 0))
        return std::nullopt;
    return frame;
}

// Rounds before limiting: 127.6 becomes 128, 300 becomes 255 and -3 becomes 0.
int LayerAlpha(float alpha) {
    return static_cast<int>(std::clamp(std::lround(alpha), 0L, 255L));
}

}  // namespace

void TerrainLayers::BuildLayer(Layer& layer, const std::string& maskId,
                               const std::vector<std::string>& tileIds) {
    // The pictures of the layer built before stay loaded until the new one holds them: a rebuild
    // from the same pictures finds them loaded instead of decoding them again.
    const Layer previous = std::exchange(layer, Layer());
    // The layer has already been reset, so a level without this mask simply keeps it hidden, with
    // no log line.
    if (!ResourceFrontEnd::GetManifest().HasImage(maskId)) return;
    // The mask goes first, which is why frames[0] is the mask below and the rest are the tiles.
    std::vector<std::string> ids{maskId};
    ids.insert(ids.end(), tileIds.begin(), tileIds.end());
    std::vector<Engine::Frame> frames;
    // Frames gather in a local list and reach the layer only when each one was found. One missing
    // caustic picture therefore hides the whole water layer.
    for (const std::string& id : ids) {
        std::optional<Engine::Frame> frame = PictureFrame(id);
        if (!frame) {
            logPrintf("Level layer %s not shown: the picture %s has no frame with a texture", maskId.c_str(),
                      id.c_str());
            return;
        }
        frames.push_back(*frame);
    }
    layer.mask = frames[0];
    layer.tiles.assign(frames.begin() + 1, frames.end());
    layer.shown = true;
}

void TerrainLayers::Build(const std::string& pictureId) {
    BuildLayer(clouds_, pictureId + "_ALPHA_CLOUDS", {"IMG_SH_CLOUD_TILE"});
    BuildLayer(lava_, pictureId + "_ALPHA_LAVA", {"IMG_SH_LAVA_TILE"});
    std::vector<std::string> caustics;
    for (int i = 0; i < kCausticFrames; ++i) caustics.push_back("CAUSTIC_" + std::to_string(i));
    BuildLayer(water_, pictureId + "_ALPHA", caustics);
}

void TerrainLayers::Update(float dt) {
    if (lava_.shown) lavaOrigin_.x -= lavaSpeed_ * dt;
    if (clouds_.shown) cloudOrigin_.x -= cloudSpeed_ * dt * 1.6f;
    // Fifteen caustic pictures a second, so the 32 pictures repeat after about 2.1 seconds. This
    // runs even while the water is hidden.
    causticTime_ += 15.0f * dt;
    // The restart drops the excess: 31.9 advanced by 0.25 goes to 0, not to 0.15.
    if (causticTime_ >= kCausticFrames) causticTime_ = 0.0f;
}

void TerrainLayers::Draw(int x, int y) {
    if (clouds_.shown) {
        // The scale is how often the tile repeats across the mask, here at its own size: a mask
        // 1024 wide over a tile 256 wide repeats it 4 times.
        const Engine::Frame& tile = clouds_.tiles[0];
        DrawLayer(clouds_, tile, cloudOrigin_,
                  {clouds_.mask.Width / tile.Width, clouds_.mask.Height / tile.Height},
                  LayerAlpha(cloudAlpha_), x, y);
    }
    if (lava_.shown)
        DrawLayer(lava_, lava_.tiles[0], lavaOrigin_, {5.0f, 5.0f * aspect_}, LayerAlpha(lavaAlpha_), x, y);
    if (water_.shown) {
        // causticTime_ is public, so the index is limited here as well as in Update.
        const int frame = std::clamp(static_cast<int>(std::floor(causticTime_)), 0, kCausticFrames - 1);
        DrawLayer(water_, water_.tiles[static_cast<size_t>(frame)], {0.0f, 0.0f},
                  {water_.mask.Width / kCausticPeriod, water_.mask.Height / kCausticPeriod},
                  std::clamp(causticAlpha_, 0, 255), x, y);
    }
}

// Takes the layer as non-const because a tile that cannot wrap hides it for good. The log line
// thus appears once, not on each draw, until Build shows the layer again.
void TerrainLayers::DrawLayer(Layer& layer, const Engine::Frame& tile, const Deku2D::Vector2& origin,
                              const Deku2D::Vector2& scale, int alpha, int x, int y) {
    CSprite* tileSprite = tile.GetTexture().Get();
    if (!grSpriteHasOwnTexture(tileSprite)) {
        // Wrapping a texture shared with other pictures would sample all of them.
        logPrintf(
            "Level layer not shown: its tile %s has no texture of its own (not a power-of-two picture?)",
            tile.GetFilename().c_str());
        layer.shown = false;
        return;
    }
    const Engine::Frame& mask = layer.mask;
    const Engine::TextureHandle& maskTexture = mask.GetTexture();
    // The mask's U and V are fractions of its texture and are passed on in texels: 0.25 of a 512
    // wide texture is 128. The tile's origin goes the other way, from pixels to tile widths: -64
    // on a tile 256 wide is -0.25.
    const float width = static_cast<float>(maskTexture.GetWidth());
    const float height = static_cast<float>(maskTexture.GetHeight());
    // White with the layer's alpha in the top byte, so 128 gives 0x80FFFFFF. The alpha must be
    // within 0..255, which the callers in Draw ensure.
    const uint32_t colour = static_cast<uint32_t>(alpha) << 24 | 0xFFFFFFu;
    const uint32_t colours[4] = {colour, colour, colour, colour}, speculars[4] = {0, 0, 0, 0};
    grDrawDualTextureRect(kLayerState, x, y, static_cast<int>(mask.Width), static_cast<int>(mask.Height),
                          maskTexture.Get(), mask.U * width, mask.V * height, mask.USize * width,
                          mask.VSize * height, tileSprite, origin.x / tile.Width, origin.y / tile.Height,
                          scale.x, scale.y, colours, speculars, 0);
}

}  // namespace Game
