/*
 * Draws actors as the tree is walked and adds a second, additive drawing for those under a
 * highlighted or pulsing grid object. Visit takes the flags from a grid object and keeps them for
 * the actors visited after it, until Leave reaches a grid object and clears them.
 */
#include "src/engine/game_render_visitor.h"

#include <cmath>

#include "src/grid/grid_object_highlight.h"

namespace Engine {

namespace {

// Draws the actor once more in the given alpha and blend mode, then restores its state.
void DrawAgain(Actor* actor, RenderState& state, float alpha) {
    const RenderState kept = state;
    state.Color.a = static_cast<uint8_t>(static_cast<int>(alpha) & 0xFF);
    state.BlendMode = kBlendAdditive;
    actor->Draw();
    state.Color.a = kept.Color.a;
    state.BlendMode = kept.BlendMode;
}

}  // namespace

bool GameRenderVisitor::Visit(Actor* actor) {
    if (!actor->IsVisible()) return false;
    if (const auto grid = Game::FindGridObjectHighlight(*actor)) {
        highlight_ = grid->highlighted;
        pulse_ = grid->pulsing;
        pulsePhase_ = grid->pulsePhase;
    }
    actor->Draw();
    RenderState& state = actor->GetRenderState();
    if ((!highlight_ && !pulse_) || state.BlendMode == kBlendNoHighlight) return true;
    // Alpha 200 gives 100; a pulse phase of -0.5 then makes it 50, as only the size of the phase
    // counts.
    float alpha = state.Color.a * 0.5f;
    if (pulse_) alpha = std::fabs(pulsePhase_) * alpha;
    DrawAgain(actor, state, alpha);
    return true;
}

void GameRenderVisitor::Leave(Actor* actor) {
    // Other actors leave the flags alone, so their later siblings are still highlighted.
    if ((highlight_ || pulse_) && Game::FindGridObjectHighlight(*actor)) {
        highlight_ = false;
        pulse_ = false;
    }
    actor->PostDraw();
}

}  // namespace Engine
