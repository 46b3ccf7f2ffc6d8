/*
 * Shows one tutorial step in a window made from a layout file. The constructor loads the layout,
 * puts the step's picture and text into it, and binds the Continue button, whose press hands the
 * step to the caller's callback and closes the window. A step without an image or text leaves that
 * part of the layout as it is.
 */
#include "src/shell/tutorial_screen.h"

#include <utility>

#include "engine/core/log/log.h"
#include "src/engine/button.h"
#include "src/engine/layout_objects.h"
#include "src/engine/localize.h"
#include "src/engine/sprite_actor.h"
#include "src/engine/text_actor.h"
#include "src/engine/transform_actor.h"
#include "src/engine/utils/find_named.h"
#include "src/engine/utils/rich_text_in_place.h"

namespace {

constexpr const char* kTutorialLayout = "res/json/interface/tutorial.json";

}  // namespace

TutorialScreen::TutorialScreen(const TutorialRecord& step,
                               std::function<void(const TutorialRecord&)> onContinue)
    : onContinue_(std::move(onContinue)) {
    Engine::Actor* layout = LoadLayout(kTutorialLayout, false);
    GetRoot()->InsertChild(layout, 0);
    windowName_ = "TutorialScreen";
    logPrintf("Tutorial box: step %d", step.id);
    ShowPicture(*layout, step);
    ShowText(*layout, step);
    // The result is dropped, as the handler below finds the button by name; the call only asks for
    // a button of that name in the layout.
    Engine::RequireLayoutObject<Engine::Button>(layout, kTutorialLayout, "BtnContinue");
    // The step is captured by value, because the press comes long after the constructor's
    // reference may have ended. The callback runs before Close, so while this window is still
    // open.
    SetClickHandler("BtnContinue", [this, step](Engine::Button*) {
        if (onContinue_) onContinue_(step);
        Close();
    });
}

void TutorialScreen::ShowPicture(const Engine::Actor& layout, const TutorialRecord& step) {
    if (step.image.empty()) return;
    // Both optional: without them the layout's picture stays.
    Engine::Actor* back = Engine::FindLayoutObject(&layout, "TutorialBack");
    if (back == nullptr) return;
    if (auto* image = Engine::Utils::FindNamed<Engine::SpriteActor>(*back, "IMG"))
        image->SetSpriteId(step.image);
}

void TutorialScreen::ShowText(const Engine::Actor& layout, const TutorialRecord& step) {
    if (step.text.empty()) return;
    auto* label = Engine::RequireLayoutObject(&layout, kTutorialLayout, "Label_13");
    // Looked up within the label, not the whole layout, so a "text" elsewhere is not taken.
    auto* text = Engine::RequireLayoutObject<Engine::TextActor>(label, kTutorialLayout, "text");
    // An empty text actor measures nothing: then the label's own width holds the lines.
    Engine::Utils::ReplaceWithRichText(*text, Localize(step.text), label->GetSize().x);
}
