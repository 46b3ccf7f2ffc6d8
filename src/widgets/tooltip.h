#pragma once
// The game's information box: a stretchable background with a centred title and rows of
// content below it (lines of text, small icons, progress bars), shown at a position or next to
// a grid object and faded in and out. Every operation that fills it lays it out again.
#include <string>
#include <vector>

#include "src/engine/nine_grid.h"
#include "src/engine/progress_bar.h"
#include "src/engine/text_actor.h"

namespace Game {

class GridObject;

class Tooltip : public Engine::TransformActor {
public:
    enum FadeStates : int { kNoFade = 0, kFadingIn = 1, kFadingOut = 2 };
    // The background kind that selects the empty background.
    static constexpr int kEmptyBackground = 1;

    // Visible; the owner hides it.
    Tooltip();

    // One text line per line of the text (a trailing line feed gives one more, empty, line),
    // with a row break before every line after the first.
    void AddText(const std::string& text, const Engine::Color& colour);
    // An icon from the resource manifest.
    void AddIcon(const std::string& spriteId, int frame);
    // Takes over the bar; the layout gives it the width of its row.
    void AddProgressBar(Engine::ProgressBar* bar);
    void AddRowBreak();
    // Deletes the content and gives the background its own size again; no layout.
    void Clear();

    void SetTitle(const std::string& text);
    std::string GetTitle() const { return title_->GetText(); }
    // Styles 0 to 3: the cursor of that verdict and the background frame of that number.
    void SetStyle(int style);
    int GetStyle() const { return style_; }
    // Kind 1 shows the empty background, any other the normal one. No layout.
    void SetBackgroundKind(int kind);

    // Visible at the position, in the parent's coordinates.
    void ShowAt(const Deku2D::Vector2& position);
    // Centred above the target's hit box, or below it when that would reach above y 70, kept
    // 3 pixels inside the logical screen. Fatal without a parent.
    void PlaceNear(GridObject* target);
    // From the current alpha to opaque, or to transparent and then hidden, 0.2 s for a full
    // fade; each replaces a fade in progress.
    void FadeIn();
    void FadeOut();
    int GetFadeState() const { return fadeState_; }

    // Rows centred under the title, the background stretched around them.
    void Layout();

    const std::vector<Engine::Actor*>& GetItems() const { return items_; }
    int GetRowCount() const { return rowCount_; }
    Engine::TextActor* GetTitleActor() const { return title_; }
    Engine::NineGrid* GetCurrentBackground() const { return currentBackground_; }

private:
    // Schedules the fades among the direct children for deletion and starts one to the colour.
    void StartFade(int state, const Engine::Color& to, float duration);
    void FinishFadeOut();

    Engine::NineGrid* currentBackground_ = nullptr;
    Engine::NineGrid* background_ = nullptr;
    Engine::NineGrid* emptyBackground_ = nullptr;
    std::vector<Engine::Actor*> items_;
    int style_ = 0;
    int backgroundKind_ = 0;
    Engine::TextActor* title_ = nullptr;
    int rowCount_ = 0;
    int fadeState_ = kNoFade;
    // The fade whose end counts: one replaced in the step it ends in must not end the new one.
    int fadeNumber_ = 0;
};

}  // namespace Game
