/*
 * Edits a short name held as one button's text and mirrors caret and selection to the text actors
 * in that button's visual. Typed units pass through surrogate joining, upper-casing and the
 * forbidden-character check; edit keys go to OnEditKey. Both paths decode the button's current
 * text to code points, change it, store it and then set the indices. SelectAll needs the button
 * that InitEdit binds.
 */
#include "src/engine/window_with_edit.h"

#include <locale.h>
#include <wctype.h>

#include <algorithm>
#include <cmath>
#include <string_view>

#include "engine/app/input.h"
#include "engine/core/log/crash_report.h"
#include "mflect/type_info.h"
#include "src/engine/button.h"
#include "src/engine/localize.h"
#include "src/engine/text_actor.h"
#include "src/engine/utils/code_points.h"

namespace Engine {

namespace {

constexpr int kBackspace = 8, kShift = 16, kEnd = 35, kHome = 36, kLeft = 37, kRight = 39, kDelete = 46;
constexpr std::u32string_view kForbidden = U"\\/:?'<>|-.;&*()^%#@!`~+_$[]={},";

// A locale of our own for upper-casing: the process's locale stays "C", so numbers keep
// reading the same whatever the environment says.
locale_t UpperCaseLocale() {
    // Created on the first call and kept for the life of the process; later calls reuse it.
    static const locale_t locale = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(nullptr));
    return locale;
}

char32_t ToUpper(char32_t character) {
    const locale_t locale = UpperCaseLocale();
    // Without that locale only a to z are raised and every other character passes unchanged.
    if (locale == static_cast<locale_t>(nullptr))
        return character >= U'a' && character <= U'z' ? character - U'a' + U'A' : character;
    if (iswupper_l(static_cast<wint_t>(character), locale)) return character;
    return static_cast<char32_t>(towupper_l(static_cast<wint_t>(character), locale));
}

bool IsHighSurrogate(int unit) {
    return unit >= 0xD800 && unit <= 0xDBFF;
}

bool IsLowSurrogate(int unit) {
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

}  // namespace

bool WindowWithEdit::IsForbidden(char32_t character) {
    return kForbidden.find(character) != std::u32string_view::npos;
}

template <class Apply>
void WindowWithEdit::ForEachEditLabel(Apply apply) const {
    // Before InitEdit, or without a visual, nothing is visited; the setters still record their
    // index in the fields.
    if (edit_ == nullptr || edit_->GetVisual() == nullptr) return;
    edit_->GetVisual()->ForEachChild(
        [&](Actor* actor) {
            if (auto* label =
                    static_cast<TextActor*>(mflect::object_cast(actor, TextActor::StaticTypeInfo())))
                apply(*label);
            return true;
        },
        true);
}

void WindowWithEdit::InitEdit() {
    edit_ = GetButton("EditName");
    if (edit_ == nullptr) appAssertionFailed("edit_ != nullptr", __FILE__, __LINE__);
    SetSelectionAnchor(0);
    SetCaret(0);
    shiftSelecting_ = false;
    edit_->SetLocalize(false);
    edit_->SetText(Localize("MAIN_MENU_DEFAULT_PLAYER_NAME"));
    appSetKeyboardType(9);
    appSetInputCharset("*");
}

void WindowWithEdit::SelectAll() {
    SetSelectionAnchor(0);
    SetCaret(Utils::CountCharacters(edit_->GetText()));
}

void WindowWithEdit::SetCaret(int index) {
    // Stored as given, even past the end of the text; the editing methods clamp or range-check it
    // when they read it.
    editCaret_ = index;
    ForEachEditLabel([index](TextActor& label) { label.SetCaret(index); });
}

void WindowWithEdit::SetSelectionAnchor(int index) {
    editAnchor_ = index;
    ForEachEditLabel([index](TextActor& label) { label.SetSelectionAnchor(index); });
}

void WindowWithEdit::SetCollapsed(int index) {
    SetSelectionAnchor(index);
    SetCaret(index);
}

void WindowWithEdit::StoreText(const std::u32string& characters) {
    edit_->SetText(Utils::FromCodePoints(characters));
}

void WindowWithEdit::OnKeyReleased(int key) {
    if (key == kShift) shiftSelecting_ = false;
}

void WindowWithEdit::OnCharTyped(int character) {
    // Taken and cleared on every unit, so a high surrogate pairs only with the unit right after
    // it; an ordinary character there drops it and is typed alone.
    const char16_t pending = pendingHighSurrogate_;
    pendingHighSurrogate_ = 0;
    if (IsHighSurrogate(character)) {
        pendingHighSurrogate_ = static_cast<char16_t>(character);
        return;
    }
    if (IsLowSurrogate(character)) {
        if (pending == 0) return;
        // Each half carries ten bits: 0xD83D then 0xDE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600.
        character = 0x10000 + ((pending - 0xD800) << 10) + (character - 0xDC00);
    }
    TypeCharacter(ToUpper(static_cast<char32_t>(character)));
}

void WindowWithEdit::TypeCharacter(char32_t character) {
    if (edit_ == nullptr) return;
    std::u32string text = Utils::ToCodePoints(edit_->GetText());
    const int length = static_cast<int>(text.size());
    // The selection may run backwards: anchor 5 and caret 2 give start 2 and end 5, so one typed
    // character replaces three and both indices land on 3.
    const int start = std::clamp(std::min(editAnchor_, editCaret_), 0, length);
    const int end = std::clamp(std::max(editAnchor_, editCaret_), 0, length);
    if (start == end) {
        if (length >= kMaxTypedCharacters) return;
        text.insert(text.begin() + start, character);
        if (std::any_of(text.begin(), text.end(), IsForbidden)) return;
    } else {
        if (IsForbidden(character)) return;
        text.replace(start, end - start, 1, character);
    }
    StoreText(text);
    SetCollapsed(start + 1);
}

void WindowWithEdit::OnEditKey(int key) {
    if (edit_ == nullptr) return;
    std::u32string text = Utils::ToCodePoints(edit_->GetText());
    const int length = static_cast<int>(text.size());
    const auto clamped = [length](int index) { return std::clamp(index, 0, length); };
    const int start = clamped(std::min(editAnchor_, editCaret_));
    const int end = clamped(std::max(editAnchor_, editCaret_));
    switch (key) {
        case kBackspace:
        case kDelete:
            if (start != end) {
                text.erase(start, end - start);
                StoreText(text);
                SetCollapsed(start);
            } else if (key == kBackspace && editAnchor_ >= 1 && editAnchor_ <= length) {
                // The index here is the raw anchor, so the range test above keeps the erase inside
                // the text; at 0 Backspace does nothing.
                text.erase(editAnchor_ - 1, 1);
                StoreText(text);
                SetCollapsed(editAnchor_ - 1);
            } else if (key == kDelete && editAnchor_ >= 0 && editAnchor_ < length) {
                // The following characters slide into the anchor's place, so neither index has to
                // move.
                text.erase(editAnchor_, 1);
                StoreText(text);
            }
            break;
        case kLeft:
        case kRight: {
            const int step = key == kLeft ? -1 : 1;
            // With Shift the anchor stays and the caret alone moves, growing or shrinking the
            // selection; otherwise both end one step from the anchor, so anchor 2 and caret 5 both
            // become 3 on Right.
            if (shiftSelecting_)
                SetCaret(clamped(editCaret_ + step));
            else
                SetCollapsed(clamped(editAnchor_ + step));
            break;
        }
        case kHome:
            SetCollapsed(0);
            break;
        case kEnd:
            SetCollapsed(length);
            break;
        case kShift:
            shiftSelecting_ = true;
            break;
        default:
            break;
    }
}

void WindowWithEdit::UpdateCaret(float dt) {
    // A dt of 0.016 gives 8.16, rounded to 8, so a channel at 255 reaches 263 and wraps to 7; from
    // a dt of 0.5 up the step stays 255.
    const int step = std::min(static_cast<int>(std::lround(255.0f * 2.0f * dt)), 255);
    for (uint8_t* channel : {&editCaretColor_.a, &editCaretColor_.r, &editCaretColor_.g, &editCaretColor_.b})
        *channel = static_cast<uint8_t>((*channel + step) % 256);
    const Color colour = editCaretColor_;
    ForEachEditLabel([colour](TextActor& label) { label.SetCaretColor(colour); });
}

}  // namespace Engine
