// BedRoom: reflection table, the dispatcher between chores, the decoration catalogue, the
// resume of a finished bedroom and the hints. The chores themselves are in
// bed_room_chores.cpp.
#include "game/rooms/bedroom/bed_room.h"

#include <string>

#include "engine/components/button.h"
#include "engine/components/particle_effect.h"
#include "engine/core/node.h"
#include "engine/core/world.h"
#include "engine/tween/tween.h"
#include "game/rooms/bedroom/frocks_movement.h"
#include "game/rooms/bedroom/heart_movement.h"
#include "game/rooms/bedroom/needle_movement.h"
#include "game/rooms/common/room_nodes.h"
#include "game/rooms/common/room_reflect.h"
#include "game/rooms/common/waste_movement.h"
#include "game/state/game_state.h"
#include "game/rooms/common/guide_lines.h"

namespace gh::game {

// The names given here are plain strings. WasteParent schedules "WastesAnimation" through invoke
// by such a name, so a method that is renamed needs its string changed here and wherever it is
// called by name.
void BedRoom::describe(Reflect<BedRoom>& r) {
  describeRoomController(r, roomTable(kRoom));
  r.field("wasteParent", &BedRoom::wasteParent);
  r.field("frocksParent", &BedRoom::frocksParent);
  r.field("ObjectsToChange", &BedRoom::ObjectsToChange);
  r.field("pillow", &BedRoom::pillow);
  r.field("pillowStitchingPanel", &BedRoom::pillowStitchingPanel);
  r.field("PosSaved", &BedRoom::PosSaved);
  r.field("cupboardStandBy", &BedRoom::cupboardStandBy);
  r.field("cupboardStandByPos", &BedRoom::cupboardStandByPos);
  r.field("beds", &BedRoom::beds);
  r.field("CupboardLampPics", &BedRoom::CupboardLampPics);
  r.field("totalCategoriesItems", &BedRoom::totalCategoriesItems);
  r.field("itemStartUpPoint", &BedRoom::itemStartUpPoint);
  r.field("totalBG", &BedRoom::totalBG);
  r.field("particleColors", &BedRoom::particleColors);

  r.method("WasteParent", &BedRoom::WasteParent);
  r.method("WastesAnimation", &BedRoom::WastesAnimation);
  r.method("HideTrash", &BedRoom::HideTrash);
  r.method("DestroyWasteParent", &BedRoom::DestroyWasteParent);
  r.method("SpiderWebBrush", &BedRoom::SpiderWebBrush);
  r.method("Frocks", &BedRoom::Frocks);
  r.method("FrocksHanged", &BedRoom::FrocksHanged);
  r.method("PillowActive", &BedRoom::PillowActive);
  r.method("OnPillowClick", &BedRoom::OnPillowClick);
  r.method("ActivateNeedle", &BedRoom::ActivateNeedle);
  r.method("StitchIndicating", &BedRoom::StitchIndicating);
  r.method("HighlightStitches", &BedRoom::HighlightStitches);
  r.method("ActivateNeedleScript", &BedRoom::ActivateNeedleScript);
  r.method("HeartIndicating", &BedRoom::HeartIndicating);
  r.method("OnPillowWorkCompletion", &BedRoom::OnPillowWorkCompletion);
  r.method("DeactivatePillowPanel", &BedRoom::DeactivatePillowPanel);
  r.method("CallAfterPillowStitching", &BedRoom::CallAfterPillowStitching);
  r.method("CupboardClothes", &BedRoom::CupboardClothes);
  r.method("CupboardStandByOriginalPos", &BedRoom::CupboardStandByOriginalPos);
  r.method("ResumeRoomCleaning", &BedRoom::ResumeRoomCleaning);
}

void BedRoom::awake() {
  // Set by the code whatever the scene says: the catalogue's fixed layout.
  canPanelMove = true;
  // Categories 0 to 2 share the sheet in CupboardLampPics, and each start is the sum of the counts
  // before it: 0, then 8, then 8 + 7 = 15. A changed count has to move the later starts as well,
  // or the categories show each other's pictures.
  totalCategoriesItems = {8, 7, 5, 6};
  itemStartUpPoint = {0, 8, 15};
}

BedRoom* bedRoomOf(World& world) { return room::onMainCamera<BedRoom>(world); }

// ---------------------------------------------------------------- the chain

void BedRoom::WasteParent() {
  switch (brushType) {
    case kToolDust: {  // dust done: the bin rises with the waste group
      // The group is looked up only now and kept in the field, where hintPath reads it too.
      // Without a node of that tag the case returns before invoke, so the next step is not
      // scheduled from here.
      wasteParent = NodeRef(world()->findWithTag("Waste"));
      if (!wasteParent) return;
      waste::raiseBin(wasteParent.get(), kBinRise);
      invoke("WastesAnimation", 1);
      break;
    }
    case kToolCobweb: OnShowerForDust(); break;
    case kToolShower: TowelUseToRemoveDirt(); break;
    case kToolTowel: WallDustingBrush(); break;
    case kToolWall: Frocks(); break;
    default: break;
  }
}

// ---------------------------------------------------------------- parts

Node* BedRoom::panelContent() const {
  // The stitching panel's parts are found by child position, each lookup building on the one
  // before: panel, child 0, then picture (1), needle (2) and heart (3), with the seam and the
  // stitches under the picture. Reordering these children in the scene makes the helpers return
  // the wrong nodes. A missing parent gives nullptr, so callers must check.
  Node* p = pillowStitchingPanel.get();
  return p ? p->child(0) : nullptr;
}
Node* BedRoom::pillowPicture() const {
  Node* c = panelContent();
  return c ? c->child(1) : nullptr;
}
Node* BedRoom::seamStrip() const {
  Node* p = pillowPicture();
  return p ? p->child(0) : nullptr;
}
Node* BedRoom::stitchHolder() const {
  Node* p = pillowPicture();
  return p ? p->child(1) : nullptr;
}
Node* BedRoom::needle() const {
  Node* c = panelContent();
  return c ? c->child(2) : nullptr;
}
Node* BedRoom::heart() const {
  Node* c = panelContent();
  return c ? c->child(3) : nullptr;
}
// The same node as decoration category 0, so the frocks under it are children of the very object
// whose picture reactToItem changes.
Node* BedRoom::cupboard() const { return ObjectsToChange.empty() ? nullptr : ObjectsToChange[0].get(); }

// ---------------------------------------------------------------- decoration catalogue

void BedRoom::loadDecorationSheets() {
  beds = room::sprites(*world(), "Bed Room/Beds");
  CupboardLampPics = room::sprites(*world(), "Bed Room/Cupboards");
}

// The bed count follows the loaded sheet, so it is 0 until loadDecorationSheets has filled beds.
// An unknown category has no items.
int BedRoom::itemCount(int c) {
  if (c >= 0 && c < 3) return c < static_cast<int>(totalCategoriesItems.size()) ? totalCategoriesItems[static_cast<size_t>(c)] : 0;
  if (c == 3) return static_cast<int>(beds.size());
  // Wallpapers are numbered from 0 and totalBG is the highest number, hence the one added: a
  // totalBG of 4 means five items, 0 to 4.
  if (c == 4) return totalBG + 1;
  return 0;
}

SpritePtr BedRoom::itemPicture(int c, int s) {
  auto at = [](const std::vector<SpritePtr>& v, int i) -> SpritePtr {
    return i >= 0 && i < static_cast<int>(v.size()) ? v[static_cast<size_t>(i)] : nullptr;
  };
  // Category 1, item 3 is sprite 8 + 3 = 11. The lookup checks the end of the sheet, not of the
  // category, so s must stay below itemCount(c): item 8 of category 0 would already be index 8,
  // the first lamp.
  if (c >= 0 && c < 3 && c < static_cast<int>(itemStartUpPoint.size()))
    return at(CupboardLampPics, itemStartUpPoint[static_cast<size_t>(c)] + s);
  if (c == 3) return at(beds, s);
  if (c == 4) return room::sprite(*world(), "Bed Room/" + std::to_string(s));
  return nullptr;
}

Node* BedRoom::decorationObject(int c) const {
  return c >= 0 && c < static_cast<int>(ObjectsToChange.size()) ? ObjectsToChange[static_cast<size_t>(c)].get() : nullptr;
}

// The new picture is read from the slot's child 0, not fetched by item number, so the slot must be
// valid and already show its picture.
void BedRoom::reactToItem(int c, int, Node* slot, Node*) {
  SpritePtr picture = room::spriteOf(slot->child(0));
  Node* obj = decorationObject(c);
  if (!obj) return;
  // The draw is wrapped to the length of the list: with four colours a draw of 5 picks 5 % 4 = 1.
  // An empty list gives white and never reaches the division.
  auto psColor = [&]() {
    int r = world()->random().range(0, 6);
    return particleColors.empty() ? Color::white() : particleColors[static_cast<size_t>(r) % particleColors.size()];
  };
  // Alpha goes to 0 before the sprite is swapped, so the new picture does not flash up at full
  // strength before the routine takes over.
  auto fadeIn = [&]() {
    room::setColor(obj, {1, 1, 1, 0});
    room::setSprite(obj, picture);
    startRoutine(ChangeEffectOfSprite(NodeRef(obj)));
  };
  switch (c) {
    case 0:  // the cupboard: a stand-by picture flies in and takes its place
      room::playSound("Sounds/Pick");
      flyStandBy(obj, cupboardStandBy.get(), picture, cupboardStandByPos, nullptr);
      break;
    case 1:
      fadeIn();
      room::playSound("Sounds/Bell Transition");
      if (ParticleEffect* p = room::particle(obj->child(0))) {
        p->stop();
        p->play();
      }
      break;
    case 2: {
      fadeIn();
      room::playSound("Sounds/Bell Transition");
      // Drawn once before the loop so that all the effects under the object share one colour;
      // calling psColor inside it could give each child another.
      Color color = psColor();
      for (size_t i = 0; i < obj->childCount(); ++i)
        if (ParticleEffect* p = room::particle(obj->child(i))) {
          p->startColor = color;
          p->stop();
          p->play();
        }
      break;
    }
    case 3:
      room::playSound("Sounds/Pick");
      fadeIn();
      break;
    case 4: {
      room::playSound("Sounds/Bell Transition");
      room::setColor(obj, {1, 1, 1, 0});
      if (Node* fx = obj->child(0)) {
        // The effect's node is activated before play, since it may be inactive in the scene, and
        // the colour is set first so that the new particles take it.
        fx->setActive(true);
        if (ParticleEffect* p = room::particle(fx)) {
          p->startColor = psColor();
          p->play();
        }
      }
      room::setSprite(obj, picture);
      startRoutine(ChangeEffectOfSprite(NodeRef(obj)));
      break;
    }
    default: break;
  }
}

// The hung frocks stay in the new cupboard: every cupboard of the sheet has its rail where
// the first one has it.
void BedRoom::CupboardStandByOriginalPos() { finishStandByFlight(cupboardStandByPos); }

// Undoes CupboardClothes, which only deactivates the children and keeps them. White also restores
// full alpha to a frock left transparent or tinted.
void BedRoom::hangFrocks() {
  if (Node* c = cupboard())
    for (size_t i = 0; i < c->childCount(); ++i) {
      c->child(i)->setActive(true);
      room::setColor(c->child(i), Color::white());
    }
}

void BedRoom::CupboardClothes() {
  if (Node* c = cupboard())
    for (size_t i = 0; i < c->childCount(); ++i) c->child(i)->setActive(false);
}

// ---------------------------------------------------------------- resume

void BedRoom::ResumeRoomCleaning() {
  hideCleaningProps();
  hangFrocks();
  // The pillow's completion step is called directly, without the sewing and the heart that lead up
  // to it in play.
  OnPillowWorkCompletion();
  showSavedChoices();
}

void BedRoom::showSavedChoices() {
  // Entry i of the record is the item chosen in category i, so at least five entries are needed. A
  // number without a picture leaves the object's present sprite in place.
  const std::span<const int32_t> r = GameState::decorationRecord(kRoomBedRoom);
  auto object = [&](size_t i) { return i < ObjectsToChange.size() ? ObjectsToChange[i].get() : nullptr; };
  auto at = [](const std::vector<SpritePtr>& v, int i) -> SpritePtr {
    return i >= 0 && i < static_cast<int>(v.size()) ? v[static_cast<size_t>(i)] : nullptr;
  };
  // The same arithmetic as itemPicture: a saved 3 for category 2 gives index 15 + 3 = 18.
  for (size_t i = 0; i < 3 && i < itemStartUpPoint.size(); ++i)
    if (SpritePtr s = at(CupboardLampPics, itemStartUpPoint[i] + r[i])) room::setSprite(object(i), s);
  if (SpritePtr s = at(beds, r[3])) room::setSprite(object(3), s);
  if (SpritePtr s = room::sprite(*world(), "Bed Room/" + std::to_string(r[4]))) room::setSprite(object(4), s);
}

// ---------------------------------------------------------------- hints

bool BedRoom::hintPath(Vec3& from, Vec3& to) {
  // The first chore found open wins, so the order of these tests matters. Each branch that returns
  // true sets guide_ together with from and to, and a new branch must do the same or the guide
  // will belong to another chore.
  if (waste::hint(wasteParent.get(), from, to)) {
    guide_ = guide::kWaste;
    return true;
  }
  // A frock to its place in the cupboard.
  if (Node* group = frocksParent.get()) {
    for (size_t i = 0; i < group->childCount(); ++i) {
      Node* frock = group->child(i);
      auto* h = frock->getComponent<FrocksMovement>();
      Node* place = h ? h->frockPos.get() : nullptr;
      // A frock counts only while its drag handler is enabled and its node is not being destroyed,
      // so the hint moves on to the next child once one is done.
      if (h && h->isActiveAndEnabled() && place && !frock->isDestroying()) {
        from = frock->position();
        to = place->position();
        guide_ = guide::kFrocks;
        return true;
      }
    }
  }
  Node* panel = pillowStitchingPanel.get();
  // The panel rests at scale 0, so it counts as open only above half size. At 0.3, on its way open
  // or shut, the pillow is still the one considered.
  bool panelOpen = panel && panel->localScale().x > 0.5f;
  // The torn pillow to tap.
  if (Node* p = pillow.get(); p && !panelOpen) {
    auto* b = p->getComponent<Button>();
    if (b && b->isInteractable()) {
      // Equal ends mark a tap in place rather than a drag.
      from = to = p->position();
      guide_ = guide::kPillow;
      return true;
    }
  }
  if (panelOpen) {
    Node* n = needle();
    Node* holder = stitchHolder();
    auto* nm = n ? n->getComponent<NeedleMovement>() : nullptr;
    if (nm && nm->isActiveAndEnabled() && holder && holder->childCount() > 0) {
      // Only the point sews: the hint leads the held needle to where its point, tilted in
      // the hand, covers a stitch — the one nearest the point, so that the way there crosses
      // no other stitch.
      const Vec3 point = n->position() + nm->pointOffsetWhenHeld();
      // The strict comparison keeps the earlier child when two stitches are equally near.
      Node* nearest = holder->child(0);
      for (size_t i = 1; i < holder->childCount(); ++i)
        if (room::distance2D(holder->child(i)->position(), point) < room::distance2D(nearest->position(), point))
          nearest = holder->child(i);
      from = n->position();
      // The target is for the needle's node, not its point, so the offset is taken off. With an
      // offset of (-1, -2) and a stitch at (4, 3) the node goes to (5, 5), which puts the point on
      // (4, 3).
      to = nearest->position() - nm->pointOffsetWhenHeld();
      guide_ = guide::kStitch;
      return true;
    }
    // Reached when no stitches are left or the needle's handler is not active, so the heart is
    // never hinted while there is sewing to do.
    Node* h = heart();
    auto* hm = h ? h->getComponent<HeartMovement>() : nullptr;
    if (hm && hm->isActiveAndEnabled() && pillowPicture()) {
      from = h->position();
      to = pillowPicture()->position();
      guide_ = guide::kHeart;
      return true;
    }
    // An open panel with nothing ready ends the search here; falling through would let the shared
    // controller hint at something outside the panel.
    return false;
  }
  return RoomController::hintPath(from, to);
}

GH_REGISTER(BedRoom)

}  // namespace gh::game
