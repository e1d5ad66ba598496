// PictureCelebration: see picture_celebration.h.
#include "game/pixelart/picture_celebration.h"

#include <charconv>
#include <memory>
#include <vector>

#include "engine/components/particle_effect.h"
#include "engine/components/sprite_renderer.h"
#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/world.h"
#include "engine/gfx/image_codec.h"
#include "engine/gfx/sprite.h"
#include "engine/gfx/texture.h"
#include "engine/platform/gallery.h"
#include "engine/tween/tween.h"
#include "game/audio/sound_manager.h"
#include "game/pixelart/pixel_art_picture.h"
#include "game/state/game_prefs.h"
#include "game/state/game_services.h"

namespace gh::game {

void PictureCelebration::describe(Reflect<PictureCelebration>& r) {
  r.field("confetti", &PictureCelebration::confetti);
  r.field("frame", &PictureCelebration::frame);
  r.field("framedScale", &PictureCelebration::framedScale);
  r.field("celebrating", &PictureCelebration::running_);
}

std::string PictureCelebration::albumName(const std::string& room, int picture) {
  return "picture_" + room + "_" + std::to_string(picture) + ".png";
}

void PictureCelebration::celebrate() {
  if (running_) return;
  running_ = true;
  // Kept at once: a child who leaves straight away still finds it in the album and the room.
  saveToAlbum();
  startRoutine(Celebrate());
}

void PictureCelebration::reset() {
  stopAllRoutines();
  running_ = false;
  saved_ = false;
  albumFile_.clear();
  ++saveGeneration_;  // a save still being encoded belongs to the picture before
  tween::stop(node(), TweenKind::Scale);
  node()->setLocalScale(Vec3::one());
  if (Node* f = frame.get()) {
    tween::stop(f, TweenKind::Scale);
    f->setActive(false);
  }
}

Routine PictureCelebration::Celebrate() {
  if (Node* c = confetti.get())
    for (size_t i = 0; i < c->childCount(); ++i)
      if (auto* burst = c->child(i)->getComponent<ParticleEffect>()) burst->play();
  co_await WaitSeconds{kFrameDelaySeconds};
  // The picture shrinks into its frame, which grows around it.
  if (Node* f = frame.get()) {
    f->setActive(true);
    f->setLocalScale({0, 0, 1});
    Vec3 full = Vec3::one();
    if (auto* colour = node()->child(0) ? node()->child(0)->getComponent<SpriteRenderer>() : nullptr)
      if (colour->sprite && colour->sprite->texture) {
        // The frame's picture is one unit wide with an opening of 0.84 of it.
        const float w = static_cast<float>(colour->sprite->texture->width);
        const float h = static_cast<float>(colour->sprite->texture->height);
        full = {w / 0.84f, h / 0.84f, 1};
      }
    tween::scaleTo(f, {{"scale", full}, {"time", kFrameSeconds}, {"easetype", "easeOutBack"}});
  }
  tween::scaleTo(node(), {{"scale", Vec3{framedScale, framedScale, 1}}, {"time", kFrameSeconds}, {"easetype", "easeInOutQuad"}});
  co_await WaitSeconds{kVoiceDelaySeconds - kFrameDelaySeconds};
  SoundManager::PlayVFX(kVoiceLine);
}

void PictureCelebration::saveToAlbum() {
  if (saved_) return;
  saved_ = true;
  GameServices& s = services(*world());
  // The room it belongs to hangs it on its wall from now on.
  int room = -1;
  const std::string& set = PixelArtPicture::pictureSet;
  std::from_chars(set.data(), set.data() + set.size(), room);
  if (room >= 0 && s.preferences) recordFinishedPicture(*s.preferences, room, PixelArtPicture::pictureIndex);
  Node* colourNode = node()->child(0);
  auto* colour = colourNode ? colourNode->getComponent<SpriteRenderer>() : nullptr;
  if (!s.gallery || !colour || !colour->sprite || !colour->sprite->texture) {
    logWarning("PictureCelebration: no photo gallery or no picture; the finished picture was not put in the album");
    return;
  }
  // The picture drawn large on white, each cell a kAlbumScale square, and encoded away from
  // the frames; the file follows (kept even if the child has left the picture by then).
  auto picture = colour->sprite->texture->copy();
  auto png = std::make_shared<std::vector<uint8_t>>();
  runAside(
      *world(),
      [picture, png] {
        Texture big(picture->width * kAlbumScale, picture->height * kAlbumScale, {255, 255, 255, 255});
        for (int y = 0; y < big.height; ++y)
          for (int x = 0; x < big.width; ++x) {
            Color32 c = picture->getPixel32(x / kAlbumScale, y / kAlbumScale);
            if (c.a >= 128) big.setPixel32(x, y, {c.r, c.g, c.b, 255});
          }
        *png = encodePng(big);
      },
      [png, gallery = s.gallery, name = albumName(PixelArtPicture::pictureSet, PixelArtPicture::pictureIndex),
       self = CompRef<PictureCelebration>(node()->ref()), generation = saveGeneration_] {
        if (png->empty()) {
          logWarning("PictureCelebration: the finished picture could not be encoded; not put in the album");
          return;
        }
        auto where = gallery->saveImage(kAlbum, name, *png);
        PictureCelebration* me = self.get();
        if (where && me && me->saveGeneration_ == generation) me->albumFile_ = where->string();
      });
}

GH_REGISTER(PictureCelebration)

}  // namespace gh::game
