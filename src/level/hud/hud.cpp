/*
 * Builds the level's heads-up display: resource counts, score, clock bar with sun and snowflake,
 * task line, Destroy and Menu buttons and two tooltips. Build makes the pieces first, then the
 * bonus slots, which use the bonus bar and snowflake mesh made before them, then buttons and
 * tooltips. Positions are written for the wide design and shifted in one pass at the end. The
 * level number picks which resource groups show and where. The button handlers share hudTooltip_
 * with the bonus slots, and the Destroy button follows GameScreen's demolition mode.
 */
#include "src/level/hud/hud.h"

#include "engine/core/log/crash_report.h"
#include "mflect/type_info.h"
#include "src/engine/animation/animate.h"
#include "src/engine/button.h"
#include "src/engine/distortion_mesh.h"
#include "src/engine/localize.h"
#include "src/engine/prefab/actor_loader.h"
#include "src/engine/rich_text.h"
#include "src/engine/text_actor.h"
#include "src/level/current_level.h"
#include "src/level/game_screen.h"
#include "src/shell/cursors.h"
#include "src/shell/game_context.h"
#include "src/widgets/tooltip.h"

namespace Game {

namespace {

// The design is 1366 pixels wide; root_ stands at the 1024-pixel page, 171 pixels in.
constexpr float kDesignShift = 171.0f;
constexpr float kSunSwingSeconds = 5.0f;
constexpr int kDestroyFromLevel = 3;

constexpr const char* kCountFont = "res/fonts/13.fxml";
constexpr const char* kWhiteFont = "res/fonts/12_white.fxml";
constexpr const char* kSmallFont = "res/fonts/9.fxml";
constexpr Engine::Color kCaptionColour = Engine::Color::FromArgb(0xFFF8ED96);
constexpr Engine::Color kBagColour = Engine::Color::FromArgb(0xFFB51B0B);
constexpr Engine::Color kBlack = Engine::Color::FromArgb(0xFF000000);
// White with alpha 0: a piece in this colour stands in its place but is not seen until its alpha
// rises.
constexpr Engine::Color kClearWhite = Engine::Color::FromArgb(0x00FFFFFF);

constexpr Deku2D::Vector2 kCountPositions[HUD::kResources] = {
    {55, 11}, {60, 11}, {58, 11}, {61, 11}, {56, 11}};
// Relative to the group, like the counts; each stands 9 rows above its count and 17 or 18 pixels
// to the left.
constexpr Deku2D::Vector2 kBagPositions[HUD::kResources] = {{37, 2}, {43, 2}, {41, 2}, {44, 2}, {39, 2}};

// The groups' positions by level; a group without one is hidden.
struct ResourceLayout {
    bool shown[HUD::kResources];
    Deku2D::Vector2 positions[HUD::kResources];
};
constexpr ResourceLayout kFirstLevels = {{true, true, false, true, false},
                                         {{549, 17}, {642, 17}, {0, 0}, {739, 17}, {0, 0}}};
constexpr ResourceLayout kWithoutBombs = {{true, true, true, true, false},
                                          {{530, 17}, {607, 17}, {690, 17}, {770, 17}, {0, 0}}};
constexpr ResourceLayout kAllResources = {{true, true, true, true, true},
                                          {{500, 17}, {568.75f, 17}, {643.5f, 17}, {715.25f, 17}, {791, 17}}};

// A level outside the listed ones, 0 and negative numbers included, gets the five groups. Level 4,
// for example, shows the groups 0, 1 and 3.
const ResourceLayout& LayoutForLevel(int levelNumber) {
    if (levelNumber >= 1 && levelNumber <= 5) return kFirstLevels;
    if (levelNumber == 6 || levelNumber == 7 || levelNumber == 29) return kWithoutBombs;
    return kAllResources;
}

// Inserting at index 0 puts each new piece before its earlier siblings, so the order of the Place
// calls fixes the order in which the parent holds them.
template <class Piece>
Piece* Place(Engine::Actor* parent, Piece* piece, const Deku2D::Vector2& position) {
    piece->SetPosition(position);
    parent->InsertChild(piece, 0);
    return piece;
}

template <class Picture>
Picture* MakePicture(const std::string& spriteId, int frame) {
    auto* picture = new Picture;
    picture->SetSpriteId(spriteId);
    picture->SetFrame(frame);
    return picture;
}

Engine::TextActor* MakeText(const std::string& font, const Engine::Color& colour) {
    auto* text = new Engine::TextActor;
    text->SetFont(font);
    text->SetColor(colour);
    return text;
}

void HidePiece(Engine::Actor* actor) {
    actor->SetVisible(false);
}

// The frame the picture shows moves on when it has just faded out: 2, 1, 3, 2, 1, 3, ...
void NextSunFrame(Engine::Actor* actor) {
    auto* picture = static_cast<Engine::SpriteActor*>(actor);
    // The switch waits until the picture is nearly transparent, so it is hardly seen. One picture
    // starts on frame 2 and the other on 1, each stepping 1, 2, 3, 1; as they take turns, the
    // frames shown run 2, 1, 3. Frame 0 stays with the picture that does not swing.
    if (picture->Color.a < 10) picture->SetFrame(picture->GetSpriteFrame() % 3 + 1);
}

// Where a button's hint shows: past its right edge, 35 pixels down.
Deku2D::Vector2 BesideButton(Engine::Button& button) {
    return {button.GetPosition().x + button.GetSize().x, button.GetPosition().y + 35.0f};
}

// A prefab that does not load or is no button ends in a fatal error, unlike a bonus icon, which is
// logged and left out. MakeButtons therefore uses the result without a null test.
Engine::Button* LoadButton(const std::string& path) {
    Engine::Actor* actor = Engine::Utils::LoadActor(path, true);
    auto* button = static_cast<Engine::Button*>(mflect::object_cast(actor, Engine::Button::StaticTypeInfo()));
    if (button == nullptr) {
        delete actor;
        appFatalErrorAt("Not a button: " + path, __FILE__, __LINE__);
    }
    return button;
}

}  // namespace

HUD* HUD::current_ = nullptr;

HUD::HUD(int levelNumber) : levelNumber_(levelNumber) {
    current_ = this;
}

HUD::~HUD() {
    // A newer HUD may have registered itself before this one goes, and its pointer must stay.
    if (current_ == this) current_ = nullptr;
}

void HUD::Build(const BonusLevelSettings& settings) {
    // A second pass would add the pieces again and shift the old ones a further 171 pixels.
    if (built_) return;
    bonusStock_ = {0, 0, 0, 0};
    // The settings and the fill time are stored before SetUpBonusSlots, which prices the slots
    // from them.
    bonusLevelSettings_ = settings;
    manaFillTime_ = settings.TotalManaFillTime;
    GetRoot()->GetSize() = {1366.0f, 54.0f};
    GetRoot()->SetHitTestMethod(Engine::kHitBox);
    MakePieces();
    SetUpBonusSlots();
    MakeButtons();
    MakeTooltips();
    const bool wide = VirtualScreenWidth > 1024;
    wingLeft_->SetVisible(wide);
    wingRight_->SetVisible(wide);
    Engine::Actor* root = GetRoot();
    // Done last, so that pieces placed by design coordinates and bonus icons placed by the bar's
    // position move alike: the Menu button goes from 1093 to 922. The loop covers direct children;
    // the contents of a group follow their parent and must not be shifted twice.
    for (int i = 0; i < root->GetChildCount(); ++i) {
        auto* piece = static_cast<Engine::TransformActor*>(
            mflect::object_cast(root->GetChild(i), Engine::TransformActor::StaticTypeInfo()));
        if (piece != nullptr) piece->GetPosition().x -= kDesignShift;
    }
    built_ = true;
}

void HUD::MakePieces() {
    Engine::Actor* root = GetRoot();
    topBar_ = Place(root, MakePicture<Engine::SpriteActor>("IMG_II_TOPBAR_BACK", 0), {0, 0});
    wingLeft_ = Place(root, MakePicture<Engine::SpriteActor>("IMG_II_WING_LEFT", 0), {34, 0});
    wingRight_ = Place(root, MakePicture<Engine::SpriteActor>("IMG_II_WING_RIGHT", 0), {1182, 0});
    MakeResourceGroups();
    scoreText_ = Place(root, MakeText(kWhiteFont, Engine::Color()), {428, 34});
    scoreText_->SetText("0");
    scoreText_->SetPivot({0.5f, 0.0f});
    Engine::TextActor* scoreLabel = Place(root, MakeText(kSmallFont, kCaptionColour), {428, 22});
    scoreLabel->SetText("INTERFACE_SCORES");
    scoreLabel->SetPivot({0.5f, 0.0f});
    MakeClockBar();
    MakeSun();
    // Right of the sun's rays, which end at 211, and a row down: the line is 18 rows high with
    // the diacritics over its capitals, which would stand above the window at row 0.
    taskList_ = Place(root, new Engine::RichText, {214, 1});
    taskList_->SetColor(Engine::Color());
    taskList_->SetHorizontalAlign(Engine::RichText::kAlignLeft);
    taskList_->SetVerticalAlign(Engine::RichText::kAlignMiddle);
    taskList_->SetFont(kSmallFont);
    levelCaption_ = Place(root, MakeText(kWhiteFont, kCaptionColour), {222, 20});
    UpdateLevelCaption();
}

// Answers from the same table that places the groups, so the two cannot disagree. The resource
// indexes an array unchecked and must be from 0 to kResources - 1.
bool HUD::ShowsResource(int levelNumber, int resource) {
    return LayoutForLevel(levelNumber).shown[resource];
}

void HUD::MakeResourceGroups() {
    const ResourceLayout& layout = LayoutForLevel(levelNumber_);
    for (int i = 0; i < kResources; ++i) {
        auto* group = Place(GetRoot(), new Engine::TransformActor, layout.positions[i]);
        group->SetHitTestMethod(Engine::kHitChildren);
        resourceGroups_[i] = group;
        resourceIcons_[i] =
            Place(group, MakePicture<Engine::SpriteActor>("IMG_II_RESOURCE_ICONS", i), {0, 0});
        resourceCounts_[i] = Place(group, MakeText(kCountFont, kBlack), kCountPositions[i]);
        resourceCounts_[i]->SetPivot({0.5f, 0.0f});
        bagTexts_[i] = Place(group, MakeText(kCountFont, kBagColour), kBagPositions[i]);
        // A hidden group is still built in full, so the three arrays have an entry for each
        // resource.
        if (!layout.shown[i]) HidePiece(group);
    }
    SetResourceCounts({737, 737, 999, 737, 737}, {0, 5, 0, 0, 0});
}

void HUD::MakeClockBar() {
    Engine::Actor* root = GetRoot();
    timeBarBack_ = Place(root, MakePicture<Engine::SpriteActor>("IMG_II_TIMEBAR_BACK", 0), {171, 16});
    timeBarFill_ = Place(root, MakePicture<Engine::DistortionMesh>("IMG_II_TIMEBAR_FILL", 0), {216, 22});
    timeBarFill_->SetGridSize(3, 2);
    // Shown by the bonus panel while a bonus icon is.
    bonusBarBack_ = Place(root, MakePicture<Engine::SpriteActor>("IMG_II_TIMEBAR_BONUS_BACK", 0), {937, 21});
    HidePiece(bonusBarBack_);
    bonusBarFill_ =
        Place(root, MakePicture<Engine::DistortionMesh>("IMG_II_TIMEBAR_BONUS_FILL", 0), {952, 21});
    // Two columns by two rows are the four vertices that UpdateManaBar moves.
    bonusBarFill_->SetGridSize(2, 2);
    HidePiece(bonusBarFill_);
    constexpr Deku2D::Vector2 kSnowflake = {180, 22};
    snowflake_ = Place(root, MakePicture<Engine::SpriteActor>("IMG_II_SNOWFLAKE", 0), kSnowflake);
    // Created before the mesh but placed after it; the order of placing fixes how the three
    // snowflake layers, which share one spot, follow each other among the root's children.
    snowflakeTop_ = MakePicture<Engine::SpriteActor>("IMG_II_SNOWFLAKE", 2);
    snowflakeMesh_ = Place(root, MakePicture<Engine::DistortionMesh>("IMG_II_SNOWFLAKE", 1), kSnowflake);
    snowflakeMesh_->RebuildMesh();
    Place(root, snowflakeTop_, kSnowflake);
    timeFrost_ = Place(root, MakePicture<Engine::SpriteActor>("IMG_II_TIMEFROST", 0), {175, 16});
    for (Engine::Actor* frost :
         {static_cast<Engine::Actor*>(snowflake_), static_cast<Engine::Actor*>(snowflakeMesh_),
          static_cast<Engine::Actor*>(snowflakeTop_), static_cast<Engine::Actor*>(timeFrost_)})
        HidePiece(frost);
}

void HUD::MakeSun() {
    // The holder lets the bonus panel fade the three sun pictures together.
    sunHolder_ = Place(GetRoot(), new Engine::TransformActor, {158, 6});
    for (int frame = 0; frame < 3; ++frame)
        sunIcons_[frame] =
            Place(sunHolder_, MakePicture<Engine::SpriteActor>("IMG_II_SUN_ICON", frame), {0, -1});
    // One swinging picture starts clear and the other does not, which puts them out of step: one
    // shows while the other is faded.
    sunIcons_[1]->SetColor(kClearWhite);
    const Engine::Animator::OnFinished swing = Engine::Utils::GlowSwing(kSunSwingSeconds, &NextSunFrame);
    for (Engine::SpriteActor* picture : {sunIcons_[1], sunIcons_[2]})
        Engine::Utils::SwingAlpha(picture, kSunSwingSeconds, swing);
}

void HUD::MakeButtons() {
    struct Made {
        Engine::Button** field;
        const char* prefab;
        const char* name;
        Deku2D::Vector2 position;
    };
    const bool destroyShown = CurrentLevelIndex >= kDestroyFromLevel;
    for (const Made& made :
         {Made{&destroyButton_, "res/json/interface/templates/Buttons.json>10", "Destroy", {833, 18}},
          Made{&menuButton_, "res/json/interface/templates/Buttons.json>0", "Menu", {1093, 19}}}) {
        if (made.field == &destroyButton_ && !destroyShown) continue;
        Engine::Button* button = Place(GetRoot(), LoadButton(made.prefab), made.position);
        button->SetState("NORMAL", nullptr);
        // The handlers below are registered under this name, so the two must be spelled alike.
        button->SetUniqueName(made.name);
        button->DrawGrid = false;
        RegisterButton(button, -1);
        *made.field = button;
    }
    // The null test leaves out the Destroy handlers on levels where the loop skipped that button.
    if (destroyButton_ != nullptr) {
        SetHoverEnterHandler("Destroy", [this](Engine::Button* button) {
            ShowHint("DESTROY_BTN_HOVER", BesideButton(*button));
            HoldDestroyPressed(*button);
        });
        SetHoverLeaveHandler("Destroy", [this](Engine::Button* button) {
            // Demolition mode can outlast the hover, so leaving the button sets the bomb cursor
            // again while the mode is on.
            if (GameScreen::demolitionMode_) Game::SetCursor(CursorBombRed);
            HoldDestroyPressed(*button);
            hudTooltip_->FadeOut();
        });
        SetClickHandler("Destroy", [this](Engine::Button* button) { OnDestroyClick(button); });
    }
    SetHoverEnterHandler(
        "Menu", [this](Engine::Button* button) { ShowHint("MENU_BTN_HOVER", BesideButton(*button)); });
    SetHoverLeaveHandler("Menu", [this](Engine::Button*) { hudTooltip_->FadeOut(); });
    SetClickHandler("Menu", [this](Engine::Button*) { OpenInGameMenu(); });
}

// The buttons and the bonus slots share hudTooltip_, so a new hint takes the place of the last
// one. Both tooltips start hidden, and hudTooltip_ also starts clear.
void HUD::MakeTooltips() {
    hudTooltip_ = Place(GetRoot(), new Tooltip, {0, 0});
    hudTooltip_->SetColor(kClearWhite);
    nightTooltip_ = Place(GetRoot(), new Tooltip, {0, 0});
    nightTooltip_->SetBackgroundKind(Tooltip::kEmptyBackground);
    for (Tooltip* tooltip : {hudTooltip_, nightTooltip_}) {
        HidePiece(tooltip);
        tooltip->SetPivot({0.5f, 0.0f});
        tooltip->SetStyle(3);
    }
}

// The number follows the localized text with nothing between them, so a space has to be part of
// that text.
void HUD::UpdateLevelCaption() {
    levelCaption_->SetText(Localize("TEXT_LEVEL_SHORT") + std::to_string(levelNumber_));
}

}  // namespace Game
