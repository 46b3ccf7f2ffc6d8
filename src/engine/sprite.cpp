#include "src/engine/sprite.h"

#include "engine/core/log/crash_report.h"

namespace Engine {

Frame::~Frame() = default;

void Frame::SetFilename(const std::string& fileName) {
    sprite_ = std::make_shared<TextureHandle>(fileName);
    QZ_ASSERT(sprite_->Get() != nullptr);
}

std::string Frame::GetFilename() const {
    return sprite_ ? sprite_->GetFileName() : std::string();
}

MFLECT_DEFINE_GET_TYPE_INFO(Sprite, "Sprite")

Sprite::~Sprite() = default;

void Sprite::SetSequence(int sequenceIndex) {
    // The index is known not to be negative when it meets the unsigned size.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wsign-compare"
    QZ_ASSERT(sequenceIndex >= 0 && sequenceIndex < sequences_.size());
#pragma GCC diagnostic pop
    sequenceIndex_ = sequenceIndex;
    if (frameIndex_ >= static_cast<int>(sequences_[static_cast<size_t>(sequenceIndex)].Frames.size()))
        frameIndex_ = 0;
}

}  // namespace Engine
