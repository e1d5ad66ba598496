#!/bin/bash
# Renders every picture with rsvg-convert and with SDL_image (nanosvg) for comparison.
# usage: render.sh [subfolder]
set -e
R="$(cd "$(dirname "$0")/../.." && pwd)/assets/resources"
O=/tmp/art
sub=${1:-}
mkdir -p $O/rsvg $O/nsvg
args=()
while IFS= read -r f; do
  rel=${f#$R/}; rel=${rel%.svg}; key=$(echo "$rel" | tr '/ ' '__')
  rsvg-convert "$f" -o "$O/rsvg/$key.png"
  args+=("$f" "$O/nsvg/$key.png")
done < <(find "$R/$sub" -name '*.svg' | sort)
"${NSVG_RENDER:-nsvg_render}" "${args[@]}" > $O/nsvg.log
