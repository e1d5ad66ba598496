// PixelArtEasel: see pixel_art_easel.h.
#include "game/rooms/common/pixel_art_easel.h"

#include "engine/components/button.h"
#include "engine/components/image.h"
#include "engine/core/node.h"
#include "engine/core/world.h"
#include "game/rooms/common/room_controller.h"

namespace gh::game {

// Asks the room controller every frame whether a category has been opened and, when the answer
// changes, switches the image, its raycast, the press and the child nodes together. Without a
// controller the button stays hidden.
void PixelArtEasel::describe(Reflect<PixelArtEasel>&) {}

void PixelArtEasel::start() {
  RoomController* room = world()->findObjectOfType<RoomController>(true);
  room_ = CompRef<RoomController>(NodeRef(room ? room->node() : nullptr));
  // Applied without a comparison: shown_ starts false, so update() alone would leave a button the
  // scene has enabled on screen.
  show(wanted());
}

bool PixelArtEasel::wanted() const {
  RoomController* room = room_.get();
  return room && room->categoryOpened();
}

void PixelArtEasel::update() {
  if (bool on = wanted(); on != shown_) show(on);
}

void PixelArtEasel::show(bool on) {
  shown_ = on;
  if (auto* img = node()->getComponent<Image>()) {
    img->setEnabled(on);
    img->raycastTarget = on;
  }
  if (auto* b = node()->getComponent<Button>()) b->interactable = on;
  for (size_t i = 0; i < node()->childCount(); ++i) node()->child(i)->setActive(on);
}

GH_REGISTER(PixelArtEasel)

}  // namespace gh::game
