// Command-line parsing for glimmerhall.
#include "app/options.h"

#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace gh::app {

// Static text, so the caller never frees it. The defaults quoted here (600 frames, 5 seconds,
// 1600x900, a pause of 45) are typed out by hand, not taken from Options, so a changed default
// there needs the same change here.
const char* usageText() {
  return "Usage: glimmerhall [options]\n"
         "\n"
         "Without options the game opens its window and plays from the main menu.\n"
         "\n"
         "  --headless            run without a window: fixed 1/60 s frames, silent recording mixer\n"
         "  --data-dir DIR        the persistent data folder (preferences, progress, saved pictures);\n"
         "                        a fresh folder is a fresh installation\n"
         "  --seed N              seed of the random source (default 1)\n"
         "  --script FILE         run a playtest script (with --headless); exit 0 when every line passed\n"
         "  --monkey EVENTS       random taps, drags, pinches, wheel turns and back keys (with --headless)\n"
         "  --scene NAME          the scene the monkey starts in; the only scene --window-bench opens\n"
         "  --bench               tour every scene and print frame costs (with --headless)\n"
         "  --frames N            frames per scene for --bench (default 600)\n"
         "  --ads house|offline   house adverts load (default) or every advert load fails\n"
         "  --demo DIR            headless tour of the game writing a screenshot of each scene to DIR\n"
         "  --renderer auto|software|gpu\n"
         "                        how the window draws: auto (default) takes the GPU unless OpenGL runs on the\n"
         "                        processor, then SDL's software renderer; GLIMMERHALL_RENDERER sets the same\n"
         "  --window-bench        open each scene in a window and print CPU per frame, frames a second and\n"
         "                        the share of a core (needs a display; try xvfb-run)\n"
         "  --seconds S           seconds per scene for --window-bench (default 5)\n"
         "  --window-size WxH     window size for --window-bench (default 1600x900)\n"
         "  --window-shots DIR    --window-bench writes what the window shows after each scene (software renderer);\n"
         "                        --window-check a moment into each scene visited\n"
         "  --window-check EVENTS the monkey plays EVENTS events in a window on SDL's software renderer, every scene\n"
         "                        of the build list in turn (or only from --scene), on the fixed 1/60 s clock;\n"
         "                        after every frame the window must show what the same frame drawn whole gives.\n"
         "                        A mismatch prints its scene, frame and box of pixels off, writes the window's\n"
         "                        picture, the whole drawing and their difference as PNGs, and the run exits 1\n"
         "                        (needs a display; try xvfb-run; --window-size sets the window)\n"
         "  --check-every K       --window-check compares every K-th frame (default 1)\n"
         "  --check-from FRAME    --window-check compares from that frame on (to look closely at a replayed mismatch)\n"
         "  --check-pause N       most frames between two of the monkey's events in --window-check (default 45)\n"
         "  --check-history       --window-check also draws every frame whole with a drawer that keeps its copies and\n"
         "                        steady layers, and tells at a mismatch whether they or the partial redraw are at fault\n"
         "  --check-out DIR       where --window-check writes a mismatch's pictures (default ./window-check)\n"
         "  --check-exact         --window-check compares with the exact drawing (plain triangles) instead of the\n"
         "                        fast drawing made whole on a fresh surface\n"
         "  --verbose             print every log line, not only warnings and errors\n"
         "  --help                this text\n"
         "\n"
         "Progress is kept in $XDG_DATA_HOME/Glimmerhall/Glimmerhall (by default\n"
         "~/.local/share/Glimmerhall/Glimmerhall). GLIMMERHALL_ASSETS and GLIMMERHALL_GENERATED\n"
         "name the game's data folders when it runs from elsewhere than its build or package.\n";
}

// The environment is read first, then argv from left to right, and last the clash between runs is
// checked. Fields not named keep what the caller put in o, and a value given twice keeps the last
// one. The first problem stops the parse with error set; o may by then hold the options before it,
// so use it only after true. --help merely sets a flag: a bad word after it still fails.
bool parseOptions(int argc, char** argv, Options& o, std::string& error) {
  // Read before argv so that --renderer can overwrite it. An empty variable counts as unset, but a
  // bad one fails the parse even when --renderer is also given.
  if (const char* e = std::getenv("GLIMMERHALL_RENDERER"); e && *e && !parseRendererChoice(e, o.renderer)) {
    error = std::string("GLIMMERHALL_RENDERER takes auto, software or gpu, not \"") + e + "\"";
    return false;
  }
  for (int i = 1; i < argc; ++i) {
    std::string_view a = argv[i];
    // Takes the word after the option. It advances the loop's own i, so the loop's ++i then steps
    // past the value. The word is taken whatever it looks like: "--data-dir --bench" names a
    // folder "--bench" and starts no benchmark.
    auto value = [&](const char* name) -> const char* {
      if (i + 1 >= argc) {
        error = std::string(name) + " needs a value";
        return nullptr;
      }
      return argv[++i];
    };
    auto number = [&](const char* name, long long& dst) {
      const char* v = value(name);
      // value() has already set error for the missing word, so it must not be overwritten here.
      if (!v) return false;
      char* end = nullptr;
      dst = std::strtoll(v, &end, 10);
      // end stops at the first character strtoll could not use, so "12x" leaves it on the x and is
      // refused. Negative numbers are refused too, which keeps -1 in monkeyEvents and
      // windowCheckEvents free to mean that the run was not asked for.
      if (!end || *end || dst < 0) {
        error = std::string(name) + ": \"" + v + "\" is not a whole number";
        return false;
      }
      return true;
    };
    long long n = 0;
    // Options match as whole words, so a value is a separate argument: "--seed 5" works, while
    // "--seed=5" ends in the unknown option branch.
    if (a == "--headless") o.headless = true;
    else if (a == "--bench") o.bench = true;
    else if (a == "--verbose") o.verbose = true;
    else if (a == "--help" || a == "-h") o.help = true;
    else if (a == "--window-bench") o.windowBench = true;
    else if (a == "--check-exact") o.checkExact = true;
    else if (a == "--check-history") o.checkHistory = true;
    else if (a == "--check-out") { const char* v = value("--check-out"); if (!v) return false; o.checkOut = v; }
    else if (a == "--window-check") { if (!number("--window-check", n)) return false; o.windowCheckEvents = static_cast<long>(n); }
    else if (a == "--check-from") { if (!number("--check-from", n)) return false; o.checkFrom = static_cast<long>(n); }
    else if (a == "--check-pause") {
      if (!number("--check-pause", n)) return false;
      // Checked while n is still a long long, so the cast to int below cannot cut a large number
      // down into the range.
      if (n < 3 || n > 600) { error = "--check-pause must be 3 to 600"; return false; }
      o.checkPause = static_cast<int>(n);
    } else if (a == "--check-every") {
      if (!number("--check-every", n)) return false;
      if (n < 1 || n > 100000) { error = "--check-every must be 1 to 100000"; return false; }
      o.checkEvery = static_cast<int>(n);
    }
    else if (a == "--window-shots") { const char* v = value("--window-shots"); if (!v) return false; o.windowShots = v; }
    else if (a == "--renderer") {
      const char* v = value("--renderer");
      if (!v) return false;
      if (!parseRendererChoice(v, o.renderer)) {
        error = "--renderer takes auto, software or gpu";
        return false;
      }
    } else if (a == "--seconds") {
      const char* v = value("--seconds");
      if (!v) return false;
      char* end = nullptr;
      o.windowBenchSeconds = std::strtod(v, &end);
      // Written as !(x > 0) so that NaN, which strtod can return for the text "nan", is refused
      // too: NaN > 0 is false. Leftover text such as the s of "5s" also fails.
      if (!end || *end || !(o.windowBenchSeconds > 0)) {
        error = std::string("--seconds: \"") + v + "\" is not a positive number";
        return false;
      }
    } else if (a == "--window-size") {
      const char* v = value("--window-size");
      if (!v) return false;
      int w = 0, h = 0;
      char x = 0, extra = 0;
      // sscanf must fill exactly three of the four: "1600x900" gives 1600, x and 900. A trailing
      // character lands in extra and makes it four, so "1600x900p" is refused, and "1600" alone
      // stops at one. The x must be lower case.
      if (std::sscanf(v, "%d%c%d%c", &w, &x, &h, &extra) != 3 || x != 'x' || w < 320 || h < 240 || w > 8192 || h > 8192) {
        error = std::string("--window-size: \"") + v + "\" is not WIDTHxHEIGHT (320x240 to 8192x8192)";
        return false;
      }
      o.windowWidth = w;
      o.windowHeight = h;
    }
    else if (a == "--data-dir") { const char* v = value("--data-dir"); if (!v) return false; o.dataDir = v; }
    else if (a == "--script") { const char* v = value("--script"); if (!v) return false; o.script = v; }
    else if (a == "--scene") { const char* v = value("--scene"); if (!v) return false; o.scene = v; }
    else if (a == "--demo") { const char* v = value("--demo"); if (!v) return false; o.demoDir = v; }
    else if (a == "--ads") {
      const char* v = value("--ads");
      if (!v) return false;
      o.ads = v;
      if (o.ads != "house" && o.ads != "offline") {
        error = "--ads takes house or offline";
        return false;
      }
    } else if (a == "--seed") { if (!number("--seed", n)) return false; o.seed = static_cast<uint64_t>(n); }
    else if (a == "--monkey") { if (!number("--monkey", n)) return false; o.monkeyEvents = static_cast<long>(n); }
    else if (a == "--frames") {
      if (!number("--frames", n)) return false;
      if (n < 1) { error = "--frames must be at least 1"; return false; }
      o.benchFrames = static_cast<int>(n);
    } else {
      // A bare word without dashes lands here as well, since free arguments are not taken.
      error = "unknown option " + std::string(a) + " (see --help)";
      return false;
    }
  }
  // Each run asked for adds 1. The event counts start at -1, so "--monkey 0" still counts as a run
  // while leaving it out adds nothing. "--bench --demo out" adds up to 2 and is refused; 0 is fine
  // and means that none was chosen.
  int modes = (!o.script.empty()) + (o.monkeyEvents >= 0) + o.bench + (!o.demoDir.empty()) + o.windowBench +
              (o.windowCheckEvents >= 0);
  if (modes > 1) {
    error = "--script, --monkey, --bench, --window-bench, --window-check and --demo are separate runs; choose one";
    return false;
  }
  return true;
}

}  // namespace gh::app
