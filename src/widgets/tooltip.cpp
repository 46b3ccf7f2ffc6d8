/*
 * Keeps the content of the box as a flat list of actors in which a null pointer marks a row break,
 * and turns it into rows by measuring and placing in Layout. The calls that add content or set the
 * title run Layout at once, while Clear, SetStyle and SetBackgroundKind leave it to a later call.
 * PlaceNear uses the size of the last layout, so the content has to be complete before it. Fades
 * animate the colour's alpha, and a running number tells the current fade from one it replaced.
 */
#include "src/widgets/tooltip.h"

#include <algorithm>

#include "engine/app/cursor.h"
#include "engine/core/log/crash_report.h"
#include "src/engine/animation/animate.h"
#include "src/engine/utils/split.h"
#include "src/engine/utils/sprite_actors.h"
#include "src/engine/window.h"
#include "src/grid/grid_object.h"
#include "src/shell/cursors.h"

namespace Game {

namespace {

constexpr const char* kTitleFont = "res/fonts/10_white.fxml";
constexpr const char* kLineFont = "res/fonts/10_tips.fxml";
constexpr float kFullFade = 0.2f;

Engine::NineGrid* MakeBackground(const char* spriteId, float top, float bottom) {
    auto* background = new Engine::NineGrid;
    background->SetSpriteId(spriteId);
    background->SetCuts(18.0f / 37.0f, top, 19.0f / 37.0f, bottom);
    return background;
}

bool IsText(const Engine::Actor* actor) {
    return mflect::object_cast(const_cast<Engine::Actor*>(actor), Engine::TextActor::StaticTypeInfo()) !=
           nullptr;
}

Engine::ProgressBar* AsProgressBar(Engine::Actor* actor) {
    // Looked up once, on the first call, and kept for good, so the type must be registered by
    // then. An actor that is no bar casts to null, which Layout relies on.
    static const mflect::type_info* const record = mflect::type_info::find_type_info("ProgressBar");
    return static_cast<Engine::ProgressBar*>(mflect::object_cast(actor, record));
}

}  // namespace

Tooltip::Tooltip()
    : background_(MakeBackground("IMG_II_TIPS_BG", 7.0f / 11.0f, 51.0f / 77.0f)),
      emptyBackground_(MakeBackground("IMG_II_TIPS_BG_EMPTY", 14.0f / 30.0f, 16.0f / 30.0f)),
      title_(new Engine::TextActor) {
    emptyBackground_->SetVisible(false);
    title_->SetFont(kTitleFont);
    InsertChild(background_, 0);
    InsertChild(emptyBackground_, 0);
    InsertChild(title_, 0);
    currentBackground_ = background_;
}

void Tooltip::AddText(const std::string& text, const Engine::Color& colour) {
    // From here the count is one more than the breaks: "a" and "b" on two lines in an empty box
    // give two text actors, a null between them and a count of 2. The first line joins the row
    // left open by earlier content.
    if (rowCount_ == 0) rowCount_ = 1;
    const std::vector<std::string> lines = Engine::Utils::Split(text, '\n');
    for (size_t i = 0; i < lines.size(); ++i) {
        if (i > 0) AddRowBreak();
        auto* line = new Engine::TextActor;
        line->SetColor(colour);
        line->SetFont(kLineFont);
        line->SetText(lines[i]);
        InsertChild(line, 0);
        items_.push_back(line);
    }
    Layout();
}

void Tooltip::AddIcon(const std::string& spriteId, int frame) {
    Engine::SpriteActor* icon = Engine::Utils::CreateSpriteActor(spriteId, frame);
    InsertChild(icon, 0);
    items_.push_back(icon);
    Layout();
}

void Tooltip::AddProgressBar(Engine::ProgressBar* bar) {
    InsertChild(bar, 0);
    items_.push_back(bar);
    Layout();
}

void Tooltip::AddRowBreak() {
    items_.push_back(nullptr);
    ++rowCount_;
    Layout();
}

void Tooltip::Clear() {
    // Deleting the null of a row break does nothing. The title is no item and stays.
    for (auto item = items_.rbegin(); item != items_.rend(); ++item) delete *item;
    items_.clear();
    rowCount_ = 0;
    currentBackground_->SetScale({1.0f, 1.0f});
}

void Tooltip::SetTitle(const std::string& text) {
    title_->SetText(text);
    Layout();
}

void Tooltip::SetStyle(int style) {
    const platform::CursorHandle cursors[] = {CursorMain3, CursorMain2, CursorMain, CursorMain};
    if (style >= 0 && style < static_cast<int>(std::size(cursors))) Game::SetCursor(cursors[style]);
    appShowCursor(false);
    appShowCursor(true);
    style_ = style;
    if (backgroundKind_ != kEmptyBackground) currentBackground_->SetFrame(style);
}

void Tooltip::SetBackgroundKind(int kind) {
    backgroundKind_ = kind;
    const bool empty = kind == kEmptyBackground;
    background_->SetVisible(!empty);
    emptyBackground_->SetVisible(empty);
    currentBackground_ = empty ? emptyBackground_ : background_;
}

void Tooltip::ShowAt(const Deku2D::Vector2& position) {
    SetVisible(true);
    Position = position;
    Layout();
}

void Tooltip::PlaceNear(GridObject* target) {
    if (GetParent() == nullptr) appAssertionFailed("GetParent() != nullptr", __FILE__, __LINE__);
    const float w = currentBackground_->GetSize().x * currentBackground_->Scale.x;
    const float h = currentBackground_->GetSize().y * currentBackground_->Scale.y;
    const Engine::Box box = target->GetHitBox();
    const Deku2D::Vector2 at = target->GetRenderState().Position;
    // The box stays on the picture: at 1366 the bands beside it are no place for it.
    const float pictureLeft = Engine::PictureLeft();
    // The left limit is applied first and the right one last, so a box too wide for the picture
    // keeps its right margin and runs over the left.
    float left = std::max(at.x + (box.Min.x + box.Max.x) / 2.0f - w / 2.0f, pictureLeft + 3.0f);
    if (left + w > pictureLeft + Engine::kPictureWidth - 3.0f)
        left = pictureLeft + Engine::kPictureWidth - 3.0f - w;
    float top = at.y + box.Min.y - 13.0f - h;
    // With the target at y 120, a hit box from -20 to 20 and h 60, the top above would be 27, so
    // the box goes below, to 145.
    if (top < 70.0f) top = at.y + box.Max.y + 5.0f;
    const Deku2D::Vector2 origin = GetParent()->GetRenderState().Position;
    ShowAt({left - origin.x, top - origin.y});
}

void Tooltip::StartFade(int state, const Engine::Color& to, float duration) {
    for (int i = 0; i < GetChildCount(); ++i) {
        Engine::Actor* child = GetChild(i);
        if (mflect::object_cast(child, Engine::Animator::StaticTypeInfo())) child->ScheduleDelete();
    }
    // State and number are set before the animation starts, so its end callback finds them
    // whenever it runs. Deletion above is only scheduled, and a replaced fade may still call back
    // with its old number, which is then ignored.
    fadeState_ = state;
    const int number = ++fadeNumber_;
    Engine::Utils::AnimateColor(this, Color, to, duration, Engine::kLinear,
                                [this, number](Engine::Animator*) {
                                    if (number != fadeNumber_) return;
                                    if (fadeState_ == kFadingOut) FinishFadeOut();
                                    fadeState_ = kNoFade;
                                });
}

void Tooltip::FadeIn() {
    if (fadeState_ == kFadingIn) return;
    SetVisible(true);
    // Shortened to the alpha still missing: from 51 it takes 204 * 0.2 / 255 = 0.16 s, and FadeOut
    // from there 0.04 s.
    StartFade(kFadingIn, Engine::Color::FromArgb(0xFFFFFFFF), (255 - Color.a) * kFullFade / 255.0f);
}

void Tooltip::FadeOut() {
    if (!IsVisible() || fadeState_ == kFadingOut) return;
    StartFade(kFadingOut, Engine::Color::FromArgb(0x00FFFFFF), Color.a * kFullFade / 255.0f);
}

void Tooltip::FinishFadeOut() {
    Visible = false;
    for (int i = 0; i < GetChildCount(); ++i) GetChild(i)->PropagateVisibility(false);
}

void Tooltip::Layout() {
    // One row exists from the start, so the maximum always has a value, and n breaks give n + 1
    // entries for the row index below.
    std::vector<float> rowWidths{0.0f};
    for (Engine::Actor* item : items_) {
        if (item == nullptr)
            rowWidths.push_back(0.0f);
        else
            rowWidths.back() += item->GetSize().x;
    }
    const float widest = *std::max_element(rowWidths.begin(), rowWidths.end());
    const float width = std::max(widest + 40.0f, title_->GetSize().x + 56.0f);

    float y = 35.0f, x = 0.0f, height = 0.0f;
    size_t row = 0;
    for (size_t i = 0; i < items_.size(); ++i) {
        Engine::Actor* item = items_[i];
        if (item == nullptr) {
            y += height;
            x = height = 0.0f;
            ++row;
            continue;
        }
        Engine::ProgressBar* bar = AsProgressBar(item);
        if (bar != nullptr) {
            // A bar takes the box's inner width, and its row is then centred as if the bar stood
            // alone in it.
            bar->SetWidth(width - 40.0f);
            rowWidths[row] = bar->GetSize().x;
        }
        Deku2D::Vector2& size = item->GetSize();
        float d;
        // The test for a break comes first, so items_[i - 1] is an actor in the other branch.
        // There an item is centred on its neighbour: with several rows, an icon 10 high after a
        // text 16 high gets 3 - 3 + 3 = 3.
        if (IsText(item) || i == 0 || items_[i - 1] == nullptr) {
            d = rowCount_ == 1 ? 7.0f : 3.0f;
        } else {
            Engine::Actor* previous = items_[i - 1];
            d = (previous->GetSize().y - size.y) / 2.0f - (IsText(previous) ? 3.0f : 0.0f);
            d = rowCount_ == 1 ? 1.0f : d + 3.0f;
        }
        if (bar != nullptr) d -= 3.0f;
        static_cast<Engine::TransformActor*>(item)->SetPosition({(width - rowWidths[row]) / 2.0f + x, y + d});
        x += size.x;
        height = std::max(height, size.y);
    }
    // The last row has no break after it, so its height is added here. One row 16 high gives y =
    // 51 and a box height of 66.
    y += height;

    const Deku2D::Vector2& frame = currentBackground_->GetSize();
    // A title alone keeps the picture's own height, so the box of a lone title fits its label.
    const float boxHeight = items_.empty() ? frame.y : y + 15.0f;
    // The picture is never shrunk: the scale stays at 1 or above, and Size is taken from it, so
    // the title is centred on the box as scaled.
    const Deku2D::Vector2 scale{std::clamp(width / frame.x, 1.0f, 100.0f),
                                std::clamp(boxHeight / frame.y, 1.0f, 100.0f)};
    currentBackground_->SetScale(scale);
    Size = {frame.x * scale.x, frame.y * scale.y};
    title_->SetPosition({(Size.x - title_->GetSize().x) / 2.0f, 8.0f});
}

}  // namespace Game
