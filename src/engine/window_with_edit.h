#pragma once
// A window with a one-line name field: the button "EditName", whose Text (UTF-8) is edited by
// typed characters and the edit keys; its text actors show the caret, the selection and the
// pulsing caret colour. Indices count characters. The deriving screen calls InitEdit after its
// layout, forwards OnKeyPressed to OnEditKey and OnUpdate to UpdateCaret.
#include "src/engine/color.h"
#include "src/engine/window.h"

namespace Engine {

class WindowWithEdit : public Window {
public:
    // At most this many characters are typed in; a selection may always be replaced.
    static constexpr int kMaxTypedCharacters = 9;

    // Binds "EditName" (fatal when missing), shows its texts untranslated with the translated
    // default player name, and lets the text input take every character.
    void InitEdit();
    void SelectAll();
    void SetCaret(int index);
    void SetSelectionAnchor(int index);
    void OnEditKey(int key);
    // Every channel of the caret colour rises by 510 x dt (rounded, at most 255) and wraps at
    // 256.
    void UpdateCaret(float dt);

    // Shift released: the caret moves without growing the selection again.
    void OnKeyReleased(int key) override;
    // A UTF-16 unit: a high surrogate waits for its low one; a lone surrogate is refused.
    void OnCharTyped(int character) override;

    Button* GetEdit() const { return edit_; }
    int GetCaret() const { return editCaret_; }
    int GetSelectionAnchor() const { return editAnchor_; }
    const Color& GetCaretColor() const { return editCaretColor_; }

    // True for the characters a name may not hold: they would break file names and ini lines.
    static bool IsForbidden(char32_t character);

protected:
    bool shiftSelecting_ = false;
    int editAnchor_ = 0;
    int editCaret_ = 0;
    Color editCaretColor_ = Color::FromArgb(0xFFFFFFFF);
    Button* edit_ = nullptr;

private:
    void TypeCharacter(char32_t character);
    void StoreText(const std::u32string& characters);
    void SetCollapsed(int index);
    template <class Apply>
    void ForEachEditLabel(Apply apply) const;

    char16_t pendingHighSurrogate_ = 0;
};

}  // namespace Engine
