// LivingRoom: reflection table, the dispatcher between chores, the decoration catalogue, the
// resume of a finished living room and the hints. The stains, waste and vase are in
// living_room_chores.cpp, the wall repair in living_room_wall.cpp.
#include "game/rooms/livingroom/living_room.h"

#include <cstdlib>
#include <string>

#include "engine/components/button.h"
#include "engine/components/particle_effect.h"
#include "engine/core/node.h"
#include "engine/core/world.h"
#include "engine/tween/tween.h"
#include "game/rooms/common/room_nodes.h"
#include "game/rooms/common/room_reflect.h"
#include "game/rooms/common/waste_movement.h"
#include "game/rooms/livingroom/plaster_tool_movement.h"
#include "game/rooms/livingroom/vase_parts_movement.h"
#include "game/state/game_state.h"
#include "game/rooms/common/guide_lines.h"

namespace gh::game {

// The strings match the names handed to invoke() and to the tweens' "oncomplete", such as
// "WastesAnimation" or "ChoresDone", so a renamed method needs its string changed here and at
// those calls. StainsRemoving has no entry because takeOverTouch starts it directly.
void LivingRoom::describe(Reflect<LivingRoom>& r) {
  describeRoomController(r, kLivingRoomTable);
  r.field("wasteParent", &LivingRoom::wasteParent);
  r.field("wallBreakDown", &LivingRoom::wallBreakDown);
  r.field("flowerVase", &LivingRoom::flowerVase);
  r.field("flowerVasePanel", &LivingRoom::flowerVasePanel);
  r.field("livingRoomAssetsSprite", &LivingRoom::livingRoomAssetsSprite);
  r.field("total_BG", &LivingRoom::total_BG);
  r.field("wall", &LivingRoom::wall);
  r.field("paintTex", &LivingRoom::paintTex);
  r.field("paintedWall", &LivingRoom::paintedWall);
  r.field("paintedWallMesh", &LivingRoom::paintedWallMesh);
  r.field("meshScale", &LivingRoom::meshScale);
  r.field("paintRollerSpritesCount", &LivingRoom::paintRollerSpritesCount);
  r.field("paintController", &LivingRoom::paintController);
  r.field("loadingImage", &LivingRoom::loadingImage);
  r.field("brushTipPos", &LivingRoom::brushTipPos);
  r.field("isUsingBrushPainting", &LivingRoom::isUsingBrushPainting);
  r.field("paintUsingTime", &LivingRoom::paintUsingTime);
  r.field("isRollerMoving", &LivingRoom::isRollerMoving);
  r.field("isGoingForPipeRepair", &LivingRoom::isGoingForPipeRepair);

  r.method("WasteParent", &LivingRoom::WasteParent);
  r.method("StainsFadingAway", &LivingRoom::StainsFadingAway);
  r.method("WastesAnimation", &LivingRoom::WastesAnimation);
  r.method("HideTrash", &LivingRoom::HideTrash);
  r.method("DestroyWasteParent", &LivingRoom::DestroyWasteParent);
  r.method("WallBreakage", &LivingRoom::WallBreakage);
  r.method("ClearTexture", &LivingRoom::ClearTexture);
  r.method("WallBrokenPart", &LivingRoom::WallBrokenPart);
  r.method("BackFromWallPanel", &LivingRoom::BackFromWallPanel);
  r.method("LoadingImageFading", &LivingRoom::LoadingImageFading);
  r.method("PipeRepairCompleted", &LivingRoom::PipeRepairCompleted);
  r.method("WallPlaster", &LivingRoom::WallPlaster);
  r.method("PlasterToolAnimation", &LivingRoom::PlasterToolAnimation);
  r.method("PlasterCompleted", &LivingRoom::PlasterCompleted);
  r.method("AfterPlasterCompletion", &LivingRoom::AfterPlasterCompletion);
  r.method("DestroyPlasterTool", &LivingRoom::DestroyPlasterTool);
  r.method("ActivatePaintRoller", &LivingRoom::ActivatePaintRoller);
  r.method("OnPaintingStart", &LivingRoom::OnPaintingStart);
  r.method("OnPaintEnd", &LivingRoom::OnPaintEnd);
  r.method("PaintRollerAnimation", &LivingRoom::PaintRollerAnimation);
  r.method("CalledOnWallPaintCompletion", &LivingRoom::CalledOnWallPaintCompletion);
  r.method("PaintedWall", &LivingRoom::PaintedWall);
  r.method("FadeLowerBar", &LivingRoom::FadeLowerBar);
  r.method("ActivateFlowerVase", &LivingRoom::ActivateFlowerVase);
  r.method("FlowerVasePointerAnimation", &LivingRoom::FlowerVasePointerAnimation);
  r.method("OnFlowerVaseSelection", &LivingRoom::OnFlowerVaseSelection);
  r.method("VaseBGFadingEffect", &LivingRoom::VaseBGFadingEffect);
  r.method("VaseCompleted", &LivingRoom::VaseCompleted);
  r.method("HideFlowerVasePanel", &LivingRoom::HideFlowerVasePanel);
  r.method("VaseBGFadingOutEffect", &LivingRoom::VaseBGFadingOutEffect);
  r.method("ChoresDone", &LivingRoom::ChoresDone);
  r.method("ResumeCleanUp", &LivingRoom::ResumeCleanUp);
}

void LivingRoom::awake() {
  canPanelMove = true;
  isGoingForPipeRepair = true;
  ClearTexture();
  // The scene's scale is kept because BackFromWallPanel hides the painted quad by scaling it to
  // zero and WallBrokenPart needs the old value to bring it back.
  if (Node* mesh = paintedWallMesh.get()) meshScale = mesh->localScale();
}

LivingRoom* livingRoomOf(World& world) { return room::onMainCamera<LivingRoom>(world); }

// ---------------------------------------------------------------- the chain

void LivingRoom::WasteParent() {
  // The same method runs after both tool chores, and brushType tells which one has just ended. The
  // stain wiper (kToolDust) leads to the waste; the wall dusting, started later by
  // DestroyWasteParent, leads to the broken wall. Another tool does nothing here.
  if (brushType == kToolWall) {
    WallBreakage();
    return;
  }
  if (brushType != kToolDust) return;
  // The group is looked up by tag at this moment; if there is none the chain stops here and no
  // piece is armed.
  wasteParent = NodeRef(world()->findWithTag("Waste"));
  if (!wasteParent) return;
  waste::raiseBin(wasteParent.get(), kBinRise);
  invoke("WastesAnimation", 1);
}

// VaseCompleted calls this by name after its delay, both when the vase has just been glued and
// when a finished room is resumed.
void LivingRoom::ChoresDone() { enterDecoration(); }

// ---------------------------------------------------------------- decoration catalogue

void LivingRoom::afterDecorationEntry() {
  // The painting is over: the paint controller has nothing more to do.
  if (Node* p = paintController.get()) p->setActive(false);
}

int LivingRoom::itemCount(int c) {
  // Backgrounds are numbered from 0 and total_BG is the highest number, so a total_BG of 4 means
  // five items, 0 to 4. The other categories have as many items as the list has children.
  if (c == 0) return total_BG + 1;
  Node* list = itemList();
  return list ? static_cast<int>(list->childCount()) : 0;
}

SpritePtr LivingRoom::itemPicture(int c, int s) {
  if (c == 0) return room::sprite(*world(), "Sitting Room/" + std::to_string(s));
  // The sheet holds the categories from 1 on one after another, six sprites each: category 2, item
  // 3 is 6 * 1 + 3 = 9. An item number of 6 or more would run into the next category's sprites. An
  // index outside the sheet, or a sheet not loaded yet, gives nullptr.
  int i = kItemsPerCategory * (c - 1) + s;
  if (i < 0 || i >= static_cast<int>(livingRoomAssetsSprite.size())) return nullptr;
  return livingRoomAssetsSprite[static_cast<size_t>(i)];
}

// The backdrops' slots show thumbnails: the room holds only the backdrop on its wall.
SpritePtr LivingRoom::itemSlotPicture(int c, int s) {
  return c == 0 ? room::slotThumbnail(*world(), "Sitting Room/" + std::to_string(s)) : itemPicture(c, s);
}

Node* LivingRoom::decorationObject(int c) const {
  Node* objects = objectsParent.get();
  // The test for a negative category must come before the cast, which would turn -1 into a huge
  // index.
  return objects && c >= 0 ? objects->child(static_cast<size_t>(c)) : nullptr;
}

void LivingRoom::reactToItem(int c, int n, Node*, Node* list) {
  Node* obj = decorationObject(c);
  if (!obj) {
    ActivatingButton(NodeRef(list));  // nothing to change: the list must not stay locked
    return;
  }
  SpritePtr picture = itemPicture(c, n);
  // This picks categories 2, 5, 8 and so on: for 2, (2 + 1) % 3 is 0. They bring in the new
  // picture with a stand-by, using the object's child 0; the others fade from the old picture to
  // the new one.
  if (c >= 1 && (c + 1) % 3 == 0) {
    room::playSound("Sounds/Pick");
    flyStandBy(obj, obj->child(0), picture, standByPos, list);
  } else {
    // Of the categories that cross-fade, 0, 6 and 7 ring the bell, while 1, 3 and 4 use the pick
    // sound.
    room::playSound(c == 0 || c >= 6 ? "Sounds/Bell Transition" : "Sounds/Pick");
    crossFade(obj, picture, list);
  }
  // Child 1 of a decoration object groups its effects. Each is switched on first, then stopped
  // before it plays, so that picking items quickly starts the burst afresh.
  if (Node* fx = obj->child(1))
    for (size_t i = 0; i < fx->childCount(); ++i) {
      Node* e = fx->child(i);
      e->setActive(true);
      if (ParticleEffect* p = room::particle(e)) {
        p->stop();
        p->play();
      }
    }
}

// ---------------------------------------------------------------- resume

void LivingRoom::ResumeCleanUp() {
  // The order matters: VaseCompleted loads the sprite sheet that showSavedChoices reads through
  // itemPicture. It also schedules ChoresDone, which is how a resumed room reaches the decoration
  // phase.
  hideCleaningProps();
  VaseCompleted();
  showSavedChoices();
}

void LivingRoom::showSavedChoices() {
  Node* objects = objectsParent.get();
  if (!objects) return;
  const std::span<const int32_t> r = GameState::decorationRecord(kRoomLivingRoom);
  // The record holds one item number per category, in the order of the objects' children. The
  // shorter of the two ends the loop, and a choice without a picture leaves the object as it is.
  for (size_t c = 0; c < objects->childCount() && c < r.size(); ++c) {
    SpritePtr s = c == 0 ? room::sprite(*world(), "Sitting Room/" + std::to_string(r[0]))
                         : itemPicture(static_cast<int>(c), r[c]);
    if (s) room::setSprite(objects->child(c), s);
  }
}

// ---------------------------------------------------------------- the wall panel's parts

Node* LivingRoom::wallChild(size_t i) const {
  // FadeLowerBar destroys the panel once the wall is finished, so callers must be ready for null
  // here and in the methods built on this one.
  Node* w = wall.get();
  return w ? w->child(i) : nullptr;
}

Node* LivingRoom::currentTool() const {
  // The trowel is child 0 until DestroyPlasterTool removes it; after that the roller takes its
  // place, and the same call returns the roller.
  Node* h = toolHolder();
  return h ? h->child(0) : nullptr;
}

Node* LivingRoom::repairBoard() const {
  Node* p = flowerVasePanel.get();
  return p ? p->child(0) : nullptr;
}

// ---------------------------------------------------------------- hints

const char* LivingRoom::toolGuide(int code) const {
  // Its stain wiper takes the dust brush's code.
  return code == kToolDust ? guide::kStains : RoomController::toolGuide(code);
}

// The tests run from the first chore to the last, and the first match wins. A drag hint gets two
// different points, a tap hint gets from equal to to. While the wall panel or the vase board is
// open, the search ends there with false instead of pointing at something behind it.
bool LivingRoom::hintPath(Vec3& from, Vec3& to) {
  auto tappable = [](Node* n) {
    auto* b = n ? n->getComponent<Button>() : nullptr;
    return b && b->isInteractable() && n->activeInHierarchy();
  };
  if (waste::hint(wasteParent.get(), from, to)) {
    guide_ = guide::kWaste;
    return true;
  }
  Node* w = wall.get();
  if (w && w->activeInHierarchy()) {
    // A loose brick or pipe piece to its slot: the lower bar holds them (its child 0).
    if (Node* bar = wallChild(4); bar && bar->child(0)) {
      // The first piece still lying in the bar is the one shown.
      Node* loose = bar->child(0);
      Node* targets = world()->findWithTag("TargetParent");
      Node* slots = targets ? targets->child(1) : nullptr;
      for (size_t i = 0; slots && i < loose->childCount(); ++i) {
        Node* piece = loose->child(i);
        char* end = nullptr;
        // A piece's name starts with the index of its slot: "3" belongs to child 3 of the slots.
        // If strtol reads no digits, end stays at the start of the name and the piece is passed
        // over, as is a negative number.
        long n = std::strtol(piece->name().c_str(), &end, 10);
        Node* slot = end != piece->name().c_str() && n >= 0 ? slots->child(static_cast<size_t>(n)) : nullptr;
        if (slot && !piece->isDestroying()) {
          from = piece->position();
          to = slot->position();
          guide_ = guide::kBricks;
          return true;
        }
      }
    }
    // The tool over the wall.
    Node* t = currentTool();
    auto* h = t ? t->getComponent<PlasterToolMovement>() : nullptr;
    Node* mesh = paintedWallMesh.get();
    // No hint shows while the player is painting. PlasterCompleted disables the movement
    // component, so a tool on its way out gives no hint either.
    if (h && h->isActiveAndEnabled() && t->activeInHierarchy() && mesh && !isUsingBrushPainting) {
      from = t->position();
      to = mesh->position();
      guide_ = t->compareTag("Paint Roller") ? guide::kPaint : guide::kPlaster;
      return true;
    }
    return false;
  }
  if (Node* broken = wallBreakDown.get(); tappable(broken)) {
    from = to = broken->position();
    guide_ = guide::kBrokenWall;
    return true;
  }
  // The vase: its pieces to their slots once the board is open, else the vase to tap.
  if (Node* board = repairBoard(); board && board->localScale().x > 0.5f && board->child(0)) {
    // The scale tells whether the board is open: OnFlowerVaseSelection grows it to 1 and
    // HideFlowerVasePanel shrinks it to 0, so it counts as open above one half.
    Node* loose = board->child(0);
    for (size_t i = 0; i < loose->childCount(); ++i) {
      auto* h = loose->child(i)->getComponent<VasePartsMovement>();
      // Pieces whose movement is disabled or that have no target are skipped.
      if (h && h->isActiveAndEnabled() && h->target) {
        from = loose->child(i)->position();
        to = h->target->position();
        guide_ = guide::kVasePieces;
        return true;
      }
    }
    return false;
  }
  if (Node* vase = flowerVase.get(); tappable(vase)) {
    from = to = vase->position();
    guide_ = guide::kVase;
    return true;
  }
  // None of this room's own chores matches, so the shared hints decide.
  return RoomController::hintPath(from, to);
}

GH_REGISTER(LivingRoom)

}  // namespace gh::game
