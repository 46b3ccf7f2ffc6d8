/*
 * Plays a level's briefing as a small state machine: lineIndex_ walks through lines_, and once it
 * equals their count the task panel stands in place of the scrolls. The constructor builds
 * everything in a fixed order, because the texts are measured on the pages and the dialogue
 * decides which scroll opens. After that a key press sets the scroll states, OnUpdate moves the
 * widths through RunScroll, and OnRender turns the widths into cropped sprites through
 * LayOutScrolls. Finish, reached by a key on the task panel, launches the comets and then calls
 * onClose_.
 */
#include "src/shell/level_start_screen.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>

#include "engine/core/log/crash_report.h"
#include "src/engine/animation/animate.h"
#include "src/engine/button.h"
#include "src/engine/layout_objects.h"
#include "src/engine/localize.h"
#include "src/engine/nine_grid.h"
#include "src/engine/prefab/actor_loader.h"
#include "src/engine/rich_text.h"
#include "src/engine/sprite_actor.h"
#include "src/engine/text_actor.h"
#include "src/engine/utils/crop_sprite_columns.h"
#include "src/engine/utils/rich_text_in_place.h"
#include "src/grid/grid_object.h"
#include "src/level/game_screen.h"
#include "src/shell/profile.h"

namespace {

constexpr const char* kLayout = "res/json/interface/level-start.json";
constexpr const char* kSpotlight = "res/json/interface/templates/LevelStart.json>3";
constexpr float kScreenWidth = 1366.0f, kScreenHeight = 768.0f;
constexpr int kSpaceKey = 32;
constexpr float kTextFadeSeconds = 0.1f, kPanelEntrySeconds = 0.5f;
const char* const kBullet = "{\"@type\": \"SpriteActor\", \"SpriteId\": \"LEVEL_START_TASK_L\"}";

Engine::Color WithAlpha(Engine::Color color, uint8_t alpha) {
    color.a = alpha;
    return color;
}

// A fade in ends at full alpha whatever alpha the colour carries, while a fade out starts from the
// colour as given. The done callback lets RunScroll change state when the fade ends.
void FadeText(Engine::RichText* text, const Engine::Color& color, bool in,
              Engine::Animator::OnFinished done) {
    const Engine::Color clear = WithAlpha(color, 0), shown = WithAlpha(color, 255);
    Engine::Utils::AnimateColor(text, in ? clear : color, in ? shown : clear, kTextFadeSeconds,
                                Engine::kLinear, std::move(done));
}

// A text actor measures its own text, so one that the layout leaves empty measures nothing; its
// lines then fill the picture it is written on, with the margin on the right that it has on the
// left.
float PageLineWidth(Engine::TextActor& text, Engine::SpriteActor& page) {
    // The pivot is a fraction of the size: a page at x 100, 400 wide with pivot 0.5, starts at
    // -100. A text at x -60 then has a margin of 40, and its lines get 400 - 80 = 320.
    const float pageLeft = page.GetPosition().x - page.Pivot.x * page.GetSize().x;
    return page.GetSize().x - 2.0f * (text.GetPosition().x - pageLeft);
}

// Returns a reference into the profile, so the same call reads the flag and sets it. Each mode has
// its own run of LEVEL_COUNT flags, and levelIndex must stay below that count.
bool& DialogShowedFlag(int levelIndex) {
    Profile& profile = *GetCurrentProfile();
    return profile.dialogShowed[static_cast<int>(profile.mode) * LEVEL_COUNT + levelIndex];
}

}  // namespace

std::string LevelStartScreen::DialoguePrefix(int levelIndex) {
    char prefix[32];
    // Levels count in tens, both numbers from one: index 12 gives 12 / 10 + 1 = 2 and 12 % 10 + 1
    // = 3, so "START_2_03_".
    std::snprintf(prefix, sizeof prefix, "START_%d_%02d_", levelIndex / 10 + 1, levelIndex % 10 + 1);
    return prefix;
}

// Adds up the offsets of the holders from the bullet up to, but not including, the text's parent.
// A bullet at (5, 0) in an item at (0, 20) of a text at (30, 40) gives (35, 60). Scale and
// rotation are not counted.
std::vector<Deku2D::Vector2> LevelStartScreen::GetInlineActorPositions(const Engine::RichText& text) {
    std::vector<Deku2D::Vector2> positions;
    for (Engine::SpriteActor* bullet : text.GetInlineActors()) {
        Deku2D::Vector2 position = bullet->GetPosition();
        // The bullet stands in a line item of the rich text, which stands in the text's parent.
        for (Engine::Actor* holder = bullet->GetParent(); holder != nullptr && holder != text.GetParent();
             holder = holder->GetParent()) {
            if (auto* placed = mflect::object_as<Engine::TransformActor>(holder)) {
                position.x += placed->GetPosition().x;
                position.y += placed->GetPosition().y;
            }
        }
        positions.push_back(position);
    }
    return positions;
}

LevelStartScreen::LevelStartScreen(int levelIndex, Game::LevelSettings settings,
                                   const Deku2D::Vector2& rayPosition, std::string avatar,
                                   std::function<void()> onClose)
    : onClose_(std::move(onClose)), levelIndex_(levelIndex) {
    // The layout's wrapper takes the root's size; clicks over the whole window, side bands
    // included, come to the briefing first.
    GetRoot()->GetSize() = {kScreenWidth, kScreenHeight};
    TakeEveryClick();

    Engine::Actor* spotlight = Engine::Utils::LoadActorOrLog(kSpotlight);
    spotlight_ = spotlight != nullptr ? mflect::object_as<Game::GridObject>(spotlight) : nullptr;
    if (spotlight_ == nullptr) Engine::LayoutObjectMissing(kSpotlight, "3", "grid object");
    PlaceSpotlight(*spotlight_, rayPosition);
    Engine::Utils::AnimateColor(GetDarkening(), Engine::Color::FromArgb(0xFF000000),
                                Engine::Color::FromArgb(0x00000000), 0.5f, Engine::kLinear, {});

    Engine::Actor* layout = LoadLayout(kLayout, true);
    // The layout must be in the root before TakeScroll, which searches from the root. Going in at
    // index 0, it also comes before the spotlight's frame in the child order.
    GetRoot()->InsertChild(layout, 0);
    TakeScroll(master_, "master");
    master_.width = 201.0f;
    master_.limit = 0.26f;
    master_.text->SetColor(WithAlpha(master_.color, 0));
    TakeScroll(slave_, "slave");
    // At 0.29 of its full width the slave's scroll is already under its limit of 0.30, so when the
    // master speaks first its closing ends on the first update without moving.
    slave_.width = 0.29f * slave_.baseSize.x;
    slave_.limit = 0.30f;
    slave_.text->SetName("txtSlave");
    slave_.text->SetColor(Engine::Color::FromArgb(0x00FFFFFF));
    if (auto* face =
            mflect::object_as<Engine::SpriteActor>(Engine::FindLayoutObject(slave_.object, "Avatar")))
        face->SetSpriteId(avatar);

    taskPanel_ = Engine::RequireLayoutObject<Game::GridObject>(layout, kLayout, "blue");
    taskPanelBase_ = Engine::RequireLayoutObject<Engine::SpriteActor>(taskPanel_, kLayout, "Base");
    // Set before the panel's texts are replaced, because PageLineWidth finds the page's left edge
    // from the pivot. It also makes EnterTaskPanel scale the page about its middle.
    taskPanelBase_->SetPivot({0.5f, 0.5f});
    taskPanel_->SetVisible(false);
    taskListText_ = ReplaceText(*taskPanel_, "TASKLIST", taskListColor_, "11", false, *taskPanelBase_);
    taskListText_->SetLineSpacing(10.0f);
    // Rows of different lengths start under one another, each bullet at the title's left edge.
    taskListText_->SetHorizontalAlign(Engine::RichText::kAlignLeft);
    for (const Game::LevelTask& task : settings.Tasks) {
        // One bullet goes in before each task's text, in the order of the tasks; Finish numbers
        // its comets by these bullets.
        taskListText_->AppendMarkup(kBullet);
        taskListText_->AppendMarkup(Localize(task.Text) + "\n");
    }
    skipButton_ = GetButton("SkipBtn");
    SetClickHandler("SkipBtn", [this](Engine::Button*) { SkipToTasks(); });
    panelText_ = ReplaceText(*taskPanel_, "text", panelTextColor_, "14", false, *taskPanelBase_);
    taskLabelText_ = ReplaceText(*taskPanel_, "TASK", taskLabelColor_, "16", true, *taskPanelBase_);

    ReadDialogue();
    // Needs the lines just read, and the scrolls, panel and skip button made above, since it may
    // hide or animate them. LayOutScrolls follows so that the scrolls have their starting widths
    // before the first update.
    SkipWhenKnown();
    LayOutScrolls();
    GetRoot()->AddChild(spotlight_);
}

LevelStartScreen::~LevelStartScreen() = default;

void LevelStartScreen::PlaceSpotlight(Game::GridObject& spotlight, const Deku2D::Vector2& rayPosition) {
    auto* ray = mflect::object_as<Engine::SpriteActor>(spotlight.FindChild("ray1", true));
    if (ray != nullptr) {
        const Deku2D::Vector2 place = ray->GetPosition(), size = ray->GetSize();
        auto* frame = new Engine::NineGrid;
        frame->SetSpriteId("LEVEL_START_RAY");
        frame->SetCuts(1.0f / 296.0f, 1.0f / 590.0f, 1.0f - 1.0f / 296.0f, 1.0f - 1.0f / 590.0f);
        frame->SetBorderMode(Engine::NineGrid::kFrameOutside);
        // On each axis the larger of two distances is kept. With ray1 at x 400 and 296 wide they
        // are 1366 - (571 + 148) = 647 and 571 - 148 + 5 = 428, so the x scale is 647.
        frame->SetScale({std::max(kScreenWidth - (place.x + 171.0f + size.x / 2.0f),
                                  place.x + 171.0f - size.x / 2.0f + 5.0f),
                         std::max(kScreenHeight - (place.y - size.y), place.y + 5.0f)});
        frame->SetPosition(rayPosition);
        GetRoot()->InsertChild(frame, 0);
        // The frame stands in for ray1, whose place and size were read above. Without a ray1 no
        // frame is made, and the spotlight is only positioned.
        ray->SetVisible(false);
    }
    spotlight.DrawGrid = false;
    spotlight.DrawHitBoxes = false;
    spotlight.SetPosition(rayPosition);
}

void LevelStartScreen::TakeScroll(Scroll& scroll, const std::string& name) {
    scroll.object = Engine::RequireLayoutObject<Game::GridObject>(GetRoot(), kLayout, name);
    scroll.object->SetVisible(true);
    scroll.base = Engine::RequireLayoutObject<Engine::SpriteActor>(scroll.object, kLayout, "Base");
    scroll.end = Engine::RequireLayoutObject<Engine::SpriteActor>(scroll.object, kLayout, "EndOfScroll");
    scroll.shadow = Engine::RequireLayoutObject<Engine::SpriteActor>(scroll.object, kLayout, "Shadow");
    // LayOutScrolls crops and moves these sprites again and again, working from the values kept
    // here; reading the sprites back each time would add up the shifts.
    scroll.baseSize = scroll.base->GetSize();
    scroll.basePosition = scroll.base->GetPosition();
    scroll.endPosition = scroll.end->GetPosition();
    // The text takes its line width from the base, so this must come before the base is first
    // cropped.
    scroll.text = ReplaceText(*scroll.object, "text", scroll.color, "", false, *scroll.base);
}

Engine::RichText* LevelStartScreen::ReplaceText(Engine::Actor& owner, const std::string& name,
                                                Engine::Color& color, const std::string& font, bool takeOut,
                                                Engine::SpriteActor& page) {
    auto* actor = Engine::RequireLayoutObject<Engine::TextActor>(&owner, kLayout, name);
    // Hands the layout's colour back to the caller, which needs it for the later fade, as the rich
    // text itself starts with alpha 0.
    color = actor->Color;
    Engine::RichText* rich = Engine::Utils::ReplaceWithRichText(*actor, "", PageLineWidth(*actor, page));
    // The words are measured in the font they show in, so it comes before the text.
    if (!font.empty()) rich->SetFont(font);
    rich->SetColor(WithAlpha(color, 0));
    if (!actor->GetText().empty()) rich->SetText(Localize(actor->GetText()));
    // The old actor may go only now, after its colour, place and text have been read.
    if (takeOut) {
        actor->RemoveFromParent();
        delete actor;
    }
    return rich;
}

void LevelStartScreen::ReadDialogue() {
    const std::string prefix = DialoguePrefix(levelIndex_);
    for (int i = 1;; ++i) {
        const std::string master = LocalizeExisting(prefix + std::to_string(i) + "_M");
        const std::string slave = LocalizeExisting(prefix + std::to_string(i) + "_S");
        if (master.empty() && slave.empty()) return;
        if (!master.empty() && !slave.empty())
            appAssertionFailed("both speakers have line " + prefix + std::to_string(i),
                               "master.empty() || slave.empty()", __FILE__, __LINE__);
        const int speaker = master.empty() ? 1 : 0;
        lines_.push_back({speaker == 0 ? master : slave, speaker});
        // The first line's speaker starts with an opening scroll and the other with a closing one;
        // later lines get their states from OnKeyPressed.
        if (i == 1) {
            (speaker == 0 ? master_ : slave_).state = kOpening;
            (speaker == 0 ? slave_ : master_).state = kClosing;
        }
    }
}

bool LevelStartScreen::DialogueKnown() const {
    // The flag belongs to the current mode, so a dialogue read in one mode can still play in
    // another while compl_ is not above 1.
    return GetCurrentProfile()->GetLevelRecord(levelIndex_)->compl_ > 1 || DialogShowedFlag(levelIndex_);
}

// A known dialogue opens on the task panel; so does a level without one, whose panel would
// otherwise stay transparent.
void LevelStartScreen::SkipWhenKnown() {
    if (!lines_.empty() && !DialogueKnown()) return;
    lineIndex_ = static_cast<int>(lines_.size());
    // ReadDialogue may have left a scroll opening or closing, and in those states OnKeyPressed
    // drops every key, so the panel could not be closed.
    master_.state = slave_.state = kIdle;
    master_.object->SetVisible(false);
    slave_.object->SetVisible(false);
    EnterTaskPanel();
    RemoveSkipButton();
}

void LevelStartScreen::LayOutScrolls() {
    Engine::Sprite masterSprite = master_.base->GetSprite();
    // The master's scroll shows its columns from 0 up to the width, cut to whole columns; its left
    // edge stays put while the right one moves.
    Engine::Utils::CropSpriteColumns(masterSprite, 0.0f, std::trunc(master_.width), master_.baseSize.y);
    master_.base->SetSprite(masterSprite);
    // The end piece follows the open edge: at width 201 with an end 60 wide, x is 201 - 30 - 20 =
    // 151.
    const Deku2D::Vector2 masterEnd{master_.width - master_.end->GetSize().x * 0.5f - 20.0f,
                                    master_.endPosition.y};
    master_.end->SetPosition(masterEnd);
    master_.shadow->SetPosition(masterEnd);

    const float w = slave_.baseSize.x, h = slave_.baseSize.y;
    Engine::Sprite slaveSprite = slave_.base->GetSprite();
    // The slave's scroll keeps its right-hand columns: of 700 with width 200, columns 500 to 700.
    // The base then moves right by the same 500, so that its right edge stays still while the left
    // one travels.
    Engine::Utils::CropSpriteColumns(slaveSprite, std::trunc(w - slave_.width), std::trunc(w), h);
    slave_.base->SetSprite(slaveSprite);
    slave_.base->SetPosition({std::trunc(w - slave_.width) + slave_.basePosition.x, slave_.basePosition.y});
    const Deku2D::Vector2 slaveEnd{
        slave_.endPosition.x + w - slave_.width - slave_.end->GetSize().x * 0.5f + 40.0f,
        slave_.endPosition.y};
    slave_.end->SetPosition(slaveEnd);
    slave_.shadow->SetPosition(slaveEnd);
}

// Moves one scroll by one update; the width changes only while opening or closing. At 1200 units a
// second, an update of 1/60 second moves it by 20. The states not listed hold the scroll where it
// is.
void LevelStartScreen::RunScroll(Scroll& scroll, float dt) {
    const float ratio = scroll.width / scroll.baseSize.x;
    switch (scroll.state) {
        case kOpening:
            // A scroll that is open already, as when the same speaker goes on, passes this test at
            // once and only fades its new line in.
            if (ratio > 0.99f) {
                scroll.state = kShown;
                FadeText(scroll.text, scroll.color, true,
                         [&scroll](Engine::Animator*) { scroll.state = kIdle; });
            } else {
                scroll.width += scrollSpeed_ * dt;
            }
            break;
        case kHandingOver:
            // A scroll that is not open has no text to fade and goes straight to closing. The
            // bound lies under the 0.99 of opening, so a fully opened scroll takes the other
            // branch.
            if (ratio < 0.98f) {
                scroll.state = kClosing;
            } else {
                // Idle while the fade runs; left in kHandingOver, the scroll would start another
                // fade on each update.
                scroll.state = kIdle;
                FadeText(scroll.text, scroll.color, false,
                         [&scroll](Engine::Animator*) { scroll.state = kClosing; });
            }
            break;
        case kClosing:
            if (ratio < scroll.limit) {
                scroll.state = kIdle;
            } else {
                scroll.width -= scrollSpeed_ * dt;
            }
            break;
        default:
            break;
    }
}

void LevelStartScreen::OnUpdate(float dt) {
    const int count = static_cast<int>(lines_.size());
    // Past the last line there is nothing to index in lines_, so this must return before the
    // lookup below. A briefing that skips its dialogue takes this path from its first update.
    if (lineIndex_ == count) {
        master_.object->SetVisible(false);
        slave_.object->SetVisible(false);
        taskPanel_->SetVisible(true);
        return;
    }
    // Only the current speaker's text is set, so the other scroll keeps its old line while that
    // fades out.
    const DialogueLine& line = lines_[static_cast<size_t>(lineIndex_)];
    (line.speaker == 0 ? master_ : slave_).text->SetText(line.text);
    RunScroll(master_, dt);
    RunScroll(slave_, dt);
    firstUpdateDone_ = true;
}

void LevelStartScreen::OnRender() {
    if (firstUpdateDone_) LayOutScrolls();
}

void LevelStartScreen::OnKeyPressed(int key) {
    // Keys are dropped while a scroll moves, so a line cannot be passed before its scroll has
    // opened.
    if (master_.state == kOpening || master_.state == kClosing || slave_.state == kOpening ||
        slave_.state == kClosing)
        return;
    // With the pointer over the skip button the press is left to the button's own handler;
    // otherwise it would also turn to the next line.
    if (skipButton_ != nullptr && skipButton_->HitTest(GetMousePosition())) return;
    if (key == kSpaceKey) return;
    const int count = static_cast<int>(lines_.size());
    if (lineIndex_ == count) return CloseWith([this] { Finish(); });
    ++lineIndex_;
    if (lineIndex_ == count) {
        // Set only when the player pages past the last line. With three lines, the first two
        // presses turn lines, the third comes here and a fourth closes the briefing.
        DialogShowedFlag(levelIndex_) = true;
        EnterTaskPanel();
        RemoveSkipButton();
        return;
    }
    // The new speaker's scroll opens and the other hands over. If the slave speaks twice running,
    // the master's scroll, closed already, goes through kClosing to kIdle without a fade.
    const bool slaveSpeaks = lines_[static_cast<size_t>(lineIndex_)].speaker == 1;
    (slaveSpeaks ? master_ : slave_).state = kHandingOver;
    (slaveSpeaks ? slave_ : master_).state = kOpening;
}

void LevelStartScreen::EnterTaskPanel() {
    Engine::Utils::AnimateScale(taskPanelBase_, {{0.5f, 0.5f}, {1.0f, 1.0f}}, kPanelEntrySeconds,
                                Engine::kLinear, {});
    // The texts wait for the page: they have been transparent since ReplaceText and start to fade
    // in when this animation ends, after half a second.
    Engine::Utils::AnimateColor(taskPanelBase_, Engine::Color::FromArgb(0x00FFFFFF),
                                Engine::Color::FromArgb(0xFFFFFFFF), kPanelEntrySeconds, Engine::kLinear,
                                [this](Engine::Animator*) { FadeInTaskTexts(); });
}

void LevelStartScreen::FadeInTaskTexts() {
    FadeText(taskListText_, taskListColor_, true, {});
    FadeText(panelText_, panelTextColor_, true, {});
    FadeText(taskLabelText_, taskLabelColor_, true, {});
}

// The window keeps its registered buttons, so the button stays in the tree, hidden: a hidden
// button takes no clicks.
void LevelStartScreen::RemoveSkipButton() {
    if (skipButton_ != nullptr) skipButton_->SetVisible(false);
    // The null pointer marks the dialogue as over: OnKeyPressed stops testing the button's area,
    // and SkipToTasks does nothing more.
    skipButton_ = nullptr;
}

void LevelStartScreen::SkipToTasks() {
    if (skipButton_ == nullptr) return;
    lineIndex_ = static_cast<int>(lines_.size());
    EnterTaskPanel();
    RemoveSkipButton();
    // OnUpdate no longer runs the scrolls once the panel is up, so one stopped while moving would
    // keep its state and block every key in OnKeyPressed.
    master_.state = slave_.state = kIdle;
}

void LevelStartScreen::Finish() {
    if (auto* level = dynamic_cast<GameScreen*>(GetParentWindow())) {
        // Bullet positions count from the panel, so its own position is added: a bullet at (35,
        // 60) in a panel at (400, 200) launches its comet from (435, 260).
        const Deku2D::Vector2 offset = taskPanel_->GetPosition();
        const std::vector<Deku2D::Vector2> bullets = GetInlineActorPositions(*taskListText_);
        for (size_t i = 0; i < bullets.size(); ++i)
            level->LaunchBriefingComet({bullets[i].x + offset.x, bullets[i].y + offset.y},
                                       static_cast<int>(i), {});
    }
    QZ_ASSERT(onClose_);
    onClose_();
    Close();
}
