#!/usr/bin/env bash
# SDL stays in the backends: only engine/backends/ (with its tests and the benchmarks of its
# drawing, bench/bench_sdl_*.cpp) and the picture codec (engine/gfx/image_codec.cpp, which
# decodes through SDL_image) may include an SDL header.
# Everything else talks to the engine's own interfaces, so the game runs the same on any
# backend. Prints each offending line and exits 1 when there is one.
#
#   scripts/check_sdl_includes.sh [SOURCE_DIR]
set -uo pipefail
root="${1:-$(dirname "$0")/..}"
cd "$root" || exit 2
found="$(grep -rEn --include='*.h' --include='*.hpp' --include='*.cpp' --include='*.cc' \
  '^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"](SDL2/)?SDL' engine game app tools bench tests packaging 2>/dev/null |
  grep -Ev '^(engine/backends/|tests/engine/backends/|bench/bench_sdl_[a-z0-9_]*\.cpp:|engine/gfx/image_codec\.cpp:)')"
if [ -n "$found" ]; then
  echo "SDL included outside the backends and the picture codec:"
  printf '%s\n' "$found"
  exit 1
fi
echo "SDL stays in the backends"
