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

// The length of the text's first UTF-8 character.
size_t CharacterLength(const std::string& text, size_t at) {
    size_t end = at + 1;
    while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) ++end;
    return end - at;
}

// The bytes of the longest start of the word, whole characters and at least one, that fits.
size_t FittingStart(const std::string& word, const std::function<float(const std::string&)>& measure,
                    float width) {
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
    size_t at = text.size() - 1;
    while (at > 0 && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80) --at;
    return at;
}

// The paragraphs as lines no wider than width (measured by measure), at most maxLines.
std::vector<std::string> FitLines(const std::vector<std::string>& paragraphs,
                                  const std::function<float(const std::string&)>& measure, float width,
                                  size_t maxLines) {
    std::vector<std::string> lines;
    for (const std::string& paragraph : paragraphs) {
        std::string line;
        for (std::string word : Engine::Utils::Split(paragraph, ' ')) {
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
        lines.push_back(line);
    }
    if (lines.size() <= maxLines) return lines;
    lines.resize(maxLines);
    std::string& last = lines.back();
    while (!last.empty() && measure(last + kCut) > width) last.erase(LastCharacterStart(last));
    last += kCut;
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
    const size_t maxLines = static_cast<size_t>(std::max(1.0f, area.y / lineHeight));
    const std::vector<std::string> lines = FitLines(refusal.Lines(), measure, area.x, maxLines);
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
        if (Engine::Window* parent = GetParentWindow()) parent->RemoveChildWindow(this);
        if (onOk) onOk();
    });
}
