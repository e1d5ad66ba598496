// PixelArtPicture: the picture, its saved progress and the start of the scene. See
// pixel_art_picture.h.
#include "game/pixelart/pixel_art_picture.h"

#include "engine/components/sprite_renderer.h"
#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/world.h"
#include "engine/gfx/image_codec.h"
#include "engine/gfx/sprite.h"
#include "engine/gfx/texture.h"
#include "engine/platform/application.h"
#include "game/pixelart/colour_by_number.h"
#include "game/pixelart/grid.h"
#include "game/pixelart/painting_canvas.h"
#include "game/pixelart/pixel_rules.h"
#include "game/pixelart/pixel_scene.h"
#include "game/state/game_services.h"
#include "game/state/game_state.h"

namespace gh::game {

namespace {
constexpr Color32 kBlank{255, 255, 255, 255};

/// A sprite over the whole texture, pivot in the middle, one pixel per world unit. `path` is
/// the resource it shows (empty for the progress layer, which is the player's own).
SpritePtr pixelSprite(TexturePtr tex, std::string path = {}) {
  tex->pointFilter = true;
  return Sprite::fromTexture(std::move(tex), 1, {0.5f, 0.5f}, std::move(path));
}
}  // namespace

void PixelArtPicture::describe(Reflect<PixelArtPicture>& r) {
  r.field("ImageBoard", &PixelArtPicture::ImageBoard);
  r.field("ColorImage", &PixelArtPicture::ColorImage);
  r.field("GreyImage", &PixelArtPicture::GreyImage);
  r.staticField("pictureSet", &PixelArtPicture::pictureSet);
  r.staticField("pictureIndex", &PixelArtPicture::pictureIndex);
  r.method("loadImage", &PixelArtPicture::loadImage);
  r.method("createNewTexture", &PixelArtPicture::createNewTexture);
  r.method("startPainting", &PixelArtPicture::startPainting);
}

std::string PixelArtPicture::picturePath() { return "Pixel Art/" + pictureSet + "/" + std::to_string(pictureIndex); }

std::string PixelArtPicture::progressFile() { return pictureSet + "/" + std::to_string(pictureIndex) + "grey.png"; }

void PixelArtPicture::awake() {
  pictureSet = std::to_string(GameState::selectedRoom);
  pictureIndex = GameState::selectedCategory;
  loadColourPicture();
  startRoutine(loadImage());
}

void PixelArtPicture::loadColourPicture() {
  if (SpriteRenderer* colour = ColorImage.get()) {
    SpritePtr picture = loadSprite(*world(), picturePath());
    if (picture && picture->texture) colour->sprite = pixelSprite(picture->texture, picture->path);
    else logWarning("PixelArtPicture: no picture \"" + picturePath() + "\"; nothing to colour");
  }
}

void PixelArtPicture::showPicture(int index) {
  pictureIndex = index;
  loadColourPicture();
  startRoutine(loadImage());
}

Routine PixelArtPicture::loadImage() {
  // The progress file is read like a request that answers in the next frame.
  co_await WaitFrame{};
  SpriteRenderer* colour = ColorImage.get();
  SpriteRenderer* progress = GreyImage.get();
  Application* app = services(*world()).application;
  if (!colour || !colour->sprite || !progress || !app) co_return;
  const Texture& picture = *colour->sprite->texture;
  // Colouring of this run that could not be saved is newer than any file.
  if (auto it = unsavedProgress.find(progressFile());
      it != unsavedProgress.end() && it->second && it->second->width == picture.width &&
      it->second->height == picture.height) {
    TexturePtr layer = Texture::create(picture.width, picture.height);
    layer->setPixels32(it->second->pixels);
    layer->apply();
    progress->sprite = pixelSprite(std::move(layer));
    startPainting();
    co_return;
  }
  std::filesystem::path file = app->persistentDataPath() / progressFile();
  std::error_code ec;
  // symlink_status: a link to nothing, or to a device, is something to keep aside, not absent.
  if (!std::filesystem::exists(std::filesystem::symlink_status(file, ec))) {
    createNewTexture(pictureIndex);
    co_return;
  }
  // Only a PNG of the picture's very size is its progress; anything else is refused from its
  // header, before it is decoded, and kept aside.
  PictureResult loaded = loadPicture(file, 1, PictureLimits::exactly(picture.width, picture.height));
  if (!loaded) {
    logWarning("PixelArtPicture: " + file.string() + " cannot be used (" + loaded.error + "); the picture starts blank");
    keepDamagedProgress(file);
    createNewTexture(pictureIndex);
    co_return;
  }
  TexturePtr layer = Texture::create(loaded.texture->width, loaded.texture->height);
  layer->setPixels32(loaded.texture->pixels);
  layer->apply();
  progress->sprite = pixelSprite(std::move(layer));
  startPainting();
}

bool PixelArtPicture::keepDamagedProgress(const std::filesystem::path& file) {
  std::filesystem::path kept = file;
  kept += kDamagedSuffix;
  std::error_code ec;
  std::filesystem::remove_all(kept, ec);  // an older damaged copy gives way to this one
  std::filesystem::rename(file, kept, ec);
  if (ec) {
    logWarning("PixelArtPicture: cannot keep " + file.string() + " aside as " + kept.string() + " (" + ec.message() +
               ")");
    return false;
  }
  logWarning("PixelArtPicture: the unusable progress picture is kept as " + kept.string());
  return true;
}

void PixelArtPicture::createNewTexture(int) {
  SpriteRenderer* colour = ColorImage.get();
  SpriteRenderer* progress = GreyImage.get();
  if (!colour || !colour->sprite || !progress) return;
  TexturePtr layer = Texture::create(colour->sprite->texture->width, colour->sprite->texture->height, kBlank);
  layer->apply();
  progress->sprite = pixelSprite(std::move(layer));
  startPainting();
}

void PixelArtPicture::startPainting() {
  SpriteRenderer* progress = GreyImage.get();
  Node* board = ImageBoard.get();
  if (progress && progress->sprite && board) {
    Vec3 p = board->position();
    if (pixelart::oddSide(progress->sprite->texture->width)) p.x = 0.5f;
    if (pixelart::oddSide(progress->sprite->texture->height)) p.y = 0.5f;
    board->setPosition(p);
    if (auto* grid = pixelart::findInScene<PixelGrid>(node()->scene()))
      grid->fitPicture(progress->sprite->texture->width, progress->sprite->texture->height, p);
  }
  Scene* scene = node()->scene();
  if (auto* canvas = pixelart::findInScene<PaintingCanvas>(scene)) canvas->startPaint();
  if (auto* controller = pixelart::findInScene<ColourByNumber>(scene)) controller->startAlgorithm();
}

GH_REGISTER(PixelArtPicture)

}  // namespace gh::game
