// Texture pixel access.
#include "engine/gfx/texture.h"

#include <algorithm>
#include <cmath>

#include "engine/gfx/sprite.h"

namespace gh {

Color32 toColor32(Color c) {
  auto q = [](float v) { return static_cast<uint8_t>(std::lround(clamp01(v) * 255.0f)); };
  return {q(c.r), q(c.g), q(c.b), q(c.a)};
}

Color toColor(Color32 c) { return {c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f}; }

Texture::Texture(int w, int h, Color32 fill)
    : width(std::max(0, w)), height(std::max(0, h)), pixels(static_cast<size_t>(width) * height, fill) {}

TexturePtr Texture::create(int w, int h, Color32 fill) { return std::make_shared<Texture>(w, h, fill); }

Color32 Texture::getPixel32(int x, int y) const {
  if (!inBounds(x, y)) return {};
  return pixels[static_cast<size_t>(y) * width + x];
}

void Texture::setPixel32(int x, int y, Color32 c) {
  if (!inBounds(x, y)) return;
  pixels[static_cast<size_t>(y) * width + x] = c;
}

std::vector<Color> Texture::getPixels() const {
  std::vector<Color> out;
  out.reserve(pixels.size());
  for (auto p : pixels) out.push_back(toColor(p));
  return out;
}

bool Texture::setPixels(const std::vector<Color>& colors) {
  if (colors.size() != pixels.size()) return false;
  for (size_t i = 0; i < colors.size(); ++i) pixels[i] = toColor32(colors[i]);
  return true;
}

bool Texture::setPixels32(const std::vector<Color32>& colors) {
  if (colors.size() != pixels.size()) return false;
  pixels = colors;
  return true;
}

TexturePtr Texture::copy() const {
  auto t = std::make_shared<Texture>(*this);
  t->version = 1;
  return t;
}

SpritePtr Sprite::fromTexture(TexturePtr tex, float ppu, Vec2 pivot, std::string path) {
  auto s = std::make_shared<Sprite>();
  s->w = static_cast<float>(tex ? tex->width : 0);
  s->h = static_cast<float>(tex ? tex->height : 0);
  s->texture = std::move(tex);
  s->pixelsPerUnit = ppu;
  s->pivot = pivot;
  s->path = std::move(path);
  return s;
}

}  // namespace gh
