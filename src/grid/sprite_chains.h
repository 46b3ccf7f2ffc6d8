#pragma once
// Chains of the sprite actors among a grid object's "Visual" parts: a sprite names the one
// that follows it when its animation ends (NextAnimName), and only the head of a chain starts
// on a state change.
#include <vector>

namespace Engine {
class Actor;
}

namespace Game {

// For each child of the visual root by index: whether it heads its chain, that is, whether no
// other sprite's NextAnimName leads to it (a back link that closes a cycle does not count).
// Children that are no sprite actors head nothing.
std::vector<bool> FindChainHeads(const Engine::Actor& visual);

}  // namespace Game
