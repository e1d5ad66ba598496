// KeptRooms: "keep the decorated rooms", a setting of the grown-ups' corner. While it is on,
// which rooms are finished and every room's decoration record are written to the preferences
// whenever they change, and read back when the game starts again, so a restarted game offers
// to resume a finished room on the map as it does within one run. While it is off (the
// default) nothing is kept and a restart begins every room afresh.
//
// The stored text, one entry per room in room order, separated by ';', then the castle's door
// choice after a '#':   "1:0,0,0,0,2;0:0,0,0,0,1,0,0,0;...#3"
// (finished flag, ':', the record's entries). A text that does not read as exactly that, with
// every record the room's own length, is ignored as a whole: nothing half restored.
#pragma once
#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/reflect.h"

namespace gh::game {

/// The finished flags and decoration records of the game state as stored text.
std::string keptRoomsText();
/// Puts the stored text back into the game state; false (and nothing changed) when it does
/// not read as a whole.
bool restoreKeptRooms(std::string_view text);

/// Writes the rooms to the preferences whenever they change while the setting is on. It lives
/// on the persistent grown-ups' node (GrownUpsKeeper), so it sees every scene.
class KeptRoomsWriter : public Behaviour {
  GH_CLASS(KeptRoomsWriter, Behaviour)
 public:
  static void describe(Reflect<KeptRoomsWriter>& r);
  void lateUpdate() override;
  /// Writes now when the setting is on (the corner calls it when the setting is switched on).
  void writeNow();

 private:
  std::string written_;
};

}  // namespace gh::game
