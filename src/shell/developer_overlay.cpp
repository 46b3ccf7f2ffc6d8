/*
 * Creates and destroys the one overlay actor, held in a global; without the picture file the actor
 * still exists but gets no frame.
 */
#include "src/shell/developer_overlay.h"

#include "engine/core/fs/file_api.h"

Engine::SpriteActor* OverlayActor = nullptr;

namespace {

constexpr const char* kOverlayPath = "./overlay.png";

// A sprite actor that takes a whole picture as its one frame.
class OverlaySprite : public Engine::SpriteActor {
public:
    void ShowPicture(const std::string& path) {
        // Old frames go first, so the new picture becomes frame 0, the index its sequence names.
        sprite_.ClearFrames();
        sprite_.ClearSequences();
        sprite_.AddFrame(Engine::Frame(path, 0, 0, 1, 1));
        sprite_.AddSequence(Engine::Sequence{{0}, false});
        SizeToCurrentFrame();
    }
};

}  // namespace

void CreateOverlayActor() {
    auto* overlay = new OverlaySprite;
    overlay->SetVisible(false);
    if (fileExists(kOverlayPath)) overlay->ShowPicture(kOverlayPath);
    OverlayActor = overlay;
}

void DestroyOverlayActor() {
    // Null before creation and after a first call, when delete does nothing.
    delete OverlayActor;
    OverlayActor = nullptr;
}
