/*
 * Shows the layout with the text of the given key in its message and closes on Ok through
 * CloseWith.
 */
#include "src/shell/wrong_name_screen.h"

#include "src/engine/button.h"
#include "src/engine/localize.h"
#include "src/engine/text_actor.h"
#include "src/engine/transform_actor.h"
#include "src/engine/utils/find_named.h"
#include "src/engine/utils/rich_text_in_place.h"
#include "src/grid/grid_object.h"

WrongNameScreen::WrongNameScreen(const char* textKey) {
    GetRoot()->InsertChild(LoadLayout("res/json/interface/wrong_name.json", false), 0);
    // Both lookups may come back null; the box then keeps the layout's own text, and Ok works all
    // the same.
    if (Game::GridObject* message = FindObject("wn_name")) {
        if (auto* text = Engine::Utils::FindNamed<Engine::TextActor>(*message, "text"))
            Engine::Utils::ReplaceWithRichText(*text, Localize(textKey));
    }
    SetClickHandler("Ok", [this](Engine::Button*) { OnOkClicked(); });
}

void WrongNameScreen::OnOkClicked() {
    CloseWith([this] { Close(); });
}
