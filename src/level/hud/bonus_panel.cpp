// The HUD's bonus panel: the mana bar, the four bonus buttons with their progress covers, and
// the clock bonus whose icon flies into the snowflake and freezes the clock bar.
#include <algorithm>
#include <string>

#include "engine/core/log/crash_report.h"
#include "engine/core/log/log.h"
#include "src/engine/animation/animate.h"
#include "src/engine/button.h"
#include "src/engine/distortion_mesh.h"
#include "src/engine/localize.h"
#include "src/engine/prefab/actor_loader.h"
#include "src/engine/utils/random.h"
#include "src/level/hud/hud.h"
#include "src/shell/tutorial_manager.h"
#include "src/widgets/tooltip.h"

namespace Game {

namespace {

constexpr const char* kBonusPrefab = "res/json/interface/templates/BonusStuff.json>";
constexpr float kCoverHeight = 37.0f;
constexpr float kSnowflakeHeight = 36.0f;
constexpr float kFade = 0.2f;
constexpr float kFirstRunDuration = 15.0f;
constexpr int kBonusButtonLayer = 2;
constexpr int kFrostFillFrame = 2;
constexpr int kDayFillFrame = 0;
constexpr int kEveningFillFrame = 1;
// The digit of "Bonus" + slot index.
constexpr size_t kSlotDigit = 5;

// Returns null after a log line when the prefab does not load or its root is no GridObject; an
// actor of the wrong type is deleted here. SetUpBonusSlot then leaves that slot empty instead of
// stopping the level.
GridObject* LoadBonusIcon(int index) {
    const std::string path = kBonusPrefab + std::to_string(index);
    std::string error;
    Engine::Actor* actor = Engine::Utils::LoadActor(path, true, &error);
    auto* icon = mflect::object_as<GridObject>(actor);
    if (icon == nullptr) {
        delete actor;
        logPrintf("HUD: no bonus icon from \"%s\" %s\n", path.c_str(), error.c_str());
    }
    return icon;
}

void SetRow(Engine::DistortionMesh& mesh, int row, float v, float y) {
    for (int column = 0; column < 2; ++column) {
        Engine::DistortionMesh::VertexRef vertex = mesh.GetVertex(column, row);
        vertex.texCoord->y = v;
        vertex.position->y = y;
    }
}

// The cover between runs is withdrawn, as a run leaves it.
void WithdrawCover(HUD::BonusSlot& slot) {
    if (slot.overlay != nullptr) SetRow(*slot.overlay, 0, 1.0f, kCoverHeight);
}

// The name carries the slot: "Bonus2" gives 2. A name too short gives 0 and a digit past 3 is held
// at 3, so the result stays an index of the four slots.
int SlotOfButton(const Engine::Button& button) {
    const std::string name = button.GetUniqueName();
    return name.size() > kSlotDigit ? std::clamp(name[kSlotDigit] - '0', 0, 3) : 0;
}

}  // namespace

void HUD::SetUpBonusSlots() {
    // The clock slot uses the snowflake's mesh as its cover, and UpdateBonusSlot dereferences that
    // cover unchecked during a clock run. MakePieces must therefore have run first.
    clockSlot_ = {snowflakeMesh_, nullptr, nullptr, 0.0f, 0.1f, 0.0f, false, true, false};
    for (int i = 0; i < static_cast<int>(bonusSlots_.size()); ++i) SetUpBonusSlot(i);
}

void HUD::SetUpBonusSlot(int index) {
    BonusSlot& slot = bonusSlots_[static_cast<size_t>(index)];
    slot.icon = LoadBonusIcon(index);
    if (slot.icon == nullptr) return;
    slot.icon->DrawGrid = false;
    slot.icon->DrawHitBoxes = false;
    slot.icon->SetVisible(false);
    GetRoot()->InsertChild(slot.icon, 0);
    // The cover goes over the big icon, above at most its first three siblings.
    auto* bigIcon = mflect::object_as<Engine::SpriteActor>(slot.icon->FindChild("BigIcon", true));
    if (bigIcon != nullptr) {
        slot.overlay = new Engine::DistortionMesh;
        slot.overlay->SetSpriteId("IMG_II_BONUS_PROGRESS");
        slot.overlay->RebuildMesh();
        slot.overlay->SetPosition({-3.0f, -1.0f});
        Engine::Actor* holder = bigIcon->GetParent();
        holder->InsertChild(slot.overlay, std::min(3, holder->GetChildCount()));
    }
    // The requirement is a share of the full bar, turned here into seconds of filling: 0.5 of a
    // 60-second bar costs 30.
    slot.cost = manaFillTime_ * RequirementOf(slot.icon->Name);
    // A kind that RequirementOf does not know costs 0 and ends here without a button. Getting past
    // this line also means manaFillTime_ is not 0, which the division below needs.
    if (slot.cost <= 1.0f) return;
    slot.dirty = true;
    const float width = bonusBarFill_->GetSprite().GetCurrentFrame().Width;
    // The icon stands where the growing bar reaches its cost: 30 of 60 puts it half the fill's
    // width from the left end.
    slot.icon->SetPosition(
        {bonusBarFill_->GetPosition().x + slot.cost / manaFillTime_ * width, bonusBarFill_->GetPosition().y});
    slot.icon->SetPivot({0.5f, 0.0f});
    slot.button = new Engine::Button;
    slot.button->SetUniqueName("Bonus" + std::to_string(index));
    slot.button->SetHitBox(slot.icon->GetHitBox());
    slot.icon->InsertChild(slot.button, 0);
    RegisterButton(slot.button, kBonusButtonLayer);
    const std::string name = slot.button->GetUniqueName();
    SetHoverEnterHandler(name, [this](Engine::Button* button) { OnBonusHoverEnter(button); });
    SetHoverLeaveHandler(name, [this](Engine::Button*) { hudTooltip_->FadeOut(); });
    SetClickHandler(name, [this](Engine::Button* button) { OnBonusClick(button); });
    // Starting below the duration keeps UpdateBonusSlot from taking the new slot for a finished
    // run and calling onBonusEnd_.
    slot.elapsed = 0.0f;
    slot.duration = kFirstRunDuration;
    SetBonusAvailable(index, false);
    SetBonusActive(index, false);
}

float HUD::RequirementOf(const std::string& kind) const {
    if (kind == "Boots") return bonusLevelSettings_.BootsBonusTimeRequirement;
    if (kind == "Axe") return bonusLevelSettings_.AxeBonusTimeRequirement;
    if (kind == "Hammer") return bonusLevelSettings_.HammerBonusTimeRequirement;
    if (kind == "Bag") return bonusLevelSettings_.BagBonusTimeRequirement;
    return 0.0f;
}

// The result -1 stands both for an unknown kind and for one whose icon did not load, so callers
// need a single test.
int HUD::SlotOfKind(const std::string& kind) const {
    for (size_t k = 0; k < bonusSlots_.size(); ++k)
        if (bonusSlots_[k].icon != nullptr && bonusSlots_[k].icon->Name == kind) return static_cast<int>(k);
    return -1;
}

void HUD::UpdateManaBar() {
    if (mana_ == 0.0f) return;
    const float width = bonusBarFill_->GetSprite().GetCurrentFrame().Width;
    const float share = manaFillTime_ > 0.0f ? mana_ / manaFillTime_ : 0.0f;
    // Position and texture end at the same share, so the bar is cut off, not squeezed: with 15 of
    // 60 and a width of 200 the right edge is at 50 and its texture coordinate at 0.25.
    for (int row = 0; row < 2; ++row) {
        Engine::DistortionMesh::VertexRef start = bonusBarFill_->GetVertex(0, row);
        start.position->x = 0.0f;
        start.texCoord->x = 0.0f;
        Engine::DistortionMesh::VertexRef end = bonusBarFill_->GetVertex(1, row);
        end.position->x = share * width;
        end.texCoord->x = share;
    }
}

bool HUD::HasVisibleBonus() const {
    return std::any_of(bonusSlots_.begin(), bonusSlots_.end(),
                       [](const BonusSlot& slot) { return slot.icon != nullptr && slot.icon->IsVisible(); });
}

// The look is marked stale on a change, but the tutorial hears of each call with on set.
// UpdateBonuses passes true just when the slot was not yet available, so one fill raises one
// event.
void HUD::SetBonusAvailable(int slot, bool on) {
    BonusSlot& bonus = bonusSlots_[static_cast<size_t>(slot)];
    if (bonus.available != on) bonus.dirty = true;
    bonus.available = on;
    if (on) TutorialManager::GetInstance().OnEvent({"OnBonusAvailable", ""});
}

void HUD::SetBonusActive(int slot, bool on) {
    BonusSlot& bonus = bonusSlots_[static_cast<size_t>(slot)];
    if (bonus.active != on) bonus.dirty = true;
    bonus.active = on;
    if (on) TutorialManager::GetInstance().OnEvent({"OnBonusActivated", ""});
}

void HUD::UpdateBonuses(float dt) {
    const bool shown = HasVisibleBonus();
    bonusBarBack_->SetVisible(shown);
    bonusBarFill_->SetVisible(shown);
    // A removal waits until its run is over. The stock is looked at again then, because
    // AddBonusButton may have raised it meanwhile, in which case the icon stays.
    std::erase_if(pendingRemovals_, [this](int k) {
        const BonusSlot& slot = bonusSlots_[static_cast<size_t>(k)];
        if (slot.active) return false;
        if (bonusStock_[static_cast<size_t>(k)] == 0) slot.icon->SetVisible(false);
        if (!HasVisibleBonus()) mana_ = 0.0f;
        return true;
    });
    // Mana counts seconds and grows while a bonus icon is visible. The cap equals the cost of a
    // requirement of 1, so such a bonus becomes available when the bar is full.
    if (HasVisibleBonus()) mana_ = std::min(mana_ + dt, manaFillTime_);
    for (int k = 0; k < static_cast<int>(bonusSlots_.size()); ++k) {
        BonusSlot& slot = bonusSlots_[static_cast<size_t>(k)];
        if (slot.icon == nullptr || slot.cost < 1.0f) continue;
        if (slot.cost <= mana_ && !slot.available) SetBonusAvailable(k, true);
        if (slot.cost > mana_) {
            if (slot.available) slot.dirty = true;
            slot.available = false;
        }
        UpdateBonusSlot(slot, dt, false);
    }
    UpdateBonusSlot(clockSlot_, dt, true);
}

void HUD::UpdateBonusSlot(BonusSlot& slot, float dt, bool clock) {
    if (slot.active && slot.elapsed < slot.duration) {
        // The progress runs from 0 towards 1 and is drawn before the time advances. Half way
        // through a run the top row of a button's cover is at v 0.5 and y 18.5.
        const float w = slot.elapsed / slot.duration;
        if (clock) {
            // The clock's cover uses the middle third of the texture: v goes from 1/3 to 2/3 while
            // the row moves from 0 to 36, so half way it is at 0.5 and 18.
            SetRow(*slot.overlay, 0, w / 3.0f + 1.0f / 3.0f, kSnowflakeHeight * w);
            SetRow(*slot.overlay, 1, 2.0f / 3.0f, kSnowflakeHeight);
            const float thaw = 2.0f / 3.0f * slot.duration;
            // True in the one frame that crosses two thirds of the run: with a duration of 9 and
            // steps of 0.5, at 5.5. The fade then takes the time left, 3.5, so the frost is gone
            // about when the run ends.
            if (slot.elapsed < thaw && thaw <= slot.elapsed + dt)
                Engine::Utils::FadeOut(timeFrost_, slot.duration - slot.elapsed,
                                       [this](Engine::Animator*) { OnFrostEnd(); });
        } else if (slot.overlay != nullptr) {
            SetRow(*slot.overlay, 0, w, kCoverHeight * w);
        }
        slot.elapsed += dt;
        if (slot.elapsed >= slot.duration) {
            slot.active = false;
            slot.dirty = true;
        }
    }
    // The elapsed time goes back to 0 before the handler runs, so the end is reported once and the
    // next run starts from the beginning.
    if (!slot.active && slot.elapsed >= slot.duration) {
        if (onBonusEnd_) {
            slot.elapsed = 0.0f;
            onBonusEnd_(slot.icon);
            slot.dirty = true;
        }
        if (!clock && slot.icon != nullptr) slot.icon->SetState("UNAVAILABLE", nullptr);
    }
    if (slot.dirty) RefreshBonusLook(slot);
}

// An active run outranks availability. The title is rewritten just while the pointer is on the
// slot's button, because hudTooltip_ is shared with other hints, such as that of the Menu button.
void HUD::RefreshBonusLook(BonusSlot& slot) {
    const bool pointed = slot.button != nullptr && slot.button->HitTest(GetMousePosition());
    const char* title = nullptr;
    if (slot.active) {
        if (slot.icon != nullptr) slot.icon->SetState("AVAILABLE_ACTIVE", nullptr);
        title = "BONUS_CURRENT";
    } else if (slot.icon != nullptr && slot.icon->IsVisible()) {
        slot.icon->SetState(slot.available ? "AVAILABLE" : "UNAVAILABLE", nullptr);
        title = slot.available ? "BONUS_AVAILABLE" : "BONUS_UNAVAILABLE";
    }
    if (pointed && title != nullptr) {
        hudTooltip_->SetTitle(Localize(title));
        hudTooltip_->Layout();
    }
    slot.dirty = false;
}

void HUD::OnBonusHoverEnter(Engine::Button* button) {
    const BonusSlot& slot = bonusSlots_[static_cast<size_t>(SlotOfButton(*button))];
    hudTooltip_->Clear();
    hudTooltip_->SetBackgroundKind(1);
    hudTooltip_->SetTitle(Localize(slot.available ? "BONUS_AVAILABLE"
                                   : slot.active  ? "BONUS_CURRENT"
                                                  : "BONUS_UNAVAILABLE"));
    hudTooltip_->SetPivot({0.5f, 0.0f});
    const Deku2D::Vector2& at = slot.icon->GetPosition();
    hudTooltip_->ShowAt({at.x, at.y + hudTooltip_->GetSize().y / 2.0f + 15.0f});
    hudTooltip_->FadeIn();
}

// Starts a run and spends the whole bar, whatever the bonus costs, so the other slots lose their
// availability too. The elapsed time is not reset here: AddBonusButton and the reported end of a
// run set it to 0.
void HUD::OnBonusClick(Engine::Button* button) {
    const int k = SlotOfButton(*button);
    BonusSlot& slot = bonusSlots_[static_cast<size_t>(k)];
    if (slot.active || !slot.available) return;
    for (BonusSlot& other : bonusSlots_)
        if (&other != &slot) WithdrawCover(other);
    SetBonusActive(k, true);
    if (slot.overlay != nullptr) slot.overlay->SetVisible(true);
    mana_ = 0.0f;
    if (onBonusStart_) onBonusStart_(slot.icon);
}

void HUD::AddBonusButton(const std::string& kind, float duration) {
    const int k = SlotOfKind(kind);
    if (k < 0) return;
    ++bonusStock_[static_cast<size_t>(k)];
    // With a removal pending the run may still be on, so the stock rises and nothing else changes;
    // resetting the slot here would restart that run.
    if (std::find(pendingRemovals_.begin(), pendingRemovals_.end(), k) != pendingRemovals_.end()) return;
    BonusSlot& slot = bonusSlots_[static_cast<size_t>(k)];
    slot.elapsed = 0.0f;
    slot.duration = duration;
    WithdrawCover(slot);
    slot.icon->SetVisible(true);
    slot.icon->SetState(slot.available ? "AVAILABLE" : "UNAVAILABLE", nullptr);
}

void HUD::RemoveBonus(const std::string& kind) {
    const int k = SlotOfKind(kind);
    if (k < 0) return;
    // A producer that stood from the level's start never added its button: the count stays at 0.
    int& stock = bonusStock_[static_cast<size_t>(k)];
    stock = std::max(0, stock - 1);
    if (std::find(pendingRemovals_.begin(), pendingRemovals_.end(), k) != pendingRemovals_.end()) return;
    BonusSlot& slot = bonusSlots_[static_cast<size_t>(k)];
    // A running bonus is finished first: the icon stays, and UpdateBonuses completes the removal
    // once active is false.
    if (slot.active) {
        pendingRemovals_.push_back(k);
        return;
    }
    slot.icon->SetVisible(false);
    if (!HasVisibleBonus()) mana_ = 0.0f;
}

// Moves the icon from its place in the level to the HUD and sends it to the snowflake. The clock
// slot stays inactive until OnBonusIconArrived, so the flight does not use up the duration.
void HUD::FlyBonusIcon(float flyTime, float duration, GridObject* icon) {
    if (icon == nullptr) appAssertionFailed("b.icon != nullptr", __FILE__, __LINE__);
    clockSlot_.icon = icon;
    // Read before the icon leaves its parent; subtracting the root's position below keeps it at
    // the same spot on screen under its new parent.
    const Deku2D::Vector2 world = icon->GetRenderState().Position;
    const Deku2D::Vector2 rootWorld = GetRoot()->GetRenderState().Position;
    if (icon->GetParent() != nullptr) icon->RemoveFromParent();
    GetRoot()->InsertChild(icon, 0);
    icon->SetPosition({world.x - rootWorld.x, world.y - rootWorld.y});
    clockSlot_.elapsed = 0.0f;
    clockSlot_.duration = duration;
    clockSlot_.active = false;
    clockSlot_.available = false;
    const Deku2D::Vector2 from = icon->GetPosition();
    const Deku2D::Vector2 to = snowflakeTop_->GetPosition();
    // The icon may start on either side of the snowflake, so the ends are sorted for the random
    // range. The two random values make the path differ from flight to flight.
    const float lo = std::min(from.x, to.x), hi = std::max(from.x, to.x);
    const float x1 = Engine::Utils::RandomFloat(lo, hi);
    const float x2 = Engine::Utils::RandomFloat(lo, hi);
    const Deku2D::Vector2 first = {x1, to.y + (from.y - to.y) / 3.0f};
    const Deku2D::Vector2 second = {x2, to.y + (from.y - to.y) * 2.0f / 3.0f};
    Engine::Utils::AnimatePosition(icon, {from, first, second, to}, flyTime, Engine::kCatmullRom,
                                   [this](Engine::Animator*) { OnBonusIconArrived(); });
}

void HUD::OnBonusIconArrived() {
    Engine::Utils::FadeOut(sunHolder_, kFade, nullptr);
    Engine::Utils::FadeIn(timeFrost_, kFade, nullptr);
    Engine::Utils::FadeIn(snowflake_, kFade, nullptr);
    snowflakeMesh_->SetVisible(true);
    Engine::Utils::AnimateColor(snowflakeMesh_, Engine::Color::FromArgb(0xFFFFFFFF),
                                Engine::Color::FromArgb(0xB4FFFFFF), kFade, Engine::kLinear, nullptr);
    Engine::Utils::FadeIn(snowflakeTop_, kFade, nullptr);
    if (clockSlot_.icon != nullptr) Engine::Utils::FadeOut(clockSlot_.icon, kFade, nullptr);
    timeBarFill_->SetFrame(kFrostFillFrame);
    // Without a start handler the clock does not become active, and UpdateBonusSlot leaves its
    // time standing. The flag is set before the call, so the run already counts as on while the
    // handler works.
    if (onBonusStart_ && !clockSlot_.available) {
        clockSlot_.active = true;
        onBonusStart_(clockSlot_.icon);
    }
}

// Runs after the fade of timeFrost_, which UpdateBonusSlot starts at two thirds of the clock's
// run; the other three frost pieces are hidden at one stroke.
void HUD::OnFrostEnd() {
    for (Engine::Actor* frost :
         {static_cast<Engine::Actor*>(snowflakeTop_), static_cast<Engine::Actor*>(snowflake_),
          static_cast<Engine::Actor*>(snowflakeMesh_)})
        frost->SetVisible(false);
}

// Above red the sun comes back and the bar takes its day frame; otherwise the sun stays away and
// the evening frame is set. With red at 30, a remaining time of 20 gives frame 1.
void HUD::EndClockBonus(float remaining, float red) {
    frozen_ = false;
    if (remaining > red) Engine::Utils::FadeIn(sunHolder_, kFade, nullptr);
    timeBarFill_->SetFrame(remaining > red ? kDayFillFrame : kEveningFillFrame);
    timeBarFill_->OnLoaded();
}

}  // namespace Game
