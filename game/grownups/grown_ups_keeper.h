// GrownUpsKeeper: the persistent node that carries what the grown-ups' corner keeps an eye on
// across scenes — the play-time reminder and the writer of the kept rooms. The main menu and
// the map make sure it exists; the first time in a process it also puts the kept rooms back.
#pragma once

namespace gh {
class Node;
class World;
}  // namespace gh

namespace gh::game {

/// The node, created (and the kept rooms restored) the first time it is asked for.
Node* ensureGrownUpsKeeper(World& world);

inline constexpr const char* kGrownUpsKeeperName = "Grown-Ups Keeper";

}  // namespace gh::game
