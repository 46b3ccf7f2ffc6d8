/*
 * Builds the name box from its layout, darkens what lies below it and starts with the whole name
 * selected; Ok logs the text of the field and closes the box.
 */
#include "src/shell/name_box.h"

#include "engine/core/log/log.h"
#include "src/engine/button.h"
#include "src/engine/sprite_actor.h"
#include "src/engine/transform_actor.h"

namespace {

constexpr const char* kNameLayout = "res/json/interface/enter-name.json";
constexpr uint32_t kShade = 0x80000000;

}  // namespace

NameBox::NameBox() {
    // Over its own shade, which darkens the screen below the box.
    GetRoot()->InsertChild(LoadLayout(kNameLayout, false), 0);
    GetDarkening()->SetColor(Engine::Color::FromArgb(kShade));
    InitEdit();
    SelectAll();
    SetClickHandler("Ok", [this](Engine::Button*) {
        logPrintf("Name box: Ok clicked with the name %s", GetEdit()->GetText().c_str());
        Close();
    });
}
