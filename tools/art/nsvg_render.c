/* Renders pictures through SDL_image (nanosvg for SVG) and writes PNGs, to check that the
   game's rasteriser draws what rsvg-convert draws. Usage: nsvg_render in.svg out.png ... */
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <stdio.h>
int main(int argc, char** argv) {
  SDL_Init(0); IMG_Init(IMG_INIT_PNG);
  int bad = 0;
  for (int i = 1; i + 1 < argc; i += 2) {
    SDL_Surface* s = IMG_Load(argv[i]);
    if (!s) { fprintf(stderr, "%s: %s\n", argv[i], IMG_GetError()); bad++; continue; }
    printf("%s %dx%d\n", argv[i], s->w, s->h);
    IMG_SavePNG(s, argv[i + 1]);
    SDL_FreeSurface(s);
  }
  IMG_Quit(); SDL_Quit();
  return bad;
}
