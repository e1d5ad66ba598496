#!/usr/bin/env bash
# Builds the Debian package glimmerhall_<version>_<arch>.deb into the package build folder
# (default build-package; BUILD_DIR overrides) with CPack, and checks it with lintian when
# lintian is there. Extra arguments go to cmake.
set -euo pipefail
cd "$(dirname "$0")/.."
dir="${BUILD_DIR:-build-package}"
jobs="${JOBS:-$(nproc 2>/dev/null || echo 2)}"
cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DGH_BUILD_TESTS=OFF -DGH_BUILD_BENCH=OFF "$@" >/dev/null
cmake --build "$dir" -j "$jobs"
(cd "$dir" && cpack -G DEB >/dev/null)
deb="$(ls -t "$dir"/glimmerhall_*.deb | head -n 1)"
echo "package: $deb"
if command -v lintian >/dev/null; then
  lintian --no-tag-display-limit "$deb" || true
fi
