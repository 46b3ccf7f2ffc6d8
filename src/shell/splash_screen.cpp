#include "src/shell/splash_screen.h"

#include <pugixml.hpp>

#include "engine/core/log/log.h"
#include "src/engine/animation/animate.h"
#include "src/engine/sprite_actor.h"
#include "src/engine/transform_actor.h"
#include "src/engine/utils/xml_file.h"
#include "src/shell/game_loading_screen.h"
#include "src/widgets/resource_front_end.h"

namespace {

constexpr const char* kSequenceFile = "res/splash.xml";
constexpr float kFadeInSeconds = 2.0f;
constexpr float kFadeOutSeconds = 0.5f;
const Engine::Color kBlack = Engine::Color::FromArgb(0xFF000000);
const Engine::Color kClear = Engine::Color::FromArgb(0x00000000);

// No splash picture is meant to stand longer; a longer hold would keep the player out of the game.
constexpr float kLongestHoldMilliseconds = 60000.0f;

// A time the file gives that no animation could end on (negative, infinite, not a number) or
// beyond any sensible hold is read as none, so the sequence always goes on.
float HoldSeconds(float milliseconds, const std::string& image) {
    if (milliseconds >= 0.0f && milliseconds <= kLongestHoldMilliseconds) return milliseconds / 1000.0f;
    logPrintf("%s: time_ms of %s is no time; it is shown without a hold", kSequenceFile, image.c_str());
    return 0.0f;
}

}  // namespace

SplashScreen::SplashScreen() {
    LoadSequence(kSequenceFile);
    ShowEntry(0);
}

bool SplashScreen::LoadSequence(const std::string& path) {
    pugi::xml_document document;
    std::string reason;
    if (!Engine::Utils::LoadXmlFile(document, path, pugi::parse_default | pugi::parse_declaration, reason)) {
        logPrintf("%s %s; no splash picture is shown", path.c_str(), reason.c_str());
        return false;
    }
    for (pugi::xml_node node : document.document_element().children()) {
        const std::string image = node.attribute("image_path").as_string("");
        entries_.push_back({image, HoldSeconds(node.attribute("time_ms").as_float(0.0f), image)});
    }
    return true;
}

void SplashScreen::ShowEntry(size_t index) {
    if (index == entries_.size()) {
        finished_ = true;
        return;
    }
    Game::ResourceFrontEnd::Image picture;
    picture.Path = entries_[index].imagePath;
    auto* image = new Engine::SpriteActor;
    image->SetSprite(Game::ResourceFrontEnd::CreateSprite(&picture));
    // The left edge of a 1366-pixel logical screen, whatever the window's width: the picture's
    // middle stays on the 1024-pixel page's.
    image->SetPosition({-171.0f, 0.0f});
    GetRoot()->InsertChild(image, GetRoot()->GetChildCount());
    const float hold = entries_[index].seconds;
    Engine::Actor* shade = GetDarkening();
    Engine::Utils::AnimateColor(shade, kBlack, kClear, kFadeInSeconds, 0, [=, this](Engine::Animator*) {
        Engine::Utils::AnimateColor(shade, kClear, kClear, hold, 0, [=, this](Engine::Animator*) {
            Engine::Utils::AnimateColor(shade, kClear, kBlack, kFadeOutSeconds, 0,
                                        [=, this](Engine::Animator*) {
                                            // Nothing refers to a shown picture any more: it goes with the
                                            // root's update.
                                            image->ScheduleDelete();
                                            ShowEntry(index + 1);
                                        });
        });
    });
}

void SplashScreen::OnUpdate(float) {
    if (finished_) CloseWith([] { Engine::Window::SetScreen(new GameLoadingScreen, false); });
}
