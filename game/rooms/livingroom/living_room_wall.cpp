// LivingRoom: the wall repair. Tapping the broken wall opens the wall panel behind a white
// flash; the bricks and the pipe go back into their slots (PipePartsMovement), then the trowel
// comes in and the plaster is painted over the wall, then the roller and the paint. When the
// paint pass ends the panel and the painted quad fade away, the room's wall shows whole and
// the flower vase comes next.
#include <algorithm>
#include <string>

#include "engine/components/image.h"
#include "engine/components/mesh_renderer.h"
#include "engine/core/node.h"
#include "engine/core/world.h"
#include "engine/gfx/texture.h"
#include "engine/tween/tween.h"
#include "game/rooms/common/room_nodes.h"
#include "game/rooms/livingroom/living_room.h"
#include "game/rooms/livingroom/paint_controller.h"
#include "game/rooms/livingroom/plaster_tool_movement.h"
#include "game/ui/frame_fade.h"

namespace gh::game {

namespace {
MeshRenderer* meshOf(Node* n) { return n ? n->getComponent<MeshRenderer>() : nullptr; }
}  // namespace

void LivingRoom::ClearTexture() {
  // The wall gets a texture of its own, as large as the painted-wall picture: the pictures
  // of the resources are shared and must never be painted into.
  MeshRenderer* mesh = meshOf(paintedWallMesh.get());
  TexturePtr like = paintedWall ? paintedWall->mainTexture : nullptr;
  if (!like && mesh) like = mesh->mainTexture;
  int w = like ? like->width : 256, h = like ? like->height : 256;
  if (!paintTex || paintTex == like || paintTex->width != w || paintTex->height != h) paintTex = Texture::create(w, h);
  std::fill(paintTex->pixels.begin(), paintTex->pixels.end(), Color32{0, 0, 0, 0});
  paintTex->apply();
  if (mesh) mesh->mainTexture = paintTex;
}

// ---------------------------------------------------------------- opening and closing

void LivingRoom::WallBrokenPart() {
  room::playSound("Sounds/Click");
  loadingImage = NodeRef(world()->findWithTag("Loading"));
  if (Node* cover = loadingImage.get()) cover->setLocalScale(Vec3::one());
  if (Node* mesh = paintedWallMesh.get()) mesh->setLocalScale(meshScale);
  Node* w = wall.get();
  if (!w) return;
  w->setActive(true);
  if (Node* bar = wallChild(4); bar && wallChild(3))
    tween::moveTo(bar, {{"position", wallChild(3)->position()}, {"time", 0.5f}, {"easetype", "spring"}});
  startRoutine(LoadingImageFading(0));
}

void LivingRoom::BackFromWallPanel() {
  if (Node* w = wall.get()) w->setActive(false);
  if (Node* mesh = paintedWallMesh.get()) mesh->setLocalScale({0, 0, 0});
  if (Node* bar = wallChild(4))
    tween::moveTo(bar, {{"y", bar->position().y - 4}, {"time", 0.01f}, {"easetype", "linear"}});
  startRoutine(LoadingImageFading(0));
}

Routine LivingRoom::LoadingImageFading(float seconds) {
  if (seconds > 0) co_await WaitSeconds{seconds};
  if (!loadingImage) loadingImage = NodeRef(world()->findWithTag("Loading"));
  Node* cover = loadingImage.get();
  if (!cover) co_return;
  cover->setLocalScale(Vec3::one());
  Color c = room::colorOf(cover);
  for (FrameFade fade(*this, 1, 0, 1); fade.next();) {
    const float a = fade.value();
    room::setColor(loadingImage.get(), c.withAlpha(a));
    co_await WaitEndOfFrame{};
  }
  if (Node* n = loadingImage.get()) {
    n->setLocalScale({0, 0, 0});
    room::setColor(n, c);
  }
}

// ---------------------------------------------------------------- bringing in a tool

void LivingRoom::PipeRepairCompleted() { WallPlaster(); }

void LivingRoom::WallPlaster() {
  Node* holder = toolHolder();
  Node* place = restMarkers();
  if (!holder || !place) return;
  tween::moveTo(holder, {{"position", place->position()},
                         {"time", 0.5f},
                         {"easetype", "spring"},
                         {"oncomplete", "PlasterToolAnimation"},
                         {"oncompletetarget", node()}});
}

void LivingRoom::PlasterToolAnimation() {
  if (Node* t = currentTool()) room::pulse(t, 1.05f, 1);
}

// ---------------------------------------------------------------- finishing a pass

void LivingRoom::PlasterCompleted() {
  isUsingBrushPainting = false;
  ++paintUsingTime;
  Node* t = currentTool();
  if (!t) return;
  // The finger may still be down: the tool leaves it, and that drag gets no end.
  if (auto* h = t->getComponent<PlasterToolMovement>()) h->setEnabled(false);
  tween::stop(t);
  t->setLocalScale(Vec3::one());
  if (Node* holder = toolHolder(); holder && holder->childCount() > 0)
    holder->child(holder->childCount() - 1)->setActive(true);
  Node* markers = restMarkers();
  Node* rest = markers ? markers->child(0) : nullptr;
  tween::moveTo(t, {{"position", rest ? rest->position() : t->position()},
                    {"time", 0.3f},
                    {"easetype", "linear"},
                    {"oncomplete", "AfterPlasterCompletion"},
                    {"oncompletetarget", node()}});
}

void LivingRoom::AfterPlasterCompletion() {
  Node* holder = toolHolder();
  Node* place = restMarkers();
  if (!holder || !place) return;
  tween::moveTo(holder, {{"x", place->position().x + kToolOutX},
                         {"time", 0.25f},
                         {"easetype", "linear"},
                         {"oncomplete", "DestroyPlasterTool"},
                         {"oncompletetarget", node()}});
}

void LivingRoom::DestroyPlasterTool() {
  if (paintUsingTime > 1) {
    invoke("CalledOnWallPaintCompletion", 1);
    return;
  }
  if (Node* trowel = currentTool()) world()->destroy(trowel);
  if (Node* markers = restMarkers())
    if (Node* rest = markers->child(0)) world()->destroy(rest);
  invoke("ActivatePaintRoller", 0.2f);
}

void LivingRoom::ActivatePaintRoller() {
  if (Node* roller = currentTool()) roller->setActive(true);
  if (PaintController* p = PaintController::Instance.get()) {
    p->counter = 0;
    if (MeshRenderer* ref = p->referenceTexMR.get(); ref && paintedWall) ref->setMaterial(paintedWall->material());
  }
  WallPlaster();
}

// ---------------------------------------------------------------- the roller's frames

void LivingRoom::OnPaintingStart() {
  // One animation at a time: a second drag while the frames still turn joins the first.
  bool running = isRollerMoving;
  isRollerMoving = true;
  if (!running) startRoutine(PaintRollerAnimation());
}

void LivingRoom::OnPaintEnd() { isRollerMoving = false; }

Routine LivingRoom::PaintRollerAnimation() {
  auto show = [&](int i) {
    Node* roller = world()->findWithTag(PlasterToolMovement::kRollerTag);
    if (SpritePtr s = room::sprite(*world(), "Sitting Room/Paint Roller/" + std::to_string(i))) room::setSprite(roller, s);
  };
  do {
    for (int i = 0; i <= paintRollerSpritesCount; ++i) {
      show(i);
      co_await WaitSeconds{kRollerFrameSeconds};
    }
    for (int i = paintRollerSpritesCount - 1; i >= 1; --i) {
      show(i);
      co_await WaitSeconds{kRollerFrameSeconds};
    }
  } while (isRollerMoving);
}

// ---------------------------------------------------------------- the finished wall

void LivingRoom::CalledOnWallPaintCompletion() {
  isRollerMoving = false;
  if (Node* broken = wallBreakDown.get()) world()->destroy(broken);
  startRoutine(PaintedWall());
  startRoutine(FadeLowerBar());
  invoke("ActivateFlowerVase", 0.5f);
}

Routine LivingRoom::PaintedWall() {
  MeshRenderer* mesh = meshOf(paintedWallMesh.get());
  Color c = mesh ? mesh->color : Color::white();
  for (FrameFade fade(*this, 1, 0, 1); fade.next();) {
    const float a = fade.value();
    if (MeshRenderer* m = meshOf(paintedWallMesh.get())) m->color = c.withAlpha(a);
    co_await WaitEndOfFrame{};
  }
  if (Node* n = paintedWallMesh.get()) world()->destroy(n);
}

Routine LivingRoom::FadeLowerBar() {
  if (Node* w = wall.get())
    for (size_t i = 0; i + 4 < w->childCount(); ++i) w->child(i)->setActive(false);
  Node* bar = wallChild(4);
  Color c = room::colorOf(bar);
  for (FrameFade fade(*this, 1, 0, 1); fade.next();) {
    const float a = fade.value();
    room::setColor(wallChild(4), c.withAlpha(a));
    co_await WaitEndOfFrame{};
  }
  if (Node* w = wall.get()) world()->destroy(w);
}

}  // namespace gh::game
