/*
 * Shows one line of text by keeping two forms of it: the UTF-8 form is measured for the size and
 * the caret, the UTF-16 form is drawn. Text, translation and font changes pass through ShowText or
 * UpdateLayout, so the size matches what is drawn. The actor owns one reference to its font.
 */
#include "src/engine/text_actor.h"

#include <algorithm>
#include <cmath>

#include "engine/core/memory/mem.h"
#include "engine/core/str/convert.h"
#include "engine/media/font/text.h"
#include "engine/media/render/renderer.h"
#include "src/engine/localize.h"
#include "src/engine/utils/data_file.h"
#include "src/engine/utils/screen_text.h"

namespace Engine {

TextActor::TextActor() : font_(grLoadFont(Utils::FirstExistingFile({kDefaultFont}))) {}

TextActor::~TextActor() {
    grReleaseFont(font_);
}

MFLECT_DEFINE_STATIC_TYPE_INFO(TextActor, "TextActor")

void TextActor::SetText(const std::string& text) {
    Text = text;
    ShowText(Utils::CutScreenText(localize_ ? Localize(text) : text));
    UpdateLayout();
}

void TextActor::SetFont(const std::string& name) {
    const std::string file =
        Utils::FirstExistingFile({name, "res/fonts/" + name + ".fxml", "res/fonts/" + name + ".png"});
    // Font names the default even when that did not load, so the null check lets the same file be
    // tried again.
    if (file == Font && font_ != nullptr) return;
    CGraphFont* loaded = grLoadFont(file);
    if (loaded == nullptr) return;
    Font = file;
    // The old font is released only once the new one has loaded, so a failed load leaves the text
    // drawable.
    grReleaseFont(font_);
    font_ = loaded;
    UpdateLayout();
}

void TextActor::UpdateLayout() {
    if (font_ == nullptr) {
        Size = {0.0f, 0.0f};
        return;
    }
    Size = {static_cast<float>(grGetTextWidth(font_, displayText_.c_str())),
            static_cast<float>(grGetFontHeight(font_))};
}

void TextActor::OnLoaded() {
    TransformActor::OnLoaded();
    ShowText(Utils::CutScreenText(Localize(Text)));
    UpdateLayout();
}

void TextActor::SetLocalize(bool localize) {
    localize_ = localize;
    // Switching translation on changes nothing on screen until the next SetText or OnLoaded.
    if (!localize) {
        ShowText(Utils::CutScreenText(Text));
        UpdateLayout();
    }
}

void TextActor::ShowText(const std::string& text) {
    displayText_ = text;
    char16_t* wide = nullptr;
    strToWide(&wide, displayText_.c_str());
    wideText_ = wide ? std::u16string(wide) : std::u16string();
    memFree(wide);
}

int TextActor::PrefixWidth(int characters) const {
    return grGetTextWidth(font_, displayText_.c_str(), characters);
}

void TextActor::Draw() {
    if (font_ == nullptr) return;
    const int x = static_cast<int>(std::trunc(renderState_.Position.x));
    const int y = static_cast<int>(std::trunc(renderState_.Position.y));
    grDrawTextW(kTextDrawState, font_, x, y, renderState_.Scale.x, renderState_.Scale.y, wideText_.c_str(),
                renderState_.Color.ToArgb(), 0, -1, -1);
    if (selectionAnchor_ == -1) return;
    // The anchor may lie on either side of the caret. When both are equal the box shrinks to a
    // narrow bar just left of that position, which is the caret.
    const int first = PrefixWidth(std::min(selectionAnchor_, caret_));
    const int last = PrefixWidth(std::max(selectionAnchor_, caret_));
    grFillRect(x + first - 3, y - 5, x + last, y + 28, caretColor_.ToArgb());
}

}  // namespace Engine
