// The decorated rooms kept across restarts, when a grown-up asks for it in the grown-ups'
// corner ("KeepRooms" = 1): which rooms are finished, each room's decoration record and the
// castle's door, as one preference text ("KeptRooms"), so that a restarted game offers to
// resume a finished room as it did before the restart. Off by default: a restart forgets them.
//
// The text: the five finished flags, the castle's door, then each room's record, separated by
// ';' ("1,0,0,0,0;0;0.0.1.0.2;..."). A damaged text restores nothing.
#pragma once
#include <string>
#include <string_view>

namespace gh::game {

/// The rooms' state of this run as the kept text.
std::string keptRoomsText();
/// Puts a kept text back into the game state; false (and nothing changed) for a damaged one.
bool restoreKeptRooms(std::string_view text);

}  // namespace gh::game
