/*
 * Turns a markup string into child actors, one for each word or inline picture, and places them in
 * lines. MarkupLines cuts and splits the text, AppendMarkup turns the pieces into parts, and
 * AppendPart puts each part both in the tree and in items_, where a null entry ends a line.
 * UpdateLayout then walks items_ twice, first to measure the lines and then to place the parts.
 * The alignment and spacing setters only store a value, so the layout must run after them; the
 * maximum width counts only while words are being appended.
 */
#include "src/engine/rich_text.h"

#include <algorithm>
#include <exception>

#include "engine/core/log/log.h"
#include "mflect/json_reader.h"
#include "src/engine/utils/screen_text.h"
#include "src/engine/utils/split.h"

namespace Engine {

namespace {

// A piece of markup whose characters 1 to 5 are "@type" is the body of an inline description.
bool IsInlineDescription(const std::string& piece) {
    // The size test comes first because compare throws when its start lies past the end, as it
    // would for an empty piece.
    return piece.size() >= 6 && piece.compare(1, 5, "@type") == 0;
}

// The markup cut as a screen text is, but never inside an inline picture: a picture the limit
// falls in is left out whole, since half a description cannot be read.
std::string CutMarkup(const std::string& markup) {
    std::string cut = Utils::CutScreenText(markup);
    // Only the last '{' of the cut text can belong to a picture that the limit has split.
    const size_t open = cut.rfind('{');
    if (cut.size() == markup.size() || open == std::string::npos) return cut;
    // The type is looked up in the full markup, since the limit may fall inside "@type" itself.
    // The index carries over because the cut keeps the start of the text.
    if (IsInlineDescription(markup.substr(open + 1, 6)) && cut.find('}', open) == std::string::npos)
        cut.resize(open);
    return cut;
}

// The measured size of one laid-out line: the sum of its parts' widths and the largest of their
// heights.
struct Line {
    float width = 0.0f;
    float height = 0.0f;
};

// A line of markup as the rich text reads it: words, or the body of an inline picture's
// description (without its braces); a line break follows where the markup has one.
struct MarkupLine {
    std::string text;
    bool picture = false;
    bool breakAfter = false;
};

// The markup, cut to the screen-text limit, in lines.
std::vector<MarkupLine> MarkupLines(const std::string& markup) {
    std::vector<std::string> pieces;
    for (const std::string& piece : Utils::Split(CutMarkup(markup), '{')) {
        if (!IsInlineDescription(piece)) {
            pieces.push_back(piece);
            continue;
        }
        // The piece holds the description and the plain text after it: "Hi {D} you" is first cut
        // into "Hi " and "D} you", and here the latter into "D" and " you". A description must be
        // flat, because a brace nested in it would cut it short.
        const std::vector<std::string> parts = Utils::Split(piece, '}');
        pieces.insert(pieces.end(), parts.begin(), parts.end());
    }
    std::vector<MarkupLine> lines;
    for (const std::string& piece : pieces) {
        const std::vector<std::string> texts = Utils::Split(piece, '\n');
        // Each text but the last is followed by a break: "a\nb" gives "a" with one and "b"
        // without.
        for (size_t index = 0; index < texts.size(); ++index)
            lines.push_back({texts[index], IsInlineDescription(texts[index]), index + 1 < texts.size()});
    }
    return lines;
}

// "" when the description's body reads as a "SpriteActor" into the picture, else the reason.
std::string ReadInlinePicture(const std::string& description, SpriteActor& picture) {
    std::string text = "{" + description + "}";
    try {
        // The type is checked before anything is read into the picture, so a description of
        // another type never reaches the SpriteActor.
        if (mflect::read_type_name(text.c_str()) != "SpriteActor")
            return "an inline picture must be a \"SpriteActor\"";
        mflect::deserialize_string(&picture, "SpriteActor", text.data());
    } catch (const std::exception& error) {
        // The picture may be partly filled by now, so callers use it only when the reason is
        // empty.
        return error.what();
    }
    return "";
}

}  // namespace

MFLECT_DEFINE_STATIC_TYPE_INFO(RichText, "RichText")

void RichText::SetText(const std::string& markup) {
    Clear();
    AppendMarkup(markup);
    // Words already took the colour in AppendWords, but inline pictures did not; this call gives
    // it to them too.
    SetColor(textColor_);
}

void RichText::SetColor(const Engine::Color& color) {
    textColor_ = color;
    for (TextActor* part : textParts_) part->SetColor(color);
    for (SpriteActor* part : inlineActors_) part->SetColor(color);
}

void RichText::SetFont(const std::string& name) {
    font_ = name;
    for (TextActor* part : textParts_) part->SetFont(name);
    // New glyph sizes move the parts, but automatic breaks already in items_ stay where they were
    // put.
    UpdateLayout();
}

void RichText::Clear() {
    for (; !textParts_.empty(); textParts_.pop_back()) delete textParts_.back();
    for (; !inlineActors_.empty(); inlineActors_.pop_back()) delete inlineActors_.back();
    // items_ points at the parts just deleted, so it must be emptied with them. Size keeps its old
    // value until the next UpdateLayout.
    items_.clear();
}

std::vector<std::string> UnreadableInlinePictures(const std::string& markup) {
    std::vector<std::string> faults;
    for (const MarkupLine& line : MarkupLines(markup)) {
        if (!line.picture) continue;
        SpriteActor picture;
        const std::string error = ReadInlinePicture(line.text, picture);
        if (!error.empty()) faults.push_back("{" + line.text + "}: " + error);
    }
    return faults;
}

std::vector<std::string> InlinePictureSpriteIds(const std::string& markup) {
    std::vector<std::string> ids;
    for (const MarkupLine& line : MarkupLines(markup)) {
        SpriteActor picture;
        if (line.picture && ReadInlinePicture(line.text, picture).empty())
            ids.push_back(picture.GetSpriteId());
    }
    return ids;
}

void RichText::AppendMarkup(const std::string& markup) {
    for (const MarkupLine& line : MarkupLines(markup)) {
        if (line.picture)
            AppendInlineActor(line.text);
        else if (!line.text.empty())
            AppendWords(line.text);
        // An empty text adds no part but keeps its break: that line has no height and lowers the
        // next one by the line spacing alone.
        if (line.breakAfter) items_.push_back(nullptr);
    }
    UpdateLayout();
}

void RichText::AppendInlineActor(const std::string& description) {
    auto* actor = new SpriteActor();
    const std::string error = ReadInlinePicture(description, *actor);
    if (!error.empty()) {
        // Texts come from data files: a picture that cannot be read is left out, never fatal.
        delete actor;
        logPrintf("Can't read the rich text's picture {%s}: %s; it is left out", description.c_str(),
                  error.c_str());
        return;
    }
    inlineActors_.push_back(actor);
    AppendPart(actor);
}

void RichText::AppendWords(const std::string& line) {
    float width = 0.0f;
    for (const std::string& word : Utils::Split(line, ' ')) {
        auto* part = new TextActor();
        part->SetColor(textColor_);
        // The added space is the gap between words; UpdateLayout adds none of its own.
        part->SetText(word + " ");
        part->SetFont(font_);
        textParts_.push_back(part);
        AppendPart(part);
        width += part->Size.x;
        // The word that reaches the limit stays on its line: with a limit of 100 and words 40, 50
        // and 30 wide, the break comes after the third, at 120.
        if (maxLineWidth_ != -1 && width >= static_cast<float>(maxLineWidth_)) {
            items_.push_back(nullptr);
            width = 0.0f;
        }
    }
}

void RichText::AppendPart(TransformActor* part) {
    InsertChild(part, 0);
    items_.push_back(part);
}

void RichText::UpdateLayout() {
    // One line exists from the start, so lines.back() is valid before the first break and when
    // there are no items.
    std::vector<Line> lines(1);
    for (const TransformActor* item : items_) {
        if (item == nullptr) {
            lines.emplace_back();
            continue;
        }
        lines.back().width += item->Size.x;
        lines.back().height = std::max(lines.back().height, item->Size.y);
    }
    float widest = 0.0f;
    for (const Line& line : lines) widest = std::max(widest, line.width);

    float x = 0.0f, y = 0.0f;
    size_t k = 0;
    // k moves on at each null entry just as the first pass added a line there, so lines[k] is the
    // line being placed.
    for (TransformActor* item : items_) {
        if (item == nullptr) {
            y += lineSpacing_ + lines[k++].height;
            x = 0.0f;
            continue;
        }
        const Line& line = lines[k];
        float hx = 0.0f, vy = 0.0f;
        if (horizontalAlign_ == kAlignLeft) hx = x;
        // With the widest line at 200, a line of 120 starts at 40.
        if (horizontalAlign_ == kAlignCentre) hx = (widest - line.width) / 2 + x;
        if (verticalAlign_ == kAlignTop) vy = y;
        if (verticalAlign_ == kAlignMiddle) vy = (line.height - item->Size.y) / 2 + y;
        if (verticalAlign_ == kAlignBottom) vy = line.height - item->Size.y + y;
        // The spacing is added to every line, so it also stands above the first one.
        item->Position = {hx, lineSpacing_ + vy};
        x += item->Size.x;
    }
    if (!items_.empty() && items_.back() != nullptr) y += lineSpacing_ + lines[k].height;
    Size = {widest, y};
}

}  // namespace Engine
