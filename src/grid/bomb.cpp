/*
 * Runs a bomb's fuse from its first counted step to its own deletion.
 */
#include "src/grid/bomb.h"

#include "engine/core/log/crash_report.h"
#include "src/grid/grid_object.h"
#include "src/widgets/radial_bar.h"

namespace Game {

Bomb::Bomb(GridObject* bombObject) : bombObject_(bombObject) {
    if (bombObject == nullptr) appFatalErrorAt("incorrect pBombGridObject value", __FILE__, __LINE__);
    bombObject->DrawGrid = false;
}

void Bomb::Update(float dt) {
    if (paused_ || displayObject_ == nullptr) return;
    elapsed_ += dt;
    // A fuse time of 0 or less shows a full bar instead of dividing by it.
    if (displayObject_->GetBarBack() != nullptr && displayObject_->GetProgressBar() != nullptr)
        displayObject_->GetProgressBar()->SetProgress(fuseTime_ > 0.0f ? elapsed_ / fuseTime_ : 1.0f);
    // The order matters: the callback still gets a live fuse and bomb object, and no member may be
    // touched after the final delete.
    if (!(elapsed_ > fuseTime_) || !callback_) return;
    elapsed_ = 0.0f;
    if (bombObject_->GetParent() != nullptr) bombObject_->RemoveFromParent();
    callback_(this);
    delete bombObject_;
    delete this;
}

}  // namespace Game
