// TextureListNew: the picture, its saved progress and the start of the scene. See
// texture_list_new.h.
#include "game/pixelart/texture_list_new.h"

#include "engine/components/sprite_renderer.h"
#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/world.h"
#include "engine/gfx/image_codec.h"
#include "engine/gfx/sprite.h"
#include "engine/gfx/texture.h"
#include "engine/platform/application.h"
#include "game/pixelart/grid.h"
#include "game/pixelart/painting_script.h"
#include "game/pixelart/pixel_rules.h"
#include "game/pixelart/pixel_scene.h"
#include "game/pixelart/textwritten.h"
#include "game/state/game_services.h"
#include "game/state/my_global_values.h"

namespace gh::game {

namespace {
// Prepares the two layers of the scene and then starts the behaviours that work on them. awake
// picks the picture and puts it on the colour layer; loadImage, a frame later, fills the progress
// layer from the saved file or, through createnewTexture, with opaque white. Both ways end in
// startPainting, which needs the progress sprite already set because it takes the picture's size
// from it. Without a colour sprite or a progress renderer, painting is never started.
constexpr Color32 kBlank{255, 255, 255, 255};

/// A sprite over the whole texture, pivot in the middle, one pixel per world unit.
SpritePtr pixelSprite(TexturePtr tex) {
  // This changes the texture passed in, not a copy.
  tex->pointFilter = true;
  return Sprite::fromTexture(std::move(tex), 1, {0.5f, 0.5f});
}
}  // namespace

void TextureListNew::describe(Reflect<TextureListNew>& r) {
  r.field("ImageBoard", &TextureListNew::ImageBoard);
  r.field("ColorImage", &TextureListNew::ColorImage);
  r.field("GreyImage", &TextureListNew::GreyImage);
  r.staticField("selectedCategory", &TextureListNew::selectedCategory);
  r.staticField("selectedimage", &TextureListNew::selectedimage);
  r.method("loadImage", &TextureListNew::loadImage);
  r.method("createnewTexture", &TextureListNew::createnewTexture);
  r.method("startPainting", &TextureListNew::startPainting);
}

std::string TextureListNew::picturePath() { return "Pixel Art/" + selectedCategory + "/" + std::to_string(selectedimage); }

std::string TextureListNew::progressFile() { return selectedCategory + "/" + std::to_string(selectedimage) + "grey.png"; }

void TextureListNew::awake() {
  // The room number becomes selectedCategory and the decoration category becomes selectedimage, so
  // the folder comes from the first and the file name from the second.
  selectedCategory = std::to_string(MyGlobalValues::selectedRoom);
  selectedimage = MyGlobalValues::selectedCatagory;
  if (SpriteRenderer* colour = ColorImage.get()) {
    SpritePtr picture = loadSprite(*world(), picturePath());
    if (picture && picture->texture) colour->sprite = pixelSprite(picture->texture);
    else logWarning("TextureListNew: no picture \"" + picturePath() + "\"; nothing to colour");
  }
  startRoutine(loadImage());
}

Routine TextureListNew::loadImage() {
  // The progress file is read like a request that answers in the next frame.
  co_await WaitFrame{};
  // The handles are resolved after the wait, so the pointers belong to the frame that uses them.
  SpriteRenderer* colour = ColorImage.get();
  SpriteRenderer* progress = GreyImage.get();
  Application* app = services(*world()).application;
  if (!colour || !colour->sprite || !progress || !app) co_return;
  const Texture& picture = *colour->sprite->texture;
  std::filesystem::path file = app->persistentDataPath() / progressFile();
  // With an error code, exists reports a file system error as false instead of throwing, and the
  // picture then starts blank.
  std::error_code ec;
  if (!std::filesystem::exists(file, ec)) {
    createnewTexture(selectedimage);
    co_return;
  }
  PictureResult loaded = loadPicture(file);
  if (!loaded) {
    logWarning("TextureListNew: " + file.string() + " cannot be read (" + loaded.error + "); the picture starts blank");
    createnewTexture(selectedimage);
    co_return;
  }
  // Pixels and labels share one index, y * width + x, so a layer of another width would put saved
  // colours on the wrong pixels.
  if (loaded.texture->width != picture.width || loaded.texture->height != picture.height) {
    logWarning("TextureListNew: " + file.string() + " is " + std::to_string(loaded.texture->width) + "x" +
               std::to_string(loaded.texture->height) + ", the picture " + std::to_string(picture.width) + "x" +
               std::to_string(picture.height) + "; the picture starts blank");
    createnewTexture(selectedimage);
    co_return;
  }
  // The saved pixels go into a new texture made the same way as the blank one, so painting works
  // on the same kind of layer in both cases.
  TexturePtr layer = Texture::create(loaded.texture->width, loaded.texture->height);
  layer->setPixels32(loaded.texture->pixels);
  layer->apply();
  progress->sprite = pixelSprite(std::move(layer));
  startPainting();
}

void TextureListNew::createnewTexture(int) {
  SpriteRenderer* colour = ColorImage.get();
  SpriteRenderer* progress = GreyImage.get();
  if (!colour || !colour->sprite || !progress) return;
  TexturePtr layer = Texture::create(colour->sprite->texture->width, colour->sprite->texture->height, kBlank);
  layer->apply();
  // The sprite must be in place before startPainting, which skips centring the board without it.
  progress->sprite = pixelSprite(std::move(layer));
  startPainting();
}

void TextureListNew::startPainting() {
  SpriteRenderer* progress = GreyImage.get();
  Node* board = ImageBoard.get();
  if (progress && progress->sprite && board) {
    Vec3 p = board->position();
    // A 33 pixel side centred on 0 would run from -16.5 to 16.5; centred on 0.5 it runs from -16
    // to 17, so its pixel edges fall on whole units, as they do for an even side.
    if (pixelart::oddSide(progress->sprite->texture->width)) p.x = 0.5f;
    if (pixelart::oddSide(progress->sprite->texture->height)) p.y = 0.5f;
    board->setPosition(p);
    // The grid receives the position after the half-unit shift, so it lines up with the board.
    if (auto* grid = pixelart::findInScene<GridManager>(node()->scene()))
      grid->fitPicture(progress->sprite->texture->width, progress->sprite->texture->height, p);
  }
  Scene* scene = node()->scene();
  if (auto* canvas = pixelart::findInScene<PaintingScript>(scene)) canvas->startPaint();
  // startAlgorithm only starts a routine that waits a frame, so its setup runs after startPaint
  // has returned.
  if (auto* controller = pixelart::findInScene<textwritten>(scene)) controller->startAlgorithm();
}

GH_REGISTER(TextureListNew)

}  // namespace gh::game
