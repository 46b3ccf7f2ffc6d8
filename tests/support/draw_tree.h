#pragma once
// Draws an actor tree from its root with the game's drawing visitor, as a screen draws its own.
#include "src/engine/game_render_visitor.h"

namespace test {

inline void DrawTree(Engine::Actor& root) {
    Engine::GameRenderVisitor visitor;
    Engine::RenderState base;
    base.Visitor = &visitor;
    root.TraverseAsRoot(base);
}

}  // namespace test
