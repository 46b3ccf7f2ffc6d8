#pragma once
// One line of text. Its Text is normally a translation key: what it shows is the translated
// text unless translation is switched off.
// Interim: the text and its translation only; the scene graph adds the font, layout and drawing.
#include <string>

#include "src/engine/transform_actor.h"

namespace Engine {

class TextActor : public TransformActor {
public:
    // The record registered as "TextActor", looked up once.
    static const mflect::type_info* StaticTypeInfo();
    const mflect::type_info* GetTypeInfo() const override;

    // Stores the raw text and shows its translation (Localize) while translation is on, else
    // the text itself.
    virtual void SetText(const std::string& text);
    // The raw, untranslated text.
    std::string GetText() const { return Text; }
    const std::string& GetDisplayText() const { return displayText_; }
    void SetLocalize(bool localize) { localize_ = localize; }

    std::string Text;

private:
    std::string displayText_;
    bool localize_ = true;
};

}  // namespace Engine
