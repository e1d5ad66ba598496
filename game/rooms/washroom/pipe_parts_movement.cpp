// The repair panels' loose pieces.
#include "game/rooms/washroom/pipe_parts_movement.h"

#include <charconv>
#include <string>

#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/world.h"
#include "engine/tween/tween.h"
#include "game/rooms/common/drag_to_target.h"
#include "game/rooms/common/room_nodes.h"

namespace gh::game {

namespace {
// Lets a loose piece be dragged from its tray to a numbered slot, and returns it to the tray when
// it misses. Enabling the handler records the piece's place and looks up its slot; a drag lifts it
// out and disables the pieces left behind. The drag ends in place(), or in the slide that finishes
// with SetParent, and both enable the rest again. That makes each of them record its place anew,
// so the piece must be back in the tray, or out of it for good, before enablePieces(true) runs.
constexpr const char* kTagTargetParent = "TargetParent";
constexpr const char* kTagBrick = "Brick";
}  // namespace

void PipePartsMovement::describe(Reflect<PipePartsMovement>& r) {
  r.field("mPosition", &PipePartsMovement::mPosition);
  r.field("worldPosition", &PipePartsMovement::worldPosition);
  r.field("partSiblingIndex", &PipePartsMovement::partSiblingIndex);
  r.field("partParent", &PipePartsMovement::partParent);
  r.field("partPosition", &PipePartsMovement::partPosition);
  r.field("target", &PipePartsMovement::target);
  r.field("pipePieceSize", &PipePartsMovement::pipePieceSize);
  r.method("SetParent", &PipePartsMovement::SetParent);
}

void PipePartsMovement::onEnable() {
  Node* piece = node();
  // A drag or a return slide cut short (the panel closed under it): back among the loose
  // pieces first, so its place is taken there and the other pieces work again.
  if (Node* loose = partParent.get(); loose && piece->parent() != loose && !piece->isDestroying()) SetParent();
  room::playSound(drag::kPickSound);
  // Taken anew at each enabling, so indexes close up behind a placed piece: once the piece at
  // index 1 is gone, the one that was at 2 records 1.
  partSiblingIndex = piece->siblingIndex();
  partParent = NodeRef(piece->parent());
  partPosition = piece->localPosition();
  findTarget();
}

void PipePartsMovement::findTarget() {
  Node* piece = node();
  Node* holder = world()->findWithTag(kTagTargetParent);
  Node* slots = holder ? holder->child(1) : nullptr;
  const std::string& name = piece->name();
  int n = -1;
  auto [end, ec] = std::from_chars(name.data(), name.data() + name.size(), n);
  bool number = ec == std::errc{} && end == name.data() + name.size();
  // The name must be a number to its last character: "2" gives slot 2, while "2b", an empty name,
  // a negative number or one too large for int gives no slot.
  Node* slot = number && n >= 0 && slots ? slots->child(static_cast<size_t>(n)) : nullptr;
  if (!slot)
    logError("PipePartsMovement on " + piece->path() + ": no slot for it (the piece's name must be the number of a " +
             "child of child 1 of the node tagged \"TargetParent\")");
  target = NodeRef(slot);
}

void PipePartsMovement::enablePieces(bool on) const {
  Node* loose = partParent.get();
  if (!loose) return;
  for (size_t i = 0; i < loose->childCount(); ++i)
    if (auto* h = loose->child(i)->getComponent<PipePartsMovement>()) h->setEnabled(on);
}

void PipePartsMovement::onBeginDrag(PointerEvent&) {
  Node* piece = node();
  Node* loose = partParent.get();
  drag::hold(*piece);  // a piece caught again on its way back stays in the finger
  // Has to come before enablePieces(false), which would otherwise find this piece in the tray and
  // switch off the handler that is dragging it.
  if (loose && piece->parent() == loose) piece->setParent(loose->parent());
  piece->setLocalScale(Vec3{pipePieceSize, pipePieceSize, pipePieceSize});
  enablePieces(false);
}

void PipePartsMovement::onDrag(PointerEvent& e) {
  if (drag::follow(*node(), e, {mPosition, worldPosition}, target.get(), kSnapDistance)) place();
}

void PipePartsMovement::place() {
  Node* piece = node();
  setEnabled(false);  // no drag end follows
  room::setImageEnabled(target.get(), true);
  enablePieces(true);
  room::playSound(piece->compareTag(kTagBrick) ? "Sounds/Pick" : "Sounds/Pipe Rebonding");
  world()->destroy(piece);
  // The placed piece was lifted out when its drag began, so the count holds just the pieces still
  // to be fitted.
  Node* loose = partParent.get();
  if (loose && loose->childCount() == 0)
    if (Node* cam = room::mainCameraNode(*world())) cam->sendMessage("PipeRepairCompleted");
}

void PipePartsMovement::onEndDrag(PointerEvent&) {
  Node* piece = node();
  Node* loose = partParent.get();
  room::playSound(drag::kDropSound);
  // partPosition is turned into world space at the moment of release, so the slide heads for the
  // tray where it stands now. SetParent then sets the exact local place, even if the tray moved
  // meanwhile.
  Vec3 home = loose ? loose->transformPoint(partPosition) : piece->position();
  tween::moveTo(piece, {{"position", home}, {"time", kReturnSeconds}, {"easetype", "linear"}, {"oncomplete", "SetParent"}});
  piece->setLocalScale(Vec3::one());
}

void PipePartsMovement::SetParent() {
  Node* piece = node();
  Node* loose = partParent.get();
  if (!loose) return;
  // onEnable can call this with a return slide still unfinished; left running, that slide would go
  // on moving the piece after it is put back.
  tween::stop(piece);
  piece->setParent(loose);
  piece->setLocalPosition(partPosition);
  piece->setLocalScale(Vec3::one());
  piece->setSiblingIndex(partSiblingIndex);
  enablePieces(true);
}

GH_REGISTER(PipePartsMovement)

}  // namespace gh::game
