#!/usr/bin/env bash
# Checks of the glimmerhall program's command line, run by CTest against the built binary:
#
#   check_app.sh CHECK GAME ASSETS_DIR
#
# Every check runs in a fresh temporary folder (its working directory, and the game's data
# folder inside it), removed afterwards, so each run is a fresh installation. The checks hold
# whatever scenes the game has so far: they use "Main Menu" only where the game starts there.
# No pipefail: checks such as `printf '%s\n' "$out" | grep -q PATTERN` stop reading at the first
# match, and printf, still writing a long output, then fails with a broken pipe; with pipefail
# that failure would fail a check that matched (now and then, under load).
set -u

check="$1"
game="$2"
assets="$3"

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1
data="$work/data"

failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

# Runs the game; its output goes to $out, its exit status to $rc.
run() {
  out="$("$game" "$@" 2>&1)"
  rc=$?
}

# A display of this check's own, SCREEN (WxH) big. Xvfb picks a free display itself and
# writes its number once it takes connections, so checks run side by side cannot race for a
# number, and a server slow to start on a loaded machine is waited for rather than missed.
# Sets DISPLAY and xvfb (its process); skips the check (77) when no display comes up.
start_xvfb() {
  Xvfb -displayfd 3 -screen 0 "$1x24" -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
  xvfb=$!
  for _ in $(seq 600); do
    [ -s "$work/display" ] && break
    kill -0 "$xvfb" 2>/dev/null || break
    sleep 0.1
  done
  if [ ! -s "$work/display" ]; then
    kill "$xvfb" 2>/dev/null
    echo "SKIP: Xvfb did not start (log: $(cat "$work/xvfb.log"))"
    exit 77
  fi
  export DISPLAY=":$(tr -d '[:space:]' <"$work/display")"
}

# The build list's scene names, one per line, in build order.
build_list() {
  tr -d '\n' <"$assets/scenes/build.json" | sed -e 's/.*"scenes"[[:space:]]*:[[:space:]]*\[//' -e 's/\].*//' |
    grep -o '"[^"]*"' | tr -d '"'
}

# Writes a playtest script from stdin and runs it headless; $script is its path.
play() {
  script="$work/$1.play"
  cat >"$script"
  run --headless --data-dir "$data" --script "$script"
}

# Expects a failed run whose only output line is "$script:LINE: ..." matching the pattern.
expect_failure_at() {
  local line="$1" pattern="$2" what="$3"
  if [ "$rc" -ne 1 ]; then
    fail "$what: exit status $rc, want 1 (output: $out)"
  elif [ "$(printf '%s\n' "$out" | wc -l)" -ne 1 ]; then
    fail "$what: want one line of output, got: $out"
  elif ! printf '%s\n' "$out" | grep -Eq "^$(printf '%s' "$script" | sed 's/[.[\*^$/]/\\&/g'):$line: $pattern"; then
    fail "$what: want \"$script:$line: $pattern\", got: $out"
  fi
}

case "$check" in

help)
  # Every option of the playtest contract is listed, each at the start of its own line.
  run --help
  [ "$rc" -eq 0 ] || fail "--help exit status $rc"
  for opt in --headless --data-dir --script --seed --ads --monkey --scene --bench --frames --demo --renderer --verbose \
             --window-bench --seconds --window-size --help; do
    printf '%s\n' "$out" | grep -Eq "^[[:space:]]+$opt([[:space:]]|$)" || fail "--help does not list $opt"
  done
  printf '%s\n' "$out" | grep -q 'house|offline' || fail "--help does not name the advert modes house|offline"
  # A bad command line is refused with the reason, before anything runs.
  for bad in "--bogus" "--frames 0" "--frames ten" "--seed -3" "--ads wifi" "--script" \
             "--script a.play --monkey 10" "--renderer vulkan" "--window-bench --bench" "--seconds 0" \
             "--window-size 100x100" "--window-size 1600"; do
    # shellcheck disable=SC2086
    run $bad
    [ "$rc" -eq 2 ] || fail "\"$bad\": exit status $rc, want 2"
    printf '%s\n' "$out" | grep -q '^glimmerhall: ' || fail "\"$bad\": no reason given (output: $out)"
  done
  # The renderer's environment variable is checked as strictly as the option.
  out="$(GLIMMERHALL_RENDERER=fast "$game" --help 2>&1)"
  rc=$?
  [ "$rc" -eq 2 ] || fail "GLIMMERHALL_RENDERER=fast: exit status $rc, want 2"
  ;;

passing-script)
  # Comments, blocks, a check on a missing node inside "if", and a screenshot of the screen.
  play passing <<'EOF'
# a fresh installation starts at the main menu
frames 1
expect scene "Main Menu"
expect loaded "Main Menu" true
if active #NoSuchTagAnywhere true
  expect scene "never checked"
end
for i in 1..3
  frames $i
end
wait 0.5
screenshot "shot.png"
EOF
  [ "$rc" -eq 0 ] || fail "passing script: exit status $rc (output: $out)"
  [ "$out" = "$script: passed" ] || fail "passing script: want \"$script: passed\", got: $out"
  if [ ! -f shot.png ]; then
    fail "screenshot: shot.png was not written"
  else
    # PNG signature, then the IHDR's width and height: the 1920 x 1080 design screen.
    header="$(od -A n -t x1 -N 24 shot.png | tr -d ' \n')"
    [ "${header:0:16}" = "89504e470d0a1a0a" ] || fail "screenshot: not a PNG"
    [ "${header:32:16}" = "0000078000000438" ] || fail "screenshot: not 1920 x 1080 (IHDR ${header:32:16})"
  fi
  ;;

failing-line)
  # The first failing line stops the script: nothing after it runs.
  play failing <<'EOF'
frames 1
expect exists /NoSuchRootAnywhere false
wait 0.1
expect scene "No Such Scene"
screenshot "after.png"
EOF
  expect_failure_at 4 'expected scene "No Such Scene", found "[^"]+"' "failing line"
  [ ! -e after.png ] || fail "failing line: the lines after the failure ran"
  # A check that never comes true within its time out.
  play until <<'EOF'
until scene "No Such Scene" timeout 0.2
EOF
  expect_failure_at 1 '.*0\.2 s' "until that times out"
  ;;

bad-lines)
  # Lines that cannot be parsed fail the run before it plays, naming the line; never a crash.
  n=0
  while IFS= read -r bad; do
    n=$((n + 1))
    play "bad$n" < <(printf 'frames 1\n%s\nframes 1\n' "$bad")
    expect_failure_at 2 '.+' "unparsable line \"$bad\""
  done <<'EOF'
frobnicate 3
frames lots
expect scene
expect wobbly #Tag 1
tap #
drag #A to
key 9
load
for i in 1..
"an unclosed quote
end
EOF
  # A block that is never closed is reported at its opening line.
  play unclosed < <(printf 'frames 1\nif scene "Main Menu"\nframes 1\n')
  expect_failure_at 2 '.+' "unclosed if"
  ;;

missing-selectors)
  # A selector that finds no node fails its line with the reason, for every way to start one.
  n=0
  while IFS='|' read -r line reason; do
    n=$((n + 1))
    play "sel$n" < <(printf 'frames 1\n%s\n' "$line")
    expect_failure_at 2 ".*$reason" "selector in \"$line\""
  done <<'EOF'
tap #NoSuchTag|NoSuchTag
expect text /NoSuchRoot "x"|NoSuchRoot
tap @NoSuchMethod|NoSuchMethod
tap NoSuchClass.someField|NoSuchClass
expect active NoSuchClass true|NoSuchClass
drag #NoSuchTag to #NoSuchTag|NoSuchTag
print #MainCamera/[99]|99
EOF
  ;;

script-files)
  # A script is read only from a regular file of at most 16 MiB: anything else is one line
  # "FILE:0: cannot read the script (reason)" and exit status 1, at once (never "passed", never
  # a wait on a FIFO or an endless read of a device).
  mkdir -p "$work/a-folder"
  mkfifo "$work/a-fifo"
  ln -s /dev/zero "$work/endless"
  head -c $((16 * 1024 * 1024 + 1)) /dev/zero | tr '\0' '#' >"$work/huge.play"
  while IFS='|' read -r file reason; do
    out="$(timeout 20 "$game" --headless --data-dir "$data" --script "$file" 2>&1)"
    rc=$?
    [ "$rc" -eq 1 ] || fail "script $file: exit status $rc, want 1 (output: $out)"
    [ "$out" = "$file:0: cannot read the script ($reason)" ] || fail "script $file: got: $out"
  done <<EOF
$work/a-folder|not a regular file
$work/a-fifo|not a regular file
$work/endless|not a regular file
$work/huge.play|larger than 16777216 bytes
$work/missing.play|No such file or directory
EOF
  # A loop up to the largest int runs its eight rounds and ends.
  play edge <<'EOF'
for i in 2147483640..2147483647
  frames 1
end
EOF
  [ "$rc" -eq 0 ] || fail "loop at the int edge: exit status $rc (output: $out)"
  ;;

data-folder)
  # A data folder that cannot be made or written: one line naming the folder and the reason,
  # exit status 2, for every mode (the window's too, before it opens), never an abort.
  printf 'x' >"$work/plain-file"
  while IFS='|' read -r folder reason; do
    for mode in "--headless" "--headless --script $work/none.play" "--headless --monkey 10" ""; do
      # shellcheck disable=SC2086
      out="$(DISPLAY= "$game" $mode --data-dir "$folder" 2>&1)"
      rc=$?
      what="data folder $folder (${mode:-window})"
      [ "$rc" -eq 2 ] || fail "$what: exit status $rc, want 2 (output: $out)"
      [ "$(printf '%s\n' "$out" | wc -l)" -eq 1 ] || fail "$what: want one line, got: $out"
      printf '%s\n' "$out" | grep -qF "glimmerhall: cannot use the data folder \"$folder\": " ||
        fail "$what: the line does not name the folder: $out"
      printf '%s\n' "$out" | grep -qi "$reason" || fail "$what: the reason is not \"$reason\": $out"
    done
  done <<EOF
$work/plain-file|not a directory
$work/plain-file/inside|not a directory
/proc/no-such-folder/data|no such file
/proc/self/glimmerhall|
EOF
  ;;

damaged-prefs)
  # A prefs.json missing its last brace: the game starts with its defaults, says so on stderr
  # in a script run too, and keeps the damaged file as prefs.json.damaged before it writes.
  mkdir -p "$data"
  printf '{"lck": "0,0,0,1", "Sound": 0, "rateCount": 3\n' >"$data/prefs.json"
  cp "$data/prefs.json" "$work/original"
  play damaged <<'EOF'
frames 5
expect scene "Main Menu"
EOF
  [ "$rc" -eq 0 ] || fail "damaged prefs: exit status $rc (output: $out)"
  printf '%s\n' "$out" | grep -q "preferences: .*prefs.json is unreadable" || fail "damaged prefs: no warning on stderr: $out"
  printf '%s\n' "$out" | grep -qF "kept as $data/prefs.json.damaged" || fail "damaged prefs: where it is kept is not said: $out"
  cmp -s "$work/original" "$data/prefs.json.damaged" || fail "damaged prefs: prefs.json.damaged is not the damaged file"
  ;;

read-only-data)
  # A data folder that holds a child's progress but cannot be written (a locked-down school
  # machine): the game plays with the progress it holds, says once that nothing is saved, and
  # leaves the folder as it was. As root permissions do not stop a write, so the folder is
  # made read-only by a read-only mount in a mount namespace of its own; else by chmod.
  mkdir -p "$data"
  printf '{"isStringsInstanstiated": 1, "lck": "0,0,0,1", "Sound": 1}\n' >"$data/prefs.json"
  printf 'frames 30\nexpect pref lck "0,0,0,1"\nexpect pref Sound 1\n' >"$work/ro.play"
  if [ "$(id -u)" -eq 0 ]; then
    if ! unshare -m true 2>/dev/null; then
      echo "SKIP: no mount namespace to make a read-only folder in"
      exit 0
    fi
    out="$(unshare -m bash -c '
      set -e
      cp -a "$1" "$1.copy"
      mount -t tmpfs -o size=1m tmpfs "$1"
      cp -a "$1.copy/." "$1"
      mount -o remount,ro "$1"
      set +e
      "$2" --headless --data-dir "$1" --script "$3" 2>&1
      echo "rc=$?"
      ls -A "$1"
    ' _ "$data" "$game" "$work/ro.play" 2>&1)"
  else
    chmod a-w "$data"
    out="$("$game" --headless --data-dir "$data" --script "$work/ro.play" 2>&1; echo "rc=$?"; ls -A "$data")"
    chmod u+w "$data"
  fi
  printf '%s\n' "$out" | grep -q '^rc=0$' || fail "read-only data folder: the game did not play (output: $out)"
  [ "$(printf '%s\n' "$out" | grep -c 'nothing is saved this time')" -eq 1 ] ||
    fail "read-only data folder: want one warning that nothing is saved: $out"
  printf '%s\n' "$out" | grep -qF "the data folder \"$data\" cannot be written" ||
    fail "read-only data folder: the warning does not name the folder: $out"
  [ "$(printf '%s\n' "$out" | sed -n '/^rc=/,$p' | tail -n +2)" = "prefs.json" ] ||
    fail "read-only data folder: something was written: $out"
  ;;

xdg-data)
  # Without --data-dir the folder follows the XDG rules: XDG_DATA_HOME when absolute, else
  # $HOME/.local/share; an empty or relative XDG_DATA_HOME is ignored (never the root, never
  # the current folder) and the game says where the progress goes.
  printf 'frames 5\n' >"$work/x.play"
  mkdir -p "$work/home"
  while IFS='|' read -r xdg want note; do
    rm -rf "$work/home/.local" "$work/xdg" "$work/rel"
    if [ "$xdg" = "-" ]; then
      out="$(env -u XDG_DATA_HOME HOME="$work/home" "$game" --headless --script "$work/x.play" 2>&1)"
    else
      out="$(env XDG_DATA_HOME="$xdg" HOME="$work/home" "$game" --headless --script "$work/x.play" 2>&1)"
    fi
    what="XDG_DATA_HOME=\"$xdg\""
    out="$(printf '%s\n' "$out" | grep -v ': passed$')"
    [ -f "$want/prefs.json" ] || fail "$what: no prefs.json in $want (output: $out)"
    [ ! -e "$work/rel" ] && [ ! -e "$work/Glimmerhall" ] || fail "$what: data written in the current folder"
    if [ -z "$note" ]; then
      [ -z "$out" ] || fail "$what: want no words, got: $out"
    else
      printf '%s\n' "$out" | grep -qF "$note" || fail "$what: want a note \"$note\", got: $out"
      printf '%s\n' "$out" | grep -qF "progress is kept in \"$want\"" || fail "$what: the note does not say where: $out"
    fi
  done <<EOF
-|$work/home/.local/share/Glimmerhall/Glimmerhall|
$work/xdg|$work/xdg/Glimmerhall/Glimmerhall|
|$work/home/.local/share/Glimmerhall/Glimmerhall|XDG_DATA_HOME is empty, so it is ignored
rel|$work/home/.local/share/Glimmerhall/Glimmerhall|XDG_DATA_HOME "rel" is not an absolute path
EOF
  # No HOME, XDG_DATA_HOME absolute: used as it is.
  out="$(env -u HOME XDG_DATA_HOME="$work/xdg" "$game" --headless --script "$work/x.play" 2>&1)"
  [ -f "$work/xdg/Glimmerhall/Glimmerhall/prefs.json" ] || fail "no HOME: XDG_DATA_HOME not used (output: $out)"
  ;;

missing-assets)
  # Assets that are not there: the game says which folder it searched, what is missing and how
  # to point it at its data, in a script run too, and shows a stand-in instead of crashing.
  mkdir -p "$work/empty-assets"
  for dir in "$work/no-assets" "$work/empty-assets"; do
    printf 'frames 2\n' >"$work/missing.play"
    out="$(GLIMMERHALL_ASSETS="$dir" "$game" --headless --data-dir "$data" --script "$work/missing.play" 2>&1)"
    rc=$?
    [ "$rc" -eq 0 ] || fail "missing assets $dir: exit status $rc (output: $out)"
    printf '%s\n' "$out" | grep -qF "no scenes to play in $dir" || fail "missing assets: the folder is not named: $out"
    printf '%s\n' "$out" | grep -q "GLIMMERHALL_ASSETS" || fail "missing assets: no word of GLIMMERHALL_ASSETS: $out"
    printf '%s\n' "$out" | grep -q "share/games/glimmerhall/assets" || fail "missing assets: no word of the install layout: $out"
  done
  printf '%s\n' "$out" | grep -q 'no "scenes" folder' || fail "missing assets: what is missing is not said: $out"
  ;;

stale-temp)
  # Temporary files of saves a killed run left half written are removed on start, in the data
  # folder and in the album; files of other names stay.
  gone=$(($(cat /proc/sys/kernel/pid_max) + 1))
  mkdir -p "$data/0" "$data/Pictures/Glimmerhall"
  touch "$data/.prefs.json.$gone.glimmerhall-tmp" "$data/0/.0grey.png.$gone.glimmerhall-tmp" \
        "$data/Pictures/Glimmerhall/.img_2026-01-01_10-00-00.png.$gone.glimmerhall-tmp" \
        "$data/Pictures/Glimmerhall/holiday.png.tmp"
  play stale <<'EOF'
frames 2
EOF
  [ "$rc" -eq 0 ] || fail "stale temporary files: exit status $rc (output: $out)"
  left="$(cd "$data" && find . -name '*glimmerhall-tmp*')"
  [ -z "$left" ] || fail "stale temporary files left: $left"
  [ -e "$data/Pictures/Glimmerhall/holiday.png.tmp" ] || fail "a file of another name was removed"
  ;;

quiet-log)
  # A normal run prints only warnings and errors; --verbose prints the rest as well.
  run --headless --data-dir "$data"
  [ "$rc" -eq 0 ] || fail "quiet run: exit status $rc"
  [ -z "$(printf '%s\n' "$out" | grep -v '^warning: \|^error: ')" ] || fail "a normal run printed more than warnings: $out"
  run --headless --verbose --data-dir "$data"
  printf '%s\n' "$out" | grep -q '^game data: ' || fail "--verbose does not print the log: $out"
  ;;

headless-opener)
  # A headless run never starts the desktop's opener: with a stand-in opener first on PATH,
  # the like button logs the address it would open, and neither it nor a monkey's random play
  # starts the stand-in.
  mkdir -p bin
  printf '#!/bin/sh\necho "$@" >>"%s/opened"\n' "$work" >bin/xdg-open
  chmod +x bin/xdg-open
  export PATH="$work/bin:$PATH"
  play like <<'EOF'
frames 1
until scale MainMenu.playBtn 1 0.03 timeout 60
wait 1.5
tap @LikeUs
tap each GrownUpCheck.answerButtons
frames 2
expect log "openURL: not opened in a headless run: https://"
EOF
  [ "$rc" -eq 0 ] || fail "like button: exit status $rc (output: $out)"
  run --headless --data-dir "$work/monkey-data" --monkey 2000 --seed 11 --scene "Main Menu"
  [ "$rc" -eq 0 ] || fail "monkey: exit status $rc (output: $out)"
  [ ! -e "$work/opened" ] || fail "the opener was started: $(cat "$work/opened")"
  ;;

window-fullscreen)
  # F11 in a real window on a desktop without a window manager (Xvfb alone), where a window
  # never becomes fullscreen: each press leaves the window as it is, and the game draws for
  # the window's real size again, not for the display's size it asked for. Checked twice: the
  # size it draws at, the X window's size, and the window's picture against the one before.
  if ! command -v Xvfb >/dev/null || ! command -v xdotool >/dev/null || ! command -v xwd >/dev/null; then
    echo "SKIP: Xvfb, xdotool or xwd missing (scripts/deps.sh installs them)"
    exit 77
  fi
  start_xvfb 1600x900
  SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy "$game" --verbose --renderer software --window-size 1280x720 --data-dir "$data" \
    --scene "Main Menu" >"$work/window.log" 2>&1 &
  gamepid=$!
  window=""
  for _ in $(seq 300); do
    window="$(xdotool search --name '^Glimmerhall' 2>/dev/null | head -1)"
    [ -n "$window" ] && grep -q 'first picture shown' "$work/window.log" && break
    sleep 0.1
  done
  if [ -z "$window" ]; then
    fail "no window came up (log: $(cat "$work/window.log"))"
  else
    sleep 3  # the menu's entrance is over
    geometry() { xdotool getwindowgeometry "$window" | sed -n 's/.*Geometry: //p'; }
    before="$(geometry)"
    xwd -id "$window" -silent >"$work/before.xwd"
    for press in 1 2; do
      xdotool key --window "$window" F11
      for _ in $(seq 100); do
        [ "$(grep -c 'did not make the window fullscreen' "$work/window.log")" -ge "$press" ] && break
        sleep 0.1
      done
      sleep 1
      [ "$(grep -c 'did not make the window fullscreen' "$work/window.log")" -ge "$press" ] ||
        fail "F11 $press: the fullscreen that did not happen was not noticed (log: $(grep 'window:' "$work/window.log"))"
      [ "$(geometry)" = "$before" ] || fail "F11 $press: the window changed from $before to $(geometry)"
      drawing="$(grep 'window: drawing at' "$work/window.log" | tail -1)"
      [ "$drawing" = "window: drawing at ${before/x/ x } pixels" ] ||
        fail "F11 $press: the game draws at \"$drawing\", the window is $before"
      # The same menu, drawn for the same window: only its small animations differ, where a
      # picture drawn for the display's size would be larger and cut off.
      xwd -id "$window" -silent >"$work/after$press.xwd"
      total="$(stat -c %s "$work/before.xwd")"
      differing="$(cmp -l "$work/before.xwd" "$work/after$press.xwd" 2>/dev/null | wc -l)"
      [ "$((differing * 100 / total))" -lt 25 ] ||
        fail "F11 $press: $differing of $total bytes of the window's picture changed (zoomed or cropped?)"
    done
  fi
  kill "$gamepid" 2>/dev/null
  wait "$gamepid" 2>/dev/null
  kill "$xvfb" 2>/dev/null
  wait "$xvfb" 2>/dev/null
  ;;

window-check | window-check-odd-size)
  # The monkey plays every scene of the build list in a real window on SDL's software
  # renderer (which redraws only what changed), and every few frames the window must show
  # what the same frame drawn whole gives: at the usual size, and at an odd one whose picture
  # fills the window but for a one-pixel letterbox.
  if ! command -v Xvfb >/dev/null; then
    echo "SKIP: Xvfb missing (scripts/deps.sh installs it)"
    exit 77
  fi
  size=1600x900
  [ "$check" = window-check-odd-size ] && size=1366x768
  start_xvfb 1920x1080
  # A sanitized build runs several times slower: fewer events, every scene still visited.
  events=600
  [ "${GH_SANITIZED:-}" = 1 ] && events=120
  out="$(SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy "$game" --window-check "$events" --seed 5 --window-size "$size" --check-every 20 \
           --check-pause 10 --data-dir "$data" --check-out "$work/mismatches" 2>&1)"
  rc=$?
  kill "$xvfb" 2>/dev/null
  wait "$xvfb" 2>/dev/null
  if [ "$rc" -ne 0 ]; then
    # The pictures of a mismatch are kept where the check's output says, to look at.
    keep="${TMPDIR:-/tmp}/glimmerhall-window-check-$check"
    rm -rf "$keep"
    [ -d "$work/mismatches" ] && cp -r "$work/mismatches" "$keep"
    fail "window check at $size: exit status $rc (pictures in $keep)"$'\n'"$out"
  fi
  printf '%s\n' "$out" | grep -q "^window-check: window ${size/x/ x } renderer software" ||
    fail "window check at $size: not on the software renderer: $out"
  printf '%s\n' "$out" | grep -q "^window-check: $events events, .* 0 mismatches, .* 0 game errors$" ||
    fail "window check at $size: no clean summary: $out"
  # Every scene of the build list was looked at in the window.
  while IFS= read -r name; do
    printf '%s\n' "$out" | grep -q "^window-check: scene \"$name\" [1-9][0-9]* frames compared$" ||
      fail "window check at $size: scene \"$name\" never compared: $out"
  done < <(build_list)
  ;;

monkey)
  # The game's scenes as they are, and for each scene of the build list that has no file yet
  # an empty stand-in (a camera), so that a button leading there does not count against the
  # scenes that exist. Once every scene is written, no stand-in is made.
  mkdir -p assets/scenes
  for entry in "$assets"/*; do
    [ "$(basename "$entry")" = scenes ] || ln -s "$entry" "assets/$(basename "$entry")"
  done
  for file in "$assets"/scenes/*; do ln -s "$file" "assets/scenes/$(basename "$file")"; done
  while IFS= read -r name; do
    [ -e "assets/scenes/$name.json" ] && continue
    cat >"assets/scenes/$name.json" <<EOF
{"comment": "stand-in for a scene not written yet",
 "nodes": [{"name": "Main Camera", "tag": "MainCamera", "transform": {"position": [0, 0, -10]},
            "components": {"Camera": {}}}]}
EOF
  done < <(build_list)
  out="$(GLIMMERHALL_ASSETS="$work/assets" "$game" --headless --data-dir "$data" --monkey 300 --seed 3 2>&1)"
  rc=$?
  last="$(printf '%s\n' "$out" | tail -n 1)"
  [ "$rc" -eq 0 ] || fail "monkey: exit status $rc"
  printf '%s\n' "$last" | grep -Eq '^monkey: 300 events, [1-9][0-9]* scenes visited, 0 failures$' ||
    fail "monkey: last line \"$last\""
  [ "$failures" -eq 0 ] || printf '%s\n' "$out" >&2
  ;;

bench)
  # The scripts of a folder played first (here one short script on the menu), then every other
  # scene of the build list that has a file toured for --frames frames; one load line and one
  # scene line per scene, in build-list order, then the cold start, and the peak memory last.
  mkdir -p plays
  printf 'frames 2\nexpect scene "Main Menu"\n' >plays/short.play
  out="$(GLIMMERHALL_PLAYTESTS="$work/plays" "$game" --headless --data-dir "$data" --bench --frames 30 2>&1)"
  rc=$?
  [ "$rc" -eq 0 ] || fail "bench: exit status $rc"
  num='[0-9]+(\.[0-9]+)?'
  expected="bench: script \"short.play\" passed"$'\n'
  while IFS= read -r name; do
    [ -f "$assets/scenes/$name.json" ] || continue
    frames=30
    [ "$name" = "Main Menu" ] && frames=1  # the script's first frame is the load itself
    expected+="bench: load \"$name\" ms X"$'\n'"bench: scene \"$name\" frames $frames mean_ms X p99_ms X max_ms X over_16_7ms X"$'\n'
  done < <(build_list)
  expected+="bench: cold_start_ms X"$'\n'"bench: process_peak_rss_mb X"$'\n'"bench: peak_rss_mb X"
  found="$(printf '%s\n' "$out" | grep '^bench: ' | sed -E "s/(ms|mean_ms|p99_ms|max_ms|over_16_7ms|peak_rss_mb|cold_start_ms) $num/\1 X/g")"
  [ "$found" = "$expected" ] || fail "bench: want lines"$'\n'"$expected"$'\n'"got"$'\n'"$out"
  [ -n "$(printf '%s\n' "$out" | grep -v '^bench: ')" ] && fail "bench: other output: $out"
  [ "$(printf '%s\n' "$out" | tail -n 1 | grep -c '^bench: peak_rss_mb ')" -eq 1 ] || fail "bench: peak memory is not last"
  # A failing script makes the tour's exit status 1 (and is named).
  printf 'frames 1\nexpect scene "Nowhere"\n' >plays/short.play
  out="$(GLIMMERHALL_PLAYTESTS="$work/plays" "$game" --headless --data-dir "$data" --bench --frames 5 2>&1)"
  rc=$?
  [ "$rc" -eq 1 ] || fail "bench with a failing script: exit status $rc"
  printf '%s\n' "$out" | grep -q '^bench: script "short.play" FAILED$' || fail "bench: failing script not named: $out"
  ;;

*)
  fail "unknown check $check"
  ;;
esac

[ "$failures" -eq 0 ] && echo "$check: ok"
[ "$failures" -eq 0 ]
