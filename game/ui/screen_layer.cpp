// Keeping a screen layer in front of the main camera.
#include "game/ui/screen_layer.h"

#include "engine/components/camera.h"
#include "engine/components/image.h"
#include "engine/components/text.h"
#include "engine/core/node.h"
#include "engine/core/world.h"
#include "engine/tween/tween.h"
#include "game/state/game_services.h"

namespace gh::game {
namespace {
constexpr float kDesignOrthoSize = 5.4f;
constexpr float kDistanceInFront = 10;  // world units ahead of the camera, inside its clip range
}  // namespace

float followMainCamera(Node& root, World& world) {
  Camera* cam = mainCamera(world);
  if (!cam) return 0;
  root.setPosition(cam->position() + cam->forward() * kDistanceInFront);
  root.setLocalEuler(cam->node()->euler());
  // At an orthographic size of 2.7 the zoom is 0.5, so 1080 units cover 5.4 world units, again the
  // whole view height.
  float zoom = cam->orthographic ? cam->orthographicSize / kDesignOrthoSize : 1.0f;
  root.setLocalScale(Vec3::one() * (kScreenLayerScale * zoom));
  return 2 * kScreenLayerHalfHeight * cam->aspect();
}

Image* addPicture(Node* n, const char* sprite, float width, float height, bool catchesInput) {
  auto* img = n->addComponent<Image>();
  img->sprite = loadSprite(*n->world(), sprite);
  img->width = width;
  img->height = height;
  img->raycastTarget = catchesInput;
  return img;
}

Node* addPoppingPanel(Node* root, float width, float height) {
  Node* backdrop = root->createChild("Backdrop");
  // The product starts as a float, so 16 / 9 is not cut to 1 and the width comes to 1920.
  addPicture(backdrop, "UI/Backdrops/Dim", 2 * kScreenLayerHalfHeight * 16 / 9, 2 * kScreenLayerHalfHeight, true)
      ->color = Color{1, 1, 1, 0.75f};
  Node* panel = root->createChild("Panel");
  addPicture(panel, "UI/Grown Ups/Panel", width, height, true);
  panel->setLocalScale(Vec3::one() * 0.9f);
  tween::scaleTo(panel, {{"scale", Vec3::one()}, {"time", 0.2f}, {"easetype", "easeOutBack"}});
  return panel;
}

Text* addLabel(Node* n, const std::string& text, float width, float height, float size, Color colour) {
  auto* t = n->addComponent<Text>();
  t->text = text;
  t->width = width;
  t->height = height;
  t->fontSize = size;
  t->color = colour;
  return t;
}

}  // namespace gh::game
