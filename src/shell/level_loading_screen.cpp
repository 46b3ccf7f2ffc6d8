/*
 * Builds a level screen in the constructor and feeds it load steps from OnUpdate, with a bar that
 * shows the share of steps taken. The level screen belongs to this window until the fade to black
 * ends and SetScreen receives it; gameScreen_ is null from then on, as it is after a refusal.
 * OnUpdate tests its states in a fixed order: box open, refusal to show, no level to load, load
 * finished, and last another step.
 */
#include "src/shell/level_loading_screen.h"

#include <algorithm>
#include <utility>

#include "engine/core/log/crash_report.h"
#include "engine/media/sound/music.h"
#include "src/engine/animation/animate.h"
#include "src/engine/button.h"
#include "src/engine/distortion_mesh.h"
#include "src/engine/layout_objects.h"
#include "src/engine/localize.h"
#include "src/engine/sound_actor.h"
#include "src/engine/sprite_actor.h"
#include "src/engine/text_actor.h"
#include "src/engine/utils/find_named.h"
#include "src/engine/utils/looping_sound.h"
#include "src/engine/utils/rich_text_in_place.h"
#include "src/engine/utils/split.h"
#include "src/engine/utils/sprite_actors.h"
#include "src/grid/grid.h"
#include "src/level/game_screen.h"
#include "src/shell/game_context.h"
#include "src/shell/level_refusal_screen.h"
#include "src/shell/map_screen.h"

namespace {

constexpr const char* kLoadingLayout = "res/json/interface/level-loading.json";
constexpr float kFadeSeconds = 0.5f;
const Engine::Color kBlack = Engine::Color::FromArgb(0xFF000000);
const Engine::Color kClear = Engine::Color::FromArgb(0x00000000);

// The episode and level parts of the file name: the text after "level" up to the first ".",
// split at "_" ("level2_05.json" gives "2" and "05").
std::vector<std::string> LevelNameParts(const std::string& levelPath) {
    // Without a slash find_last_of gives npos, and npos + 1 wraps to 0, so the whole path counts
    // as the name.
    const std::string fileName = levelPath.substr(levelPath.find_last_of('/') + 1);
    const size_t level = fileName.find("level");
    if (level == std::string::npos) return {};
    const size_t start = level + 5;
    // The min keeps the length from wrapping below zero when the first dot comes before start;
    // with no dot the length is huge and substr stops at the end of the name.
    return Engine::Utils::Split(
        fileName.substr(start, fileName.find('.') - std::min(start, fileName.find('.'))), '_');
}

}  // namespace

std::string LevelLoadingScreen::HintKeyOf(const std::string& levelPath) {
    const std::vector<std::string> parts = LevelNameParts(levelPath);
    if (parts.size() < 2) return std::string();
    return "HINT_" + parts[0] + "_" + parts[1] + "_1";
}

LevelLoadingScreen::LevelLoadingScreen(std::string levelPath) : levelPath_(std::move(levelPath)) {
    const int levelIndex = GameScreen::LevelNumberOf(levelPath_);
    if (levelIndex == -1)
        appFatalErrorAt("No level index in the level path " + levelPath_, __FILE__, __LINE__);
    appPlayMusic("music1", 1, 1, nullptr);
    Engine::Utils::AnimateColor(GetDarkening(), kBlack, kClear, kFadeSeconds, Engine::kLinear, {});
    Engine::Actor* layout = LoadLayout(kLoadingLayout, false);
    GetRoot()->AddChild(layout);

    const std::string& ambient = static_cast<Game::Grid*>(layout)->LevelSettings.AmbientSound;
    if (!ambient.empty()) {
        const std::string file = GameScreen::AmbientSoundFile(ambient);
        if (!file.empty()) {
            ambientSound_ = Engine::Utils::PlayLoopingSound(GetRoot(), file);
        }
    }
    ShowTitleAndHint(*layout, levelIndex);
    MakeProgressBar(*layout);

    gameScreen_ = new GameScreen(levelIndex);
    quantCount_ = gameScreen_->BeginLoadLevel(levelPath_);
    // A refused level leaves no level screen: the next update shows its box or returns.
    if (quantCount_ == -1) {
        // Taken before the delete, since the findings are a member of the level screen.
        refusal_ = gameScreen_->refusal_;
        delete gameScreen_;
        gameScreen_ = nullptr;
    }
    SetProgress(0.0f);
}

LevelLoadingScreen::~LevelLoadingScreen() {
    delete gameScreen_;
}

void LevelLoadingScreen::ShowTitleAndHint(Engine::Actor& layout, int levelIndex) {
    Game::GridObject* hint = FindObject("HintObject");
    // Without a hint object the title keeps the layout's text too.
    if (hint == nullptr) return;
    auto* text = Engine::RequireLayoutObject<Engine::TextActor>(hint, kLoadingLayout, "text");
    Engine::RequireLayoutObject<Engine::Button>(&layout, kLoadingLayout, "TitleText")
        ->SetText(Localize("LEVEL") + " " + std::to_string(levelIndex + 1));
    Engine::Utils::ReplaceWithRichText(*text, Localize(HintKeyOf(levelPath_)), hint->GetSize().x);
}

void LevelLoadingScreen::MakeProgressBar(Engine::Actor& layout) {
    auto* bar = Engine::RequireLayoutObject<Engine::SpriteActor>(&layout, kLoadingLayout, "Bar");
    Engine::Actor* parent = bar->GetParent();
    auto* grandparent =
        parent == &layout ? nullptr : mflect::object_as<Engine::TransformActor>(parent->GetParent());
    if (grandparent == nullptr)
        Engine::LayoutObjectMissing(kLoadingLayout, "Bar", "sprite actor two levels below a transform actor");
    progressMesh_ = Engine::Utils::MakeDistortionMesh(*bar);
    // The mesh hangs directly under the layout, so the grandparent's offset is added to the bar's
    // own place: (10, 5) under (100, 600) gives (110, 605).
    const Deku2D::Vector2 place = bar->GetPosition(), offset = grandparent->GetPosition();
    progressMesh_->SetPosition({place.x + offset.x, place.y + offset.y});
    bar->ScheduleDelete();
    layout.InsertChild(progressMesh_, 0);
}

void LevelLoadingScreen::SetProgress(float fraction) {
    const float p = std::clamp(fraction, 0.0f, 1.0f);
    // Both vertices of column 1 move, in place and in texture alike, so the picture is uncovered
    // and not squeezed: at 0.25 a bar 400 wide ends at x = 100 and texture 0.25.
    for (int row = 0; row < 2; ++row) {
        const Engine::DistortionMesh::VertexRef vertex = progressMesh_->GetVertex(1, row);
        vertex.position->x = progressMesh_->GetSize().x * p;
        vertex.texCoord->x = p;
    }
}

void LevelLoadingScreen::ReturnToMap() {
    delete std::exchange(gameScreen_, nullptr);
    CloseWith([] { Engine::Window::SetScreen(new MapScreen, false); });
}

void LevelLoadingScreen::OnUpdate(float) {
    if (refusalShown_) return;
    if (!refusal_.Empty()) {
        // The exchange empties refusal_, so the box is opened once. When Open returns false there
        // is no box, and the null gameScreen_ below leads to the map in the same update.
        refusalShown_ =
            LevelRefusalScreen::Open(this, std::exchange(refusal_, {}), [this] { ReturnToMap(); });
        if (refusalShown_) {
            // Nothing loads any more, and the bar's frame would stand out below the box.
            if (Engine::Actor* frame = GetRoot()->FindChild("BarFrame", true)) frame->SetVisible(false);
            progressMesh_->SetVisible(false);
            return;
        }
    }
    if (gameScreen_ == nullptr || gameScreen_->loadRefused_) return ReturnToMap();
    // A level that finishes loading in an inactive window waits: the fade starts on an update with
    // the window active again.
    if (finished_ && AppActive) {
        if (fadeOutStarted_) return;
        fadeOutStarted_ = true;
        Engine::Utils::AnimateColor(
            GetDarkening(), kClear, kBlack, kFadeSeconds, Engine::kLinear, [this](Engine::Animator*) {
                // The member is null before SetScreen runs, so this window's destructor does not
                // delete the installed level.
                CloseWith([this] { Engine::Window::SetScreen(std::exchange(gameScreen_, nullptr), false); });
            });
        return;
    }
    SetProgress(static_cast<float>(quantIndex_) / static_cast<float>(quantCount_));
    ++quantIndex_;
    // False means either done or refused, and loadRefused_ tells which. With quantCount_ 20 the
    // 20th call comes with the bar at 0.95; if it ends the load, the bar goes on to 1.
    if (gameScreen_->LoadLevelStep() || finished_) return;
    if (gameScreen_->loadRefused_) return ReturnToMap();
    SetProgress(static_cast<float>(quantIndex_) / static_cast<float>(quantCount_));
    ++quantIndex_;
    finished_ = true;
}
