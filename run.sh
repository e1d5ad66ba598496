#!/usr/bin/env bash
# Installs what is missing, builds, and starts the game. Without a display it says so and
# runs the built-in demo headless instead, writing a screenshot of each scene.
set -euo pipefail
cd "$(dirname "$0")"
scripts/deps.sh
scripts/build.sh >/dev/null
game="${BUILD_DIR:-build}/app/glimmerhall"
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec "$game" "$@"
fi
shots="${GLIMMERHALL_DEMO_DIR:-$PWD/demo-screenshots}"
echo "No display found: running the built-in demo headless."
echo "Screenshots of each scene go to: $shots"
exec "$game" --headless --demo "$shots" --data-dir "$(mktemp -d)"
