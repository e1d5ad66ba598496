#!/usr/bin/env bash
# Installs the build into a temporary root and plays the installed program there:
#
#   install_test.sh BUILD_DIR PLAYTEST
#
# The installed program must take its data from the root it was installed to (it says where in
# its log), play the playtest, and find its desktop entry, metainfo, icons and man page there.
set -uo pipefail
build="$1"
playtest="$2"
root="$(mktemp -d)"
trap 'rm -rf "$root"' EXIT
status=0
fail() {
  echo "FAIL: $*" >&2
  status=1
}

cmake --install "$build" --prefix "$root/usr" >/dev/null || { echo "FAIL: install"; exit 1; }
game="$root/usr/games/glimmerhall"
[ -x "$game" ] || fail "no program at $game"
for f in share/applications/com.brightpebble.glimmerhall.desktop \
         share/metainfo/com.brightpebble.glimmerhall.metainfo.xml \
         share/icons/hicolor/scalable/apps/com.brightpebble.glimmerhall.svg \
         share/icons/hicolor/256x256/apps/com.brightpebble.glimmerhall.png \
         share/man/man6/glimmerhall.6.gz \
         share/doc/glimmerhall/copyright \
         share/games/glimmerhall/assets/scenes/build.json \
         share/games/glimmerhall/assets/game_settings.json \
         share/games/glimmerhall/generated/resources/Sounds; do
  [ -e "$root/usr/$f" ] || fail "not installed: /usr/$f"
done

# Where its data comes from (a short headless run prints its log).
data="$root/home/.local/share/glimmerhall"
out="$(env -u GLIMMERHALL_ASSETS -u GLIMMERHALL_GENERATED "$game" --headless --verbose --data-dir "$data" 2>&1 | grep -m1 'game data: ')"
want="game data: $root/usr/share/games/glimmerhall/assets and $root/usr/share/games/glimmerhall/generated"
[[ "$out" == *"$want"* ]] || fail "the installed program does not use its own data: \"$out\""

# The playtest, on the installed program.
out="$(env -u GLIMMERHALL_ASSETS -u GLIMMERHALL_GENERATED "$game" --headless --data-dir "$(mktemp -d -p "$root")" --script "$playtest" 2>&1)"
[ "$out" = "$playtest: passed" ] || fail "playtest on the installed program: $out"
exit $status
