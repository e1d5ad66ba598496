#!/usr/bin/env bash
# Builds the browser version of the game into build-web/site/, a static folder any web server
# can host. Uses Debian's packages only: Debian's emscripten, and the SDL libraries and
# freetype built for WebAssembly from Debian's own source packages (once, into a cache folder
# keyed by their versions, so later builds only compile the game).
#
#   scripts/web.sh            build build-web/site/
#   scripts/web.sh --serve    build, then serve it on http://127.0.0.1:8080/ to try
#   scripts/web.sh --libs     only install the tools and build the libraries
#
# Environment: GH_WEB_CACHE (default ~/.cache/glimmerhall-web), GH_WEB_PORT (default 8080),
# BUILD_DIR (default build-web).
set -euo pipefail
cd "$(dirname "$0")/.."
root="$PWD"
jobs="$(nproc 2>/dev/null || echo 2)"
[ "$jobs" -gt 8 ] && jobs=8
build="${BUILD_DIR:-build-web}"
cache="${GH_WEB_CACHE:-$HOME/.cache/glimmerhall-web}"
mode="${1:-build}"

step_start=0
step() { step_start=$(date +%s); echo "== web: $*"; }
step_done() { echo "   ($(( $(date +%s) - step_start )) s)"; }

# --- tools -------------------------------------------------------------------------------------
TOOLS=(emscripten node-acorn chromium dpkg-dev cmake ninja-build pkg-config ccache
       nlohmann-json3-dev vorbis-tools libsdl2-dev libsdl2-image-dev libsdl2-mixer-dev
       libsdl2-ttf-dev fonts-quicksand brotli)
missing=()
for p in "${TOOLS[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  step "installing ${missing[*]}"
  if [ "$(id -u)" -ne 0 ]; then
    echo "Some packages are missing. Run this once, then try again:"
    echo "  sudo apt-get install -y ${missing[*]}"
    exit 1
  fi
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
  step_done
fi
# Debian's emscripten finds its JavaScript helpers (acorn) among Debian's node modules.
export NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}"

# --- libraries ---------------------------------------------------------------------------------
# Source package name, and the upstream version the recipes below were written for.
LIBS=(
  "freetype 2.12.1"
  "libsdl2 2.26.5"
  "libsdl2-image 2.6.3"
  "libsdl2-mixer 2.6.2"
  "libsdl2-ttf 2.20.1"
)
# (sed reads to the end: a reader that stops early would break emcc's output pipe.)
emver="$(emcc --version | sed -n '1s/[^0-9]*\([0-9]*\.[0-9]*\.[0-9]*\).*/\1/p')"
recipe_hash="$(sed -n '/^# --- libraries/,/^# --- end of libraries/p' "$0" | sha1sum | cut -c1-10)"
key="em${emver}"
for l in "${LIBS[@]}"; do key="$key-${l// /}"; done
prefix="$cache/libs-$(echo "$key-$recipe_hash" | sha1sum | cut -c1-12)"

# apt-get source needs a deb-src entry: written once from the machine's own apt sources.
ensure_deb_src() {
  if grep -rqs '^Types:.*deb-src\|^deb-src' /etc/apt/sources.list /etc/apt/sources.list.d/; then
    return
  fi
  if [ "$(id -u)" -ne 0 ]; then
    echo "apt-get source needs a deb-src line in /etc/apt/sources.list.d/ (run this as root once)"
    exit 1
  fi
  local out=/etc/apt/sources.list.d/glimmerhall-web-src.sources
  if [ -f /etc/apt/sources.list.d/debian.sources ]; then
    sed 's/^Types:.*/Types: deb-src/' /etc/apt/sources.list.d/debian.sources > "$out"
  else
    grep -h '^deb ' /etc/apt/sources.list | sed 's/^deb /deb-src /' \
      > /etc/apt/sources.list.d/glimmerhall-web-src.list
  fi
  apt-get update -qq
}

emcmake_lib() {  # source folder, build folder, cmake arguments...
  local src="$1" bld="$2"; shift 2
  emcmake cmake -S "$src" -B "$bld" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" \
    -DCMAKE_FIND_ROOT_PATH="$prefix" -DBUILD_SHARED_LIBS=OFF \
    -DCMAKE_C_FLAGS="-O2" "$@" >"$bld.configure.log" 2>&1 \
    || { tail -40 "$bld.configure.log"; exit 1; }
  cmake --build "$bld" -j "$jobs" >"$bld.build.log" 2>&1 || { tail -40 "$bld.build.log"; exit 1; }
  cmake --install "$bld" >"$bld.install.log" 2>&1 || { tail -40 "$bld.install.log"; exit 1; }
}

build_libs() {
  ensure_deb_src
  local work="$cache/work-$$"
  rm -rf "$work" && mkdir -p "$work" && cd "$work"
  for l in "${LIBS[@]}"; do
    set -- $l
    echo "   source $1 $2"
    apt-get source -qq "$1=$(apt-cache showsrc "$1" | sed -n 's/^Version: //p' | grep "^$2" | sed -n 1p)" \
      >"$work/$1.source.log" 2>&1 || { tail -20 "$work/$1.source.log"; exit 1; }
  done
  local ft sdl img mix ttf
  ft="$(ls -d freetype-2*/ | head -1)"; sdl="$(ls -d libsdl2-2*/ | head -1)"
  img="$(ls -d libsdl2-image-*/ | head -1)"; mix="$(ls -d libsdl2-mixer-*/ | head -1)"
  ttf="$(ls -d libsdl2-ttf-*/ | head -1)"
  mkdir -p "$prefix.tmp" && prefix="$prefix.tmp"

  echo "   freetype"
  emcmake_lib "$ft" b-freetype -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
    -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
  echo "   SDL2"
  emcmake_lib "$sdl" b-sdl2 -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_THREADS=OFF \
    -DSDL_PTHREADS=OFF
  # The three add-ons need only SDL2 (and freetype): configured and built side by side, as
  # emscripten's configure checks are slow one by one.
  (emcmake_lib "$img" b-image -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_VENDORED=OFF \
    -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_TESTS=OFF -DSDL2IMAGE_DEPS_SHARED=OFF \
    -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_JPG=ON -DSDL2IMAGE_SVG=ON \
    -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_BMP=OFF -DSDL2IMAGE_GIF=OFF -DSDL2IMAGE_JXL=OFF \
    -DSDL2IMAGE_LBM=OFF -DSDL2IMAGE_PCX=OFF -DSDL2IMAGE_PNM=OFF -DSDL2IMAGE_QOI=OFF \
    -DSDL2IMAGE_TGA=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_XCF=OFF \
    -DSDL2IMAGE_XPM=OFF -DSDL2IMAGE_XV=OFF && echo "   SDL2_image") &
  local p1=$!
  (emcmake_lib "$mix" b-mixer -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_SAMPLES=OFF \
    -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_VORBIS=STB -DSDL2MIXER_WAVE=ON \
    -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF \
    -DSDL2MIXER_MP3=OFF -DSDL2MIXER_CMD=OFF && echo "   SDL2_mixer") &
  local p2=$!
  (emcmake_lib "$ttf" b-ttf -DSDL2TTF_VENDORED=OFF -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_HARFBUZZ=OFF \
    -DSDL2TTF_FREETYPE=ON && echo "   SDL2_ttf") &
  local p3=$!
  wait $p1 && wait $p2 && wait $p3 || { echo "a library failed to build (logs above)"; exit 1; }

  # pkg-config files for the game's build (the static CMake builds leave theirs incomplete).
  mkdir -p "$prefix/lib/pkgconfig"
  local ver
  for pc in sdl2:SDL2:2.26.5 SDL2_image:SDL2_image:2.6.3 SDL2_mixer:SDL2_mixer:2.6.2 \
            SDL2_ttf:SDL2_ttf:2.20.1; do
    IFS=: read -r name lib ver <<<"$pc"
    # Archives by path: emcc takes "-lSDL2" for its own SDL port, which it would download.
    local libs="\${prefix}/lib/lib$lib.a"
    [ "$lib" = SDL2_ttf ] && libs="$libs \${prefix}/lib/libfreetype.a"
    [ "$lib" = SDL2 ] || libs="$libs \${prefix}/lib/libSDL2.a"
    cat >"$prefix/lib/pkgconfig/$name.pc" <<PC
prefix=${prefix%.tmp}
Name: $name
Description: $name built for WebAssembly
Version: $ver
Cflags: -I\${prefix}/include/SDL2 -I\${prefix}/include -D_REENTRANT
Libs: $libs
PC
  done
  prefix="${prefix%.tmp}"
  mv "$prefix.tmp" "$prefix"
  cd "$root"
  rm -rf "$work"
}
# --- end of libraries --------------------------------------------------------------------------

if [ ! -f "$prefix/lib/pkgconfig/sdl2.pc" ]; then
  step "building the libraries into $prefix"
  rm -rf "$prefix.tmp"
  build_libs
  step_done
fi
[ "$mode" = --libs ] && exit 0

# --- the game ----------------------------------------------------------------------------------
mkdir -p "$build"
build="$(cd "$build" && pwd)"

# Sounds, prepared pictures and icons come from the desktop build's own generators: those of
# GH_WEB_NATIVE (a desktop build folder that is there already, as in CI), else of a build of
# the generators alone in build-web/native.
native="${GH_WEB_NATIVE:-$build/native}"
step "generators (desktop build in $native)"
bash scripts/deps.sh
if [ ! -f "$native/build.ninja" ]; then
  cmake -S . -B "$native" -G Ninja -DGH_BUILD_TESTS=OFF -DGH_BUILD_BENCH=OFF >/dev/null
fi
native="$(cd "$native" && pwd)"
cmake --build "$native" -j "$jobs" --target sounds pictures iconpng >"$build/native.log" 2>&1 \
  || { tail -30 "$build/native.log"; exit 1; }
step_done

# The game's data as the page's file system holds it: assets, the sounds as OGG (a tenth of
# the WAV size, same recipes), the prepared pictures, and the font at the path the desktop
# finds it.
step "data"
stage="$build/stage"
rm -rf "$stage.new" && mkdir -p "$stage.new/assets" "$stage.new/generated"
cp -r assets/resources assets/scenes assets/game_settings.json "$stage.new/assets/"
# Prepared pictures and their thumbnails (NAME.svg.thumbN.ghpic) of SVGs that are still there
# (a renamed picture leaves its old ones behind).
(cd "$native/generated/pictures" && find . \( -name '*.svg.ghpic' -o -name '*.svg.thumb*.ghpic' \) -print0) |
  while IFS= read -r -d '' pic; do
  svg="${pic%.ghpic}"
  svg="${svg%.thumb*}"
  if [ -f "assets/resources/$svg" ]; then
    mkdir -p "$stage.new/generated/pictures/$(dirname "$pic")"
    cp "$native/generated/pictures/$pic" "$stage.new/generated/pictures/$pic"
  fi
done
mkdir -p "$build/ogg"
(cd "$native/generated/resources" && find . -name '*.wav' -print0) |
  while IFS= read -r -d '' wav; do
    src="$native/generated/resources/$wav"
    ogg="$build/ogg/${wav%.wav}.ogg"
    if [ ! -f "$ogg" ] || [ "$src" -nt "$ogg" ]; then
      mkdir -p "$(dirname "$ogg")"
      oggenc -Q -q 3 -o "$ogg.tmp" "$src" && mv "$ogg.tmp" "$ogg"
    fi
  done
# Sounds whose recipe went away go from the OGG folder too.
(cd "$build/ogg" && find . -name '*.ogg' -print0) | while IFS= read -r -d '' ogg; do
  [ -f "$native/generated/resources/${ogg%.ogg}.wav" ] || rm -f "$build/ogg/$ogg"
done
mkdir -p "$stage.new/generated/resources"
cp -r "$build/ogg/." "$stage.new/generated/resources/"
font=/usr/share/fonts/truetype/quicksand/Quicksand-Bold.ttf
mkdir -p "$stage.new/$(dirname "$font")"
cp "$font" "$stage.new/$font"
rm -rf "$stage" && mv "$stage.new" "$stage"
step_done

step "WebAssembly build in $build/cmake"
mkdir -p "$build/include"
cp -r /usr/include/nlohmann "$build/include/"
export PKG_CONFIG_LIBDIR="$prefix/lib/pkgconfig"
unset PKG_CONFIG_PATH
if [ ! -f "$build/cmake/build.ninja" ]; then
  emcmake cmake -S . -B "$build/cmake" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DGH_WEB_JSON_INCLUDE="$build/include" >"$build/configure.log" 2>&1 \
    || { tail -30 "$build/configure.log"; exit 1; }
fi
cmake --build "$build/cmake" -j "$jobs" --target glimmerhall glimmerhall-node >"$build/compile.log" 2>&1 \
  || { grep -B2 -A12 -m3 "error" "$build/compile.log" | cut -c1-400; exit 1; }
step_done

step "site in $build/site"
site="$build/site"
rm -rf "$site.new" && mkdir -p "$site.new/icons"
python3 /usr/share/emscripten/tools/file_packager.py "$site.new/game.data" --preload "$stage@/" \
  --js-output="$site.new/game.data.js" >/dev/null
cp "$build/cmake/app/glimmerhall.js" "$build/cmake/app/glimmerhall.wasm" "$site.new/"
for size in 192 512; do
  "$native/packaging/iconpng" "$root/assets/resources/Main Menu/Icon.svg" "$site.new/icons/icon-$size.png" "$size" >/dev/null
done
cp web/site/* "$site.new/"
cp "$font" "$site.new/Quicksand-Bold.ttf"  # the loading screen's lettering
# The service worker's cache is named after the site's contents: a new build replaces it.
version="$(cd "$site.new" && find . -type f ! -name sw.js -print0 | sort -z | xargs -0 sha1sum | sha1sum | cut -c1-12)"
files="$(cd "$site.new" && find . -type f ! -name sw.js | sed 's|^\./||' | sort | sed 's/.*/  "&",/')"
python3 - "$site.new/sw.js" "$version" "$files" <<'PY'
import sys
path, version, files = sys.argv[1:4]
text = open(path).read().replace("@VERSION@", version).replace("  @FILES@", files.rstrip(","))
open(path, "w").write(text)
PY
rm -rf "$site" && mv "$site.new" "$site"
step_done

echo "== web: download (gzip): $(cd "$site" && cat glimmerhall.js glimmerhall.wasm game.data game.data.js | gzip -6 | wc -c | awk '{printf "%.1f MB", $1/1048576}')"
echo "== web: site ready in $site"

if [ "$mode" = --serve ]; then
  port="${GH_WEB_PORT:-8080}"
  exec node web/serve.mjs "$site" "$port"
fi
