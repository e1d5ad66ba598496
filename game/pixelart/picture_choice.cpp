// PictureChoice: see picture_choice.h.
#include "game/pixelart/picture_choice.h"

#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/world.h"
#include "engine/gfx/texture.h"
#include "engine/platform/application.h"
#include "engine/tween/tween.h"
#include "game/audio/sound_manager.h"
#include "game/pixelart/colour_by_number.h"
#include "game/pixelart/painting_canvas.h"
#include "game/pixelart/patch_fill.h"
#include "game/pixelart/picture_celebration.h"
#include "game/pixelart/pixel_art_picture.h"
#include "game/pixelart/pixel_scene.h"
#include "game/state/game_services.h"
#include "game/state/game_state.h"

namespace gh::game {

// Switches the picture in place from a column of buttons. ChoosePicture first refuses what cannot
// be switched, then finishes spreading patches, saves the progress layer, clears what the old
// picture's completion left on screen and only then shows the new one. The order matters: until
// the save has succeeded nothing of the old picture is taken down. markChosen then brings the
// buttons into line with PixelArtPicture::pictureIndex, as it does at start.
void PictureChoice::describe(Reflect<PictureChoice>& r) {
  r.field("buttons", &PictureChoice::buttons);
  r.method("ChoosePicture", &PictureChoice::ChoosePicture);
}

// Size 1, and any number outside 0 to 3, gives the category's own picture.
int PictureChoice::pictureFor(int which, int category) {
  switch (which) {
    case 0: return kSmall;
    case 2: return kBig;
    case 3: return kBigger;
    default: return category;
  }
}

void PictureChoice::start() { markChosen(); }

void PictureChoice::markChosen() {
  const int category = GameState::selectedCategory;
  for (size_t i = 0; i < buttons.size(); ++i) {
    Node* b = buttons[i].get();
    if (!b) continue;
    const int index = pictureFor(static_cast<int>(i), category);
    const bool exists = static_cast<bool>(
        loadSprite(*world(), "Pixel Art/" + PixelArtPicture::pictureSet + "/" + std::to_string(index)));
    b->setActive(exists);
    // A scale tween still running on the button would overwrite the size set next.
    tween::stop(b, TweenKind::Scale);
    b->setLocalScale(Vec3::one() * (index == PixelArtPicture::pictureIndex ? kChosenScale : 1.0f));
  }
}

void PictureChoice::ChoosePicture(int which) {
  const int index = pictureFor(which, GameState::selectedCategory);
  Scene* scene = node()->scene();
  auto* picture = pixelart::findInScene<PixelArtPicture>(scene);
  auto* canvas = pixelart::findInScene<PaintingCanvas>(scene);
  auto* controller = pixelart::findInScene<ColourByNumber>(scene);
  // Tapping the picture already on show is refused too, as is a switch while another save is under
  // way.
  if (!picture || !canvas || !controller || PaintingCanvas::textureSaving || index == PixelArtPicture::pictureIndex) {
    SoundManager::PlayVFX("Sounds/Drop Brush");
    return;
  }
  // Must come before the save, so that the rings still to come are in the layer that is written.
  if (auto* patch = pixelart::findInScene<PatchFill>(scene)) patch->finishAll();
  // The picture being left is saved first, as leaving the scene saves it.
  Application* app = services(*world()).application;
  Texture* progress = canvas->fillTexture.get();
  std::string error = !app ? "no data folder" : (!progress ? "no progress layer" : "");
  // The && keeps *progress from being read when error already names a missing folder or layer. The
  // file is named after the picture being left, for example "100grey" for the small one, so this
  // has to run before showPicture.
  const bool saved = error.empty() && PaintingCanvas::SaveTempImage(*progress, std::to_string(PixelArtPicture::pictureIndex) + "grey",
                                                                    "png", PixelArtPicture::pictureSet, app->persistentDataPath(), &error);
  if (!saved) {
    logWarning("PictureChoice: the picture was not saved, so it stays: " + error);
    SoundManager::PlayVFX("Sounds/Drop Brush");
    return;
  }
  SoundManager::PlayVFX("Sounds/Click");
  controller->stopCompletionZoom();
  if (auto* party = pixelart::findInScene<PictureCelebration>(scene)) party->reset();
  if (Node* panel = controller->ImageCompletePanel.get()) {
    tween::stop(panel, TweenKind::Scale);
    panel->setLocalScale({0, 0, 1});
    panel->setActive(false);
  }
  if (Node* cover = controller->LoadingPanel.get()) cover->setActive(true);
  picture->showPicture(index);
  markChosen();
}

GH_REGISTER(PictureChoice)

}  // namespace gh::game
