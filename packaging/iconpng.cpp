// Renders the game's SVG icon as a square PNG of a given size, for the desktop's icon theme:
//
//   iconpng ICON.svg OUT.png SIZE
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "engine/gfx/image_codec.h"
#include "engine/gfx/texture.h"

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: iconpng ICON.svg OUT.png SIZE\n");
    return 2;
  }
  const int size = std::atoi(argv[3]);
  std::vector<uint8_t> bytes;
  gh::readFileBytes(argv[1], bytes);  // a file that cannot be read has no size either
  float w = 0, h = 0;
  if (size <= 0 || !gh::svgDeclaredSize(bytes, w, h) || w <= 0) {
    std::fprintf(stderr, "iconpng: %s: not an SVG with a size, or a bad size %s\n", argv[1], argv[3]);
    return 1;
  }
  gh::PictureResult pic = gh::decodePicture(bytes, gh::PictureFormat::Svg, static_cast<float>(size) / w);
  if (!pic.texture || pic.texture->width != size || pic.texture->height != size) {
    std::fprintf(stderr, "iconpng: %s did not render at %d x %d\n", argv[1], size, size);
    return 1;
  }
  if (!gh::savePng(*pic.texture, argv[2]).ok) {
    std::fprintf(stderr, "iconpng: cannot write %s\n", argv[2]);
    return 1;
  }
  return 0;
}
