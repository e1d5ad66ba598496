// Kitchen: reflection table, the dispatcher between chores, the transition cover, the fridge,
// the way into and out of the cake panel, the end of the chores, the resume of a finished
// kitchen, the decoration catalogue and the hints. The plate washing is in kitchen_plates.cpp.
#include "game/rooms/kitchen/kitchen.h"

#include <string>

#include "engine/components/button.h"
#include "engine/components/image.h"
#include "engine/components/particle_effect.h"
#include "engine/core/node.h"
#include "engine/core/world.h"
#include "engine/input/event_system.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/tween/tween.h"
#include "game/rooms/common/room_nodes.h"
#include "game/rooms/common/room_reflect.h"
#include "game/rooms/kitchen/cake_decoration.h"
#include "game/rooms/kitchen/garnish_cone.h"
#include "game/rooms/kitchen/grocery_movement.h"
#include "game/rooms/kitchen/plates_washing_tools.h"
#include "game/state/game_state.h"
#include "game/rooms/common/guide_lines.h"
#include "game/ui/frame_fade.h"

namespace gh::game {

// Runs the kitchen's chores as a chain in which a tween's end, a finished routine or a button
// press starts the next step. In the fridge, groceryCounter goes up with the spoiled items thrown
// away and down with the fresh ones placed; back at zero, it leads on to the basin. Panels that
// end a chore are switched off while the cover hides the room. Tweens and some routines are
// started by string, so the names registered here must match those strings. A finished kitchen
// skips the chain and enters through ResumeCleanUp.
void Kitchen::describe(Reflect<Kitchen>& r) {
  describeRoomController(r, kKitchenTable);
  r.field("BG", &Kitchen::BG);
  r.field("openFridgePanel", &Kitchen::openFridgePanel);
  r.field("groceryCounter", &Kitchen::groceryCounter);
  r.field("loadingSprite", &Kitchen::loadingSprite);
  r.field("loadingImageColor", &Kitchen::loadingImageColor);
  r.field("basinShower", &Kitchen::basinShower);
  r.field("cleanBasinSprite", &Kitchen::cleanBasinSprite);
  r.field("cakeStand", &Kitchen::cakeStand);
  r.field("kitchenAssetsSprite", &Kitchen::kitchenAssetsSprite);
  r.field("totalObjectsToActivateInLowerPanel", &Kitchen::totalObjectsToActivateInLowerPanel);
  r.field("objectChangingParticles", &Kitchen::objectChangingParticles);
  r.field("PlatesWashingPanel", &Kitchen::PlatesWashingPanel);
  r.field("platesParent", &Kitchen::platesParent);
  r.field("washedPlatesPlaceParent", &Kitchen::washedPlatesPlaceParent);
  r.field("targetPointToWashPlate", &Kitchen::targetPointToWashPlate);
  r.field("sidePanel", &Kitchen::sidePanel);
  r.field("activatedWashingTool", &Kitchen::activatedWashingTool);
  r.field("selectedToolForActivation", &Kitchen::selectedToolForActivation);
  r.field("isPlateSelected", &Kitchen::isPlateSelected);
  r.field("platePlacingPoint", &Kitchen::platePlacingPoint);
  r.field("foamAndDrop", &Kitchen::foamAndDrop);

  r.method("WasteParent", &Kitchen::WasteParent);
  r.method("FridgeAnimation", &Kitchen::FridgeAnimation);
  r.method("OpenFridge", &Kitchen::OpenFridge);
  r.method("HideFridgePanel", &Kitchen::HideFridgePanel);
  r.method("TrashObjectPos", &Kitchen::TrashObjectPos);
  r.method("TrashOnWorkCompletion", &Kitchen::TrashOnWorkCompletion);
  r.method("FreshGrocery", &Kitchen::FreshGrocery);
  r.method("FreshGroceryAnimation", &Kitchen::FreshGroceryAnimation);
  r.method("OnPlacingFreshVeg", &Kitchen::OnPlacingFreshVeg);
  r.method("OnFridgeFunctionalityCompletion", &Kitchen::OnFridgeFunctionalityCompletion);
  r.method("PointerAnimation", &Kitchen::PointerAnimation);
  r.method("BasinPressed", &Kitchen::BasinPressed);
  r.method("LoadingImageFadeIn", &Kitchen::LoadingImageFadeIn);
  r.method("LoadingImageFadeOut", &Kitchen::LoadingImageFadeOut);
  r.method("LoadPlatesPanel", &Kitchen::LoadPlatesPanel);
  r.method("PlateWashingStartFromHere", &Kitchen::PlateWashingStartFromHere);
  r.method("PlatesAnimation", &Kitchen::PlatesAnimation);
  r.method("OnBackClick", &Kitchen::OnBackClick);
  r.method("OnPlateSelection", &Kitchen::OnPlateSelection);
  r.method("SidePanelAnimation", &Kitchen::SidePanelAnimation);
  r.method("ActivatingFoam", &Kitchen::ActivatingFoam);
  r.method("FoamActivatedOnPlate", &Kitchen::FoamActivatedOnPlate);
  r.method("RemovingSpotsFromPlates", &Kitchen::RemovingSpotsFromPlates);
  r.method("PlatePlacing", &Kitchen::PlatePlacing);
  r.method("PlatesWashed", &Kitchen::PlatesWashed);
  r.method("CakeStandPointerAnimation", &Kitchen::CakeStandPointerAnimation);
  r.method("CakePanelActivating", &Kitchen::CakePanelActivating);
  r.method("DeactivateCakePanel", &Kitchen::DeactivateCakePanel);
  r.method("AllCakeCompleted", &Kitchen::AllCakeCompleted);
  r.method("CakeFunctionalityCompleted", &Kitchen::CakeFunctionalityCompleted);
  r.method("AssetsReplacementPanel", &Kitchen::AssetsReplacementPanel);
  r.method("ResumeCleanUp", &Kitchen::ResumeCleanUp);
}

Kitchen* kitchenOf(World& world) { return room::onMainCamera<Kitchen>(world); }

// ---------------------------------------------------------------- parts

Node* Kitchen::fridge() const {
  Node* o = objectsParent.get();
  Node* objects = o ? o->child(0) : nullptr;
  return objects ? objects->child(0) : nullptr;
}
Node* Kitchen::bin() const {
  Node* p = openFridgePanel.get();
  return p ? p->child(1) : nullptr;
}
Node* Kitchen::binDrop() const {
  Node* b = bin();
  return b ? b->child(1) : nullptr;
}
Node* Kitchen::shelfPlaces() const {
  Node* p = openFridgePanel.get();
  return p ? p->child(2) : nullptr;
}
Node* Kitchen::freshGroceries() const {
  Node* p = openFridgePanel.get();
  return p ? p->child(3) : nullptr;
}
// Walks the whole panel with its own stack instead of recursion. Children are pushed last to
// first, so they come off in sibling order and hintPath offers the items in that order.
std::vector<Node*> Kitchen::spoiledItems() const {
  std::vector<Node*> out;
  std::vector<Node*> stack;
  if (Node* p = openFridgePanel.get()) stack.push_back(p);
  while (!stack.empty()) {
    Node* n = stack.back();
    stack.pop_back();
    if (n->getComponent<GroceryMovement>() && !n->compareTag(GroceryMovement::kTagVeg)) out.push_back(n);
    for (size_t i = n->childCount(); i-- > 0;) stack.push_back(n->child(i));
  }
  return out;
}
// Categories count from 1 here, so category 1 is child 0. Category 0 is the backdrop, which is not
// among these objects; the test also keeps c - 1 from going negative before the cast.
Node* Kitchen::decoratedObject(int c) const {
  Node* o = objectsParent.get();
  Node* objects = o ? o->child(0) : nullptr;
  return objects && c >= 1 ? objects->child(static_cast<size_t>(c - 1)) : nullptr;
}
bool Kitchen::panelOpen(const NodeRef& panel) const {
  Node* p = panel.get();
  return p && p->activeInHierarchy();
}

// ---------------------------------------------------------------- the chain

void Kitchen::WasteParent() {
  // After the dusting brush comes the wall brush; after any other tool the fridge is offered.
  if (brushType == kToolDust) WallDustingBrush();
  else FridgeAnimation();
}

void Kitchen::FridgeAnimation() {
  // The tool chores are over: the hand with its wall brush, parked at the left edge, goes.
  if (Node* h = hand()) h->setActive(false);
  Node* f = fridge();
  if (!f) return;
  room::offer(f, kFridgePulse);
}

// ---------------------------------------------------------------- the transition cover

void Kitchen::setCoverAlpha(float a) { room::setColor(loadingSprite.get(), loadingImageColor.withAlpha(a)); }

Routine Kitchen::coverFade(float from, float to, float rate) {
  for (FrameFade fade(*this, from, to, rate); fade.next();) {
    setCoverAlpha(fade.value());
    co_await WaitEndOfFrame{};
  }
  // A fade out's last step leaves a trace of the cover (under one frame's worth of alpha):
  // clear it.
  if (to <= from) setCoverAlpha(to);
}

Routine Kitchen::LoadingImageFadeIn() {
  // The cover's own colour is kept, so that the fades change its alpha and nothing else.
  loadingImageColor = room::colorOf(loadingSprite.get());
  co_await coverFade(0, 1, 1);
}

// Reads no colour of its own but uses the stored loadingImageColor, so that has to be set before
// this runs.
Routine Kitchen::LoadingImageFadeOut() { co_await coverFade(1, 0, 1); }

// ---------------------------------------------------------------- the fridge

void Kitchen::OpenFridge() {
  room::playSound("Sounds/Click");
  flash([&] {
    if (Node* p = openFridgePanel.get()) p->setActive(true);
  });
  Node* panel = openFridgePanel.get();
  // The bin comes in only while nothing has been thrown away. With a count above zero it is
  // already in place, or TrashOnWorkCompletion has sent it off while groceries are still being
  // placed, and reopening the fridge must not bring it back.
  if (groceryCounter == 0 && panel && panel->child(0) && bin())
    tween::moveTo(bin(), {{"position", panel->child(0)->position()}, {"time", 1}, {"easetype", "spring"}});
}

void Kitchen::HideFridgePanel() {
  room::playSound("Sounds/Click");
  flash([&] {
    if (Node* p = openFridgePanel.get()) p->setActive(false);
  });
}

void Kitchen::TrashObjectsMovement(NodeRef objRef, Vec3 objPos) {
  Node* obj = objRef.get();
  Node* drop = binDrop();
  // Counted at the throw, not when the picture has sunk. If a second throw cuts the first
  // picture's tween short, the check after the second one still sees both items.
  ++groceryCounter;
  if (drop) {
    // A second item thrown while the first one's picture still sinks: the picture starts again
    // from the bin's opening instead of sinking further each time.
    if (!dropRestKnown_) {
      dropRest_ = drop->localPosition();
      dropRestKnown_ = true;
    }
    tween::stop(drop);
    drop->setLocalPosition(dropRest_);
    room::setSprite(drop, room::spriteOf(obj));
    room::setImageEnabled(drop, true);
    tween::moveBy(drop, {{"y", -kDropSink},
                         {"time", 0.4f},
                         {"easetype", "linear"},
                         {"oncomplete", "TrashObjectPos"},
                         {"oncompletetarget", node()},
                         {"oncompleteparams", NodeRef(drop)}});
  }
  // The item's picture is hidden and its node goes back to its resting place, but the node stays
  // active: its handler has just started a routine that plays the bin sound after a delay.
  if (obj) {
    room::setImageEnabled(obj, false);
    obj->setPosition(objPos);
  }
  if (Node* b = bin())
    if (ParticleEffect* puff = room::particle(b->child(2))) {
      // Stopping first makes the puff start afresh when items are thrown in quick succession.
      puff->stop();
      puff->play();
    }
}

void Kitchen::TrashObjectPos(NodeRef trash_Obj) {
  if (Node* drop = trash_Obj.get()) {
    room::setImageEnabled(drop, false);
    // Without a known resting place, the sink of kDropSink is undone by adding the same amount
    // back.
    if (dropRestKnown_) drop->setLocalPosition(dropRest_);
    else drop->setPosition(drop->position() + Vec3{0, kDropSink, 0});
  }
  TrashOnWorkCompletion();
}

void Kitchen::TrashOnWorkCompletion() {
  Node* places = shelfPlaces();
  Node* b = bin();
  // The count is compared with the number of shelf places, because the same counter is then taken
  // down by one per grocery placed. With five places, the fifth spoiled item brings it to 5 and
  // sends the bin away, and five placed groceries bring it back to 0. The panel therefore needs as
  // many spoiled items as places.
  if (!places || !b || groceryCounter != static_cast<int>(places->childCount())) return;
  tween::moveBy(b, {{"y", -kBinAway},
                    {"time", 0.5f},
                    {"easetype", "linear"},
                    {"oncomplete", "FreshGrocery"},
                    {"oncompletetarget", node()}});
}

void Kitchen::FreshGrocery() {
  Node* fresh = freshGroceries();
  if (!fresh) return;
  // Each grocery's tween carries its own index, so that FreshGroceryAnimation knows which one has
  // finished growing.
  for (size_t i = 0; i < fresh->childCount(); ++i)
    tween::scaleTo(fresh->child(i), {{"scale", Vec3::one()},
                                     {"time", 0.7f},
                                     {"easetype", "linear"},
                                     {"oncomplete", "FreshGroceryAnimation"},
                                     {"oncompletetarget", node()},
                                     {"oncompleteparams", static_cast<int>(i)}});
}

// Switches the drag handler on once the grocery has its full size. The handler's onEnable takes
// the resting position and looks up the shelf place, so both are set from here. A negative index
// is turned away before the cast to size_t.
void Kitchen::FreshGroceryAnimation(int grocery) {
  Node* fresh = freshGroceries();
  Node* g = fresh && grocery >= 0 ? fresh->child(static_cast<size_t>(grocery)) : nullptr;
  if (auto* h = g ? g->getComponent<GroceryMovement>() : nullptr) h->setEnabled(true);
}

void Kitchen::OnPlacingFreshVeg(Vec3 objectPos) {
  playParticleAt(4, objectPos);
  --groceryCounter;
  // Zero means that as many groceries are on the shelf as spoiled items were thrown away, which
  // ends the fridge chore.
  if (groceryCounter == 0) startRoutine(OnFridgeFunctionalityCompletion());
}

Routine Kitchen::OnFridgeFunctionalityCompletion() {
  loadingImageColor = room::colorOf(loadingSprite.get());
  co_await coverFade(0, 1, 2);
  // The fridge's offer and its panel end here, between the two fades, so the change happens behind
  // the full cover.
  room::endOffer(fridge());
  if (Node* p = openFridgePanel.get()) p->setActive(false);
  co_await coverFade(1, 0, 1);
  basinShower = NodeRef(world()->findWithTag("Shower"));
  if (Node* basin = basinShower.get()) {
    room::offer(basin, 1.1f);
    // The handle is kept so that BasinPressed can stop the routine during its one second of
    // waiting.
    basinHint_ = startRoutine("PointerAnimation", basinShower);
  }
}

Routine Kitchen::PointerAnimation(NodeRef basin) {
  co_await WaitSeconds{1};
  bobHint(basin.get(), 0, 0.4f);
}

// Shows the given child and lets it swing between its present height and rise above that, without
// end. A missing child, or one already being destroyed, is left alone.
void Kitchen::bobHint(Node* owner, size_t child, float rise) {
  Node* hintNode = owner ? owner->child(child) : nullptr;
  if (!hintNode || hintNode->isDestroying()) return;
  hintNode->setActive(true);
  tween::moveTo(hintNode, {{"y", hintNode->position().y + rise}, {"time", 1}, {"easetype", "linear"}, {"looptype", "pingPong"}});
}

void Kitchen::BasinPressed() {
  room::playSound("Sounds/Click");
  Node* pressed = world()->service<EventSystem>().selected();
  Node* basin = basinShower.get();
  // The stored basin is used unless the press landed on something outside it. In that case, or
  // when no basin is stored, the pressed node takes its place; with no pressed node the stored
  // basin stays.
  if (!basin || (pressed && room::childHolding(basin->parent(), pressed) != basin)) basin = pressed;
  stopRoutine(basinHint_);  // pressed before its hint showed: it never will
  if (Node* hintNode = basin ? basin->child(0) : nullptr) hintNode->setActive(false);
  LoadPlatesPanel();
}

// ---------------------------------------------------------------- cakes

Routine Kitchen::CakeStandPointerAnimation(NodeRef stand) {
  co_await WaitSeconds{1};
  // The stand's hint is its child 1, while the basin's is child 0; CakePanelActivating removes the
  // same child.
  bobHint(stand.get(), 1, 0.1f);
}

void Kitchen::CakePanelActivating() {
  Node* pressed = world()->service<EventSystem>().selected();
  Node* stand = cakeStand.get() ? cakeStand.get() : pressed;
  // The waiting routine is stopped before the hint is destroyed, so it cannot show it later. The
  // isDestroying test covers a second press that comes while the node is still on its way out.
  stopRoutine(cakeStandHint_);
  if (Node* hintNode = stand ? stand->child(1) : nullptr; hintNode && !hintNode->isDestroying()) world()->destroy(hintNode);
  room::playSound("Sounds/Click");
  CakeDecoration* cd = node()->getComponent<CakeDecoration>();
  flash([&] {
    if (cd) cd->ActivateCakePanel();
  });
}

void Kitchen::DeactivateCakePanel() {
  room::playSound("Sounds/Click");
  CakeDecoration* cd = node()->getComponent<CakeDecoration>();
  flash([&] {
    if (cd) cd->DeactivateCakePanel();
  });
}

void Kitchen::AllCakeCompleted() {
  room::playSound("Sounds/Bell Transition");
  startRoutine(CakeFunctionalityCompleted());
}

Routine Kitchen::CakeFunctionalityCompleted() {
  loadingImageColor = room::colorOf(loadingSprite.get());
  co_await coverFade(0, 1, 1);
  // The cake panel is closed under the full cover, and decorating begins only after the cover has
  // faded out again.
  if (CakeDecoration* cd = node()->getComponent<CakeDecoration>())
    if (Node* p = cd->cakeDecorationPanel.get()) p->setActive(false);
  room::endOffer(cakeStand.get());
  co_await coverFade(1, 0, 1);
  AssetsReplacementPanel();
}

// ---------------------------------------------------------------- end of the chores, resume

void Kitchen::AssetsReplacementPanel() { enterDecoration(); }

void Kitchen::afterDecorationEntry() { setOutServedCakes(); }

// Brings the serving plate out of the cake panel onto the table. Cakes still waiting under "Cakes"
// are first put on their places on the plate, which fills it in a resumed kitchen where none was
// served in play. Once the plate hangs under the table it is no longer found in the panel, so a
// further call returns early.
void Kitchen::setOutServedCakes() {
  CakeDecoration* cd = node()->getComponent<CakeDecoration>();
  Node* panel = cd ? cd->cakeDecorationPanel.get() : nullptr;
  Node* plate = panel ? panel->findChild("Serving Plate") : nullptr;
  Node* table = decoratedObject(kTableCategory);
  if (!plate || !table) return;
  if (Node* cakes = panel->findChild("Cakes"))
    for (int i = 0; i < CakeDecoration::kCakes; ++i) {
      Node* cake = cakes->findChild("Cake " + std::to_string(i));
      Node* place = plate->child(static_cast<size_t>(i));
      if (!cake || !place) continue;  // already served
      // A tween still running on the cake would go on changing the position or scale set below.
      tween::stop(cake);
      cake->setParent(plate, false);
      cake->setLocalPosition(place->localPosition());
      cake->setLocalScale(Vec3::one() * CakeDecoration::kServedScale);
    }
  tween::stop(plate);
  // A child of the table: drawn over it and under the chair in front of it.
  plate->setParent(table, false);
  // Position and scale are set after the change of parent because both are local to the table.
  plate->setLocalPosition({0, kPlateOnTableY, 0});
  plate->setLocalScale(Vec3::one() * kPlateOnTableScale);
  if (Node* stand = cakeStand.get()) stand->setActive(false);
}

void Kitchen::ResumeCleanUp() {
  // In play the basin is found at the end of the fridge chore. That chore is skipped here, so it
  // is looked up again before its clean picture is set.
  basinShower = NodeRef(world()->findWithTag("Shower"));
  if (cleanBasinSprite) room::setSprite(basinShower.get(), cleanBasinSprite);
  hideCleaningProps();
  AssetsReplacementPanel();
  // The saved choices are cut from kitchenAssetsSprite, so the sheet has to be loaded by now; with
  // an empty sheet the objects would keep the pictures they have.
  showSavedChoices();
}

// ---------------------------------------------------------------- decoration catalogue

void Kitchen::loadDecorationSheets() { kitchenAssetsSprite = room::sprites(*world(), "Kitchen/Kitchen"); }

// Adds up the counts of the categories from 1 to c - 1. Category 0 is left out because its
// pictures are separate files. With counts 5, 4, 6, 3, category 3 starts at 4 + 6 = 10.
int Kitchen::sheetStart(int c) const {
  int start = 0;
  for (int k = 1; k < c && k < static_cast<int>(totalObjectsToActivateInLowerPanel.size()); ++k)
    start += totalObjectsToActivateInLowerPanel[static_cast<size_t>(k)];
  return start;
}

int Kitchen::itemCount(int c) {
  return c >= 0 && c < static_cast<int>(totalObjectsToActivateInLowerPanel.size()) ? totalObjectsToActivateInLowerPanel[static_cast<size_t>(c)] : 0;
}

// With those counts, picture 2 of category 3 is sheet index 12. An index outside the sheet gives
// null, but s is not compared with the category's own count: callers must keep it below
// itemCount(c), or they get a picture of the next category.
SpritePtr Kitchen::itemPicture(int c, int s) {
  if (c == 0) return room::sprite(*world(), "Kitchen/" + std::to_string(s));
  int i = sheetStart(c) + s;
  return i >= 0 && i < static_cast<int>(kitchenAssetsSprite.size()) ? kitchenAssetsSprite[static_cast<size_t>(i)] : nullptr;
}

// The backdrops' slots show thumbnails: the room holds only the backdrop on its wall.
SpritePtr Kitchen::itemSlotPicture(int c, int s) {
  return c == 0 ? room::slotThumbnail(*world(), "Kitchen/" + std::to_string(s)) : itemPicture(c, s);
}

Node* Kitchen::decorationObject(int c) const {
  return c == 0 ? BG.get() : decoratedObject(c);
}

void Kitchen::reactToItem(int c, int n, Node*, Node* list) {
  SpritePtr picture = itemPicture(c, n);
  Node* object = decorationObject(c);
  // With no object to change, no animation runs, so the list goes straight to ActivatingButton.
  // Otherwise it is passed along with flyStandBy or crossFade.
  if (!object) {
    ActivatingButton(NodeRef(list));
    return;
  }
  room::playSound(c == 0 ? "Sounds/Bell Transition" : "Sounds/Pick");
  // Categories from 10 up fly in a stand-by, child 0 of the object, where the lower ones fade from
  // one picture to the other.
  if (c >= 10) flyStandBy(object, object->child(0), picture, standByPos, list);
  else crossFade(object, picture, list);
  // The particle list may be shorter than the catalogue or have empty entries; such categories
  // change without an effect.
  if (c < static_cast<int>(objectChangingParticles.size()))
    if (ParticleEffect* fx = objectChangingParticles[static_cast<size_t>(c)].get()) {
      fx->node()->setActive(true);
      fx->stop();
      fx->play();
    }
}

void Kitchen::showSavedChoices() {
  const std::span<const int32_t> r = GameState::decorationRecord(kRoomKitchen);
  if (SpritePtr s = room::sprite(*world(), "Kitchen/" + std::to_string(r[0]))) room::setSprite(BG.get(), s);
  Node* o = objectsParent.get();
  Node* objects = o ? o->child(0) : nullptr;
  if (!objects) return;
  // The record and the children are offset by one: entry c belongs to child c - 1. With counts 5,
  // 4, 6 and a saved 1 in entry 2, the index is 4 + 1 = 5 and the picture goes on child 1. The
  // loop ends at the shorter of the two.
  for (size_t c = 1; c <= objects->childCount() && c < r.size(); ++c) {
    int i = sheetStart(static_cast<int>(c)) + r[c];
    if (i >= 0 && i < static_cast<int>(kitchenAssetsSprite.size())) room::setSprite(objects->child(c - 1), kitchenAssetsSprite[static_cast<size_t>(i)]);
  }
}

// ---------------------------------------------------------------- hints

const char* Kitchen::toolGuide(int code) const {
  // The kitchen's own two brushes: 0 the floor, 1 the wall.
  return code == 0 ? guide::kDust : code == 1 ? guide::kWallDust : nullptr;
}

// Looks for the next thing to do, with an open panel going before the room. A drag gets two
// different points, a press the same point twice. Each panel's branch returns even when it finds
// nothing, so the hand does not point at things behind an open panel.
bool Kitchen::hintPath(Vec3& from, Vec3& to) {
  auto offered = [](Node* n) {
    Button* b = n ? n->getComponent<Button>() : nullptr;
    return b && b->isInteractable();
  };
  if (panelOpen(openFridgePanel)) {
    for (Node* item : spoiledItems()) {
      auto* h = item->getComponent<GroceryMovement>();
      // An item that was thrown away has its handler switched off, so it is passed over here
      // although it is still in the panel.
      if (h->isActiveAndEnabled() && binDrop()) {
        from = item->position();
        to = binDrop()->position();
        guide_ = guide::kOldFood;
        return true;
      }
    }
    if (Node* fresh = freshGroceries())
      for (size_t i = 0; i < fresh->childCount(); ++i) {
        Node* g = fresh->child(i);
        auto* h = g->getComponent<GroceryMovement>();
        if (h && h->isActiveAndEnabled() && h->trash) {
          from = g->position();
          to = h->trash->position();
          guide_ = guide::kFreshFood;
          return true;
        }
      }
    return false;
  }
  if (panelOpen(PlatesWashingPanel)) {
    Node* t = activatedWashingTool.get();
    auto* h = t ? t->getComponent<PlatesWashingTools>() : nullptr;
    // While a tool is in use, a spot with its collider on still waits for it, as a hit switches
    // the collider off. When no such spot is left there is no hint, not even for another plate.
    if (h && h->isActiveAndEnabled()) {
      for (Node* spot : foamSpots()) {
        BoxCollider2D* col = room::collider(spot);
        if (col && col->enabled()) {
          from = t->position();
          to = spot->position();
          guide_ = guide::kWash;
          return true;
        }
      }
      return false;
    }
    // A plate is offered only when none is chosen or on its way.
    if (!isPlateSelected && !plateOnItsWay_)
      if (Node* plates = platesParent.get())
        for (size_t i = 0; i < plates->childCount(); ++i)
          if (offered(plates->child(i))) {
            from = to = plates->child(i)->position();
            guide_ = guide::kPlate;
            return true;
          }
    return false;
  }
  if (CakeDecoration* cd = node()->getComponent<CakeDecoration>(); cd && panelOpen(cd->cakeDecorationPanel))
    return cd->hintPath(from, to, guide_, probingGuide_);
  const char* offers[] = {guide::kFridge, guide::kBasin, guide::kCakeStand};
  int k = 0;
  // The nodes stand in the same order as the lines in offers, and k also moves on past a node that
  // is not offered, so that each keeps its own line.
  for (Node* n : {fridge(), basinShower.get(), cakeStand.get()}) {
    if (offered(n)) {
      from = to = n->position();
      guide_ = offers[k];
      return true;
    }
    ++k;
  }
  // With no panel open and none of the three buttons offered, the common room hints decide.
  return RoomController::hintPath(from, to);
}

GH_REGISTER(Kitchen)

}  // namespace gh::game
