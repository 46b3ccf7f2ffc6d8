#pragma once
// One line of text in a bitmap or XML font, with the caret or selection box of a name-entry
// field. Its Text is normally a translation key: what it shows is the translated text unless
// translation is switched off. Texts are UTF-8; the caret and the anchor count characters.
#include <string>

#include "src/engine/transform_actor.h"

class CGraphFont;

namespace Engine {

class TextActor : public TransformActor {
public:
    // The font every text starts with.
    static constexpr const char* kDefaultFont = "res/fonts/10_white.fxml";

    // Loads the default font at once (no font when its file is missing).
    TextActor();
    // Releases the font.
    ~TextActor() override;

    // The record registered as "TextActor", looked up once.
    static const mflect::type_info* StaticTypeInfo();
    const mflect::type_info* GetTypeInfo() const override;
    // The text at the world position truncated to whole pixels, always alpha-blended; then the
    // caret or the selection box while an anchor is set. Nothing without a font.
    void Draw() override;
    // The actor's rule, then the translation of Text whatever the translation switch says,
    // laid out again.
    void OnLoaded() override;

    // Stores the raw text and shows its translation (Localize) while translation is on, else
    // the text itself; laid out again.
    virtual void SetText(const std::string& text);
    // The name itself when it is a file, else "res/fonts/" + name + ".fxml", else ".png";
    // loaded unless it is the font in use. A name that finds no font, or a font that does not
    // load, keeps the previous one.
    virtual void SetFont(const std::string& name);
    // Size = the text's width and the font's height, unscaled; (0, 0) without a font.
    virtual void UpdateLayout();

    // The raw, untranslated text.
    std::string GetText() const { return Text; }
    std::string GetFont() const { return Font; }
    const std::string& GetDisplayText() const { return displayText_; }
    CGraphFont* GetGraphFont() const { return font_; }
    // Switching translation off shows the raw text at once.
    void SetLocalize(bool localize);
    // An anchor of -1 draws neither caret nor box.
    void SetSelectionAnchor(int anchor) { selectionAnchor_ = anchor; }
    void SetCaret(int caret) { caret_ = caret; }
    void SetCaretColor(const Engine::Color& colour) { caretColor_ = colour; }

    // Reflected properties, named as their keys.
    std::string Text;
    std::string Font = kDefaultFont;

private:
    // The width of the first characters of the shown text.
    int PrefixWidth(int characters) const;
    // Sets the shown text and its UTF-16 form, converted once rather than at every draw.
    void ShowText(const std::string& text);

    std::string displayText_;
    std::u16string wideText_;
    CGraphFont* font_ = nullptr;
    bool localize_ = true;
    int selectionAnchor_ = -1;
    int caret_ = 0;
    Engine::Color caretColor_ = Engine::Color::FromArgb(0);
};

}  // namespace Engine
