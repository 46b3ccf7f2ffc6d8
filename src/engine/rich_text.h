#pragma once
// A paragraph of words and small inline pictures. Its markup is plain text in which JSON
// descriptions of sprite actors stand in braces; lines break at '\n' and, with a maximum width,
// after the word that reaches it; the pieces are aligned line by line. Every piece is a child
// owned through the tree; the lists only point at them.
#include <string>
#include <vector>

#include "src/engine/sprite_actor.h"
#include "src/engine/text_actor.h"

namespace Engine {

// "{description}: reason" of each inline picture of the markup that the rich text leaves out.
std::vector<std::string> UnreadableInlinePictures(const std::string& markup);
// The sprite id of each inline picture of the markup that the rich text reads, in order.
std::vector<std::string> InlinePictureSpriteIds(const std::string& markup);

class RichText : public TransformActor {
public:
    enum HorizontalAlign : int { kAlignLeft = 0, kAlignCentre = 1 };
    enum VerticalAlign : int { kAlignTop = 0, kAlignMiddle = 1, kAlignBottom = 2 };

    // The record registered as "RichText", looked up once: a cast to the class needs its own, not
    // the base's.
    static const mflect::type_info* StaticTypeInfo();
    const mflect::type_info* GetTypeInfo() const override;
    // Colours every part; the rich text's own Color stays as it was.
    void SetColor(const Engine::Color& color) override;

    // Clear, AppendMarkup, then the text colour on every part.
    virtual void SetText(const std::string& markup);
    // The font of every word, then the layout.
    virtual void SetFont(const std::string& name);
    // Places the parts line by line; Size becomes the widest line by the sum of the lines.
    virtual void UpdateLayout();

    // Adds the markup's parts after the existing ones, without a line break between them. An
    // inline description that is not a readable "SpriteActor" is left out with a log line.
    void AppendMarkup(const std::string& markup);
    // Deletes every part.
    void Clear();

    void SetHorizontalAlign(int align) { horizontalAlign_ = align; }
    void SetVerticalAlign(int align) { verticalAlign_ = align; }
    // -1: no automatic line breaks.
    void SetMaxLineWidth(int width) { maxLineWidth_ = width; }
    void SetLineSpacing(float spacing) { lineSpacing_ = spacing; }
    // The layout sequence in reading order; a null entry is a line break.
    const std::vector<TransformActor*>& GetItems() const { return items_; }
    const std::vector<TextActor*>& GetTextParts() const { return textParts_; }
    const std::vector<SpriteActor*>& GetInlineActors() const { return inlineActors_; }

private:
    void AppendInlineActor(const std::string& description);
    void AppendWords(const std::string& line);
    void AppendPart(TransformActor* part);

    std::vector<SpriteActor*> inlineActors_;
    std::vector<TextActor*> textParts_;
    std::vector<TransformActor*> items_;
    int horizontalAlign_ = kAlignCentre;
    int verticalAlign_ = kAlignBottom;
    std::string font_;
    int maxLineWidth_ = -1;
    Engine::Color textColor_;
    float lineSpacing_ = 0.0f;
};

}  // namespace Engine
