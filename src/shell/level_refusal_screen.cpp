/*
 * Turns a refusal's findings into lines that fit a box and shows them with one OK button. The
 * constructor measures text with a probe in the layout's font and passes that measure to FitLines,
 * which wraps each paragraph and then shortens the set to fit the height. Open chooses between the
 * box and a headless message, and its result tells the caller whether to wait for onOk. OnOk
 * leaves the removal of the box and the action to CloseWith.
 */
#include "src/shell/level_refusal_screen.h"

#include <algorithm>
#include <utility>

#include "engine/core/app/app.h"
#include "engine/platform/window/message_box.h"
#include "src/engine/button.h"
#include "src/engine/layout_objects.h"
#include "src/engine/text_actor.h"
#include "src/engine/transform_actor.h"
#include "src/engine/utils/split.h"

namespace {

constexpr const char* kLayout = "res/json/interface/level-refused.json";
constexpr const char* kCut = "...";
constexpr float kLineGap = 4.0f;
constexpr int kEnter = 13, kEsc = 27;

using Measure = std::function<float(const std::string&)>;

// The length of the text's first UTF-8 character.
size_t CharacterLength(const std::string& text, size_t at) {
    // Bytes of the form 10xxxxxx continue a character, so a plain letter gives 1 and a two-byte
    // letter 2.
    size_t end = at + 1;
    while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) ++end;
    return end - at;
}

// The bytes of the longest start of the word, whole characters and at least one, that fits.
size_t FittingStart(const std::string& word, const Measure& measure, float width) {
    // One character is taken even if it is too wide; without that the loop in Wrapped could stop
    // shortening the word and never end.
    size_t length = CharacterLength(word, 0);
    while (length < word.size()) {
        const size_t next = length + CharacterLength(word, length);
        if (measure(word.substr(0, next)) > width) break;
        length = next;
    }
    return length;
}

// Where the text's last UTF-8 character starts.
size_t LastCharacterStart(const std::string& text) {
    // The text must not be empty, or size() - 1 wraps; FitLines tests that before the call.
    size_t at = text.size() - 1;
    while (at > 0 && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80) --at;
    return at;
}

// The paragraph as lines no wider than width (measured by measure).
std::vector<std::string> Wrapped(const std::string& paragraph, const Measure& measure, float width) {
    std::vector<std::string> lines;
    std::string line;
    for (std::string word : Engine::Utils::Split(paragraph, ' ')) {
        // With room for 10 equally wide characters, "load abcdefghijklm x" becomes "load",
        // "abcdefghij" and "klm x": the rest of a split word starts the next line.
        const std::string longer = line.empty() ? word : line + " " + word;
        if (measure(longer) <= width) {
            line = longer;
            continue;
        }
        if (!line.empty()) lines.push_back(line);
        while (measure(word) > width) {
            const size_t start = FittingStart(word, measure, width);
            lines.push_back(word.substr(0, start));
            word.erase(0, start);
        }
        line = word;
    }
    // Pushed even when empty, so a paragraph has at least one line and back() in FitLines is
    // valid.
    lines.push_back(line);
    return lines;
}

// The refusal's lines, at most maxLines. The line that counts the findings left to the log is
// never cut. The paragraphs share the other lines: the longest gives up its last line first (a
// paragraph cut so ends in "..."), so that each finding keeps a say; when every paragraph is
// down to one line, the last findings go to the log too.
std::vector<std::string> FitLines(const Game::LevelRefusal& refusal, const Measure& measure, float width,
                                  size_t maxLines) {
    std::vector<std::vector<std::string>> paragraphs;
    for (const std::string& paragraph : refusal.Paragraphs())
        paragraphs.push_back(Wrapped(paragraph, measure, width));
    std::vector<bool> cut(paragraphs.size(), false);
    size_t leftToTheLog = refusal.LeftToTheLog();
    // Computed anew on each pass, because the first finding dropped brings in the counting line,
    // which takes one line of room; min keeps a maxLines of 0 from wrapping.
    const auto room = [&] { return maxLines - std::min<size_t>(maxLines, leftToTheLog > 0 ? 1 : 0); };
    const auto used = [&] {
        size_t count = 0;
        for (const std::vector<std::string>& paragraph : paragraphs) count += paragraph.size();
        return count;
    };
    while (used() > room()) {
        // Among equals the later paragraph gives way. With room for 5, paragraphs of 3, 2 and 2
        // lines become 2, 2 and 2, then 2, 2 and 1.
        size_t longest = 0;
        for (size_t i = 1; i < paragraphs.size(); ++i)
            if (paragraphs[i].size() >= paragraphs[longest].size()) longest = i;
        if (paragraphs[longest].size() > 1) {
            paragraphs[longest].pop_back();
            cut[longest] = true;
        } else if (paragraphs.size() > 1) {
            // Four one-line findings in 3 lines: dropping one leaves room for only 2, so a second
            // goes too, and the last line counts 2.
            paragraphs.pop_back();
            cut.pop_back();
            ++leftToTheLog;
        } else {
            break;
        }
    }
    std::vector<std::string> lines;
    for (size_t i = 0; i < paragraphs.size(); ++i) {
        if (cut[i]) {
            // Characters go from the end until the dots fit; if none is left, the dots stand
            // alone.
            std::string& last = paragraphs[i].back();
            while (!last.empty() && measure(last + kCut) > width) last.erase(LastCharacterStart(last));
            last += kCut;
        }
        lines.insert(lines.end(), paragraphs[i].begin(), paragraphs[i].end());
    }
    if (leftToTheLog > 0) lines.push_back(Game::LevelRefusal::MoreLine(leftToTheLog));
    return lines;
}

std::string Joined(const std::vector<std::string>& lines) {
    std::string text;
    for (size_t i = 0; i < lines.size(); ++i) text += (i == 0 ? "" : "\n") + lines[i];
    return text;
}

}  // namespace

LevelRefusalScreen::LevelRefusalScreen(const Game::LevelRefusal& refusal, std::function<void()> onOk)
    : onOk_(std::move(onOk)) {
    Engine::Actor* layout = LoadLayout(kLayout, false);
    GetRoot()->InsertChild(layout, 0);
    Engine::RequireLayoutObject<Engine::Button>(layout, kLayout, "Title")
        ->SetText(Game::LevelRefusal::Title());
    auto* block = Engine::RequireLayoutObject<Engine::TransformActor>(layout, kLayout, "Lines");
    auto* style = Engine::RequireLayoutObject<Engine::TextActor>(block, kLayout, "text");
    // The layout's text only lends its font and colour to the lines made below.
    style->SetVisible(false);
    Engine::TextActor probe;
    probe.SetLocalize(false);
    probe.SetFont(style->GetFont());
    const auto measure = [&probe](const std::string& text) {
        probe.SetText(text);
        return probe.GetSize().x;
    };
    probe.SetText("Ag");
    const float lineHeight = probe.GetSize().y + kLineGap;
    const Deku2D::Vector2 area = block->GetSize();
    // A text height of 20 gives a line height of 24, so an area 120 high holds 5 lines; an area
    // lower than one line still gets 1.
    const size_t maxLines = static_cast<size_t>(std::max(1.0f, area.y / lineHeight));
    const std::vector<std::string> lines = FitLines(refusal, measure, area.x, maxLines);
    for (size_t i = 0; i < lines.size(); ++i) {
        auto* line = new Engine::TextActor;
        line->SetLocalize(false);
        line->SetFont(style->GetFont());
        line->SetColor(style->Color);
        line->SetText(lines[i]);
        line->SetPosition({0.0f, lineHeight * static_cast<float>(i)});
        block->AddChild(line);
        lines_.push_back(line);
    }
    SetClickHandler("Ok", [this](Engine::Button*) { OnOk(); });
}

bool LevelRefusalScreen::Open(Engine::Window* parent, const Game::LevelRefusal& refusal,
                              std::function<void()> onOk) {
    // On this path onOk is not called: the false tells the caller to go on by itself.
    if (platform::MessageBoxesHeadless()) {
        appMessageBox(Game::LevelRefusal::Title().c_str(), Joined(refusal.Lines()).c_str(), "OK");
        return false;
    }
    auto* box = new LevelRefusalScreen(refusal, std::move(onOk));
    if (parent != nullptr)
        parent->AddChildWindow(box);
    else
        Engine::Window::SetScreen(box, false);
    return true;
}

void LevelRefusalScreen::OnKeyPressed(int key) {
    if (key == kEnter || key == kEsc) OnOk();
}

void LevelRefusalScreen::OnOk() {
    // After the click's handling: the action may delete every window, this one with them.
    CloseWith([this, onOk = onOk_] {
        // The box leaves its parent before the action runs; the lambda holds its own copy of onOk,
        // so the action does not depend on the box's member after the removal.
        if (Engine::Window* parent = GetParentWindow()) parent->RemoveChildWindow(this);
        if (onOk) onOk();
    });
}
