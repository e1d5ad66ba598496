// Playing the kitchen's chores as a child would, through the input system: the fixture of the
// kitchen's game tests. The helpers start a chore the way the chain does and then tap and drag
// at the screen points of the scene's nodes.
#pragma once
#include <gtest/gtest.h>

#include "engine/components/button.h"
#include "engine/components/image.h"
#include "engine/physics/box_collider_2d.h"
#include "game/rooms/common/room_nodes.h"
#include "game/rooms/kitchen/cake_decoration.h"
#include "game/rooms/kitchen/foam.h"
#include "game/rooms/kitchen/garnish_cone.h"
#include "game/rooms/kitchen/grocery_movement.h"
#include "game/rooms/kitchen/kitchen.h"
#include "game/rooms/kitchen/plates_washing_tools.h"
#include "game/state/game_state.h"
#include "rooms_fixture.h"

namespace gh::game::test {

class KitchenPlay : public RoomFixture {
 protected:

  void enterKitchen() {
    GameState::selectedRoom = Kitchen::kRoom;
    loadRoom(kRoomKitchen);
    ASSERT_NE(kitchen(), nullptr);
    ASSERT_NE(cakes(), nullptr);
  }
  Kitchen* kitchen() { return world().findObjectOfType<Kitchen>(true); }
  CakeDecoration* cakes() { return world().findObjectOfType<CakeDecoration>(true); }

  // ---------------------------------------------------------------- the fridge
  Node* fridgePanel() { return kitchen()->openFridgePanel.get(); }
  Node* spoiled(int i) { return fridgePanel()->child(4)->child(static_cast<size_t>(i)); }
  Node* fresh(int i) { return kitchen()->freshGroceries()->child(static_cast<size_t>(i)); }
  Node* place(int i) { return kitchen()->shelfPlaces()->child(static_cast<size_t>(i)); }
  int places() { return static_cast<int>(kitchen()->shelfPlaces()->childCount()); }

  /// The wall dusting is over: the fridge is offered, then tapped open.
  void openFridge() {
    kitchen()->brushType = 1;
    kitchen()->WasteParent();
    step();
    tap(kitchen()->fridge());
    stepSeconds(1.1f);
  }
  void throwAway(int i) {
    drag(spoiled(i), kitchen()->binDrop()->position(), 0.4f);
    stepSeconds(0.5f);
  }

  // ---------------------------------------------------------------- the plates
  Node* platesPanel() { return kitchen()->PlatesWashingPanel.get(); }
  Node* tool(int i) { return kitchen()->washingTool(i); }

  /// The fridge is done: the basin is offered, then tapped; the panel opens.
  void openPlates() {
    kitchen()->startRoutine(kitchen()->OnFridgeFunctionalityCompletion());
    stepSeconds(1.6f);
    tap(kitchen()->basinShower.get());
    stepSeconds(0.2f);
  }
  /// Taps the first dirty plate and waits until the scrubber is handed out.
  void chooseFirstPlate() {
    tap(kitchen()->platesParent->child(0));
    stepSeconds(1.6f);
  }
  /// Rubs tool i over the spots [first, last] in turn, the finger held; lifted unless told not.
  void rub(int i, int first = 0, int last = 10, bool lift = true) {
    press(tool(i)->position());
    auto spots = kitchen()->foamSpots();
    for (int k = first; k <= last; ++k) moveTo(spots[static_cast<size_t>(k)]->position(), 0.1f);
    if (lift) release();
  }
  /// One whole plate: scrubber, shower, towel, the sparkle and the stack.
  void washPlate() {
    chooseFirstPlate();
    for (int t = 0; t < 3; ++t) {
      rub(t);
      stepSeconds(0.7f);
    }
    stepSeconds(1.6f);
  }

  // ---------------------------------------------------------------- the cakes
  Node* cone() { return cakes()->cone(); }
  Node* cake() { return cakes()->currentCake(); }
  GarnishCone* coneHandler() { return cone()->getComponent<GarnishCone>(); }
  Image* barFill() { return room::image(cakes()->progressFilling->child(0)); }

  /// The plates are done: the cake stand is offered, then tapped; waits until the cone is ready.
  void openCakes() {
    kitchen()->startRoutine(kitchen()->PlatesWashed());
    stepSeconds(2.2f);
    tap(kitchen()->cakeStand.get());
    waitForCone();
  }
  void waitForCone() {
    for (int i = 0; i < 300 && !coneHandler()->enabled(); ++i) step();
    ASSERT_TRUE(coneHandler()->enabled()) << "the cone never came";
  }
  /// Scribbles over the cake with the cone until the icing is done.
  void ice() {
    press(cone()->position());
    moveTo(cake()->position(), 0.3f);
    for (int i = 0; i < 12 && coneHandler()->enabled(); ++i)
      moveTo(cake()->position() + Vec3{i % 2 ? 0.8f : -0.8f, 0, 0}, 0.15f);
    release();
    stepSeconds(1.4f);
  }
  Node* mainButton(int i) { return cakes()->sidePanelMainButtons->child(static_cast<size_t>(i)); }
};

}  // namespace gh::game::test
