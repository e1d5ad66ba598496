// GameServices: the world's platform handles and the small helpers over them.
#include "game/state/game_services.h"

#include <ctime>

#include "engine/core/log.h"
#include "engine/platform/prefs.h"
#include "engine/resources/resources.h"
#include "engine/scenes/scene_manager.h"

namespace gh::game {

// Gives game code one place to reach the platform through its world, and keeps working when a
// service was not supplied. The free functions look the services up again on each call, so a
// pointer or hook set later takes effect at the next one. A supplied hook or pointer wins;
// otherwise runAside works inline, and scenes and resources come from the SceneManager.
GameServices::GameServices(World&)
    : localTime([] {
        std::time_t now = std::time(nullptr);
        std::tm tm{};
        localtime_r(&now, &tm);
        return tm;
      }) {}
// Defined here because the header only forward-declares MemoryPreferences, and destroying the
// unique_ptr needs the complete type.
GameServices::~GameServices() = default;

Preferences& GameServices::prefs() {
  // Checked on each call, so a store supplied later takes over from the fallback; values already
  // written to the fallback are not carried across.
  if (preferences) return *preferences;
  if (!fallbackPrefs_) {
    logWarning("game services: no preferences store; using one in memory");
    fallbackPrefs_ = std::make_unique<MemoryPreferences>();
  }
  return *fallbackPrefs_;
}

GameServices& services(World& world) { return world.service<GameServices>(); }

void runAside(World& world, std::function<void()> work, std::function<void()> done) {
  GameServices& s = services(world);
  if (s.background) {
    s.background(std::move(work), std::move(done));
    return;
  }
  if (work) work();
  if (done) done();
}

Resources* resourcesOf(World& world) {
  if (Resources* r = services(world).resources) return r;
  return world.service<SceneManager>().resources();
}

bool loadSceneAdditive(World& world, const std::string& name) {
  GameServices& s = services(world);
  if (s.loadSceneAdditive) {
    if (s.loadSceneAdditive(name)) return true;
    logWarning("the scene \"" + name + "\" cannot be loaded");
    return false;
  }
  SceneManager& sm = world.service<SceneManager>();
  // Checked first because loadScene's outcome is not looked at below: true here means that the
  // name has a file and the load was requested.
  if (sm.fileOf(name).empty()) {
    logWarning("the scene \"" + name + "\" cannot be loaded: there is no such scene yet");
    return false;
  }
  sm.loadScene(name, LoadMode::Additive);
  return true;
}

ClipPtr loadClip(World& world, std::string_view path) {
  Resources* r = resourcesOf(world);
  if (!r) {
    logOnce("game services: no resources", LogLevel::Warning, "game services: no resources; nothing is loaded");
    return nullptr;
  }
  return r->clip(path);
}

SpritePtr loadSprite(World& world, std::string_view path) {
  Resources* r = resourcesOf(world);
  if (!r) {
    logOnce("game services: no resources", LogLevel::Warning, "game services: no resources; nothing is loaded");
    return nullptr;
  }
  return r->sprite(path);
}

SpritePtr loadThumbnail(World& world, std::string_view path, int maxSide) {
  Resources* r = resourcesOf(world);
  // Without resources this goes through loadSprite, which finds none either, logs the shared
  // warning and returns null.
  return r ? r->thumbnail(path, maxSide) : loadSprite(world, path);
}

std::string formatLocalTime(const std::tm& tm, std::string_view pattern) {
  auto two = [](int v) {
    std::string s = std::to_string(v);
    return s.size() < 2 ? "0" + s : s;
  };
  std::string out;
  for (size_t i = 0; i < pattern.size();) {
    std::string_view rest = pattern.substr(i);
    // Case tells months (MM) from minutes (mm). tm counts years from 1900 and months from 0, so
    // tm_year 124 and tm_mon 0 turn "yyyy-MM" into "2024-01". A lone "M" matches no field and is
    // copied.
    if (rest.starts_with("yyyy")) { out += std::to_string(tm.tm_year + 1900); i += 4; }
    else if (rest.starts_with("MM")) { out += two(tm.tm_mon + 1); i += 2; }
    else if (rest.starts_with("dd")) { out += two(tm.tm_mday); i += 2; }
    else if (rest.starts_with("HH")) { out += two(tm.tm_hour); i += 2; }
    else if (rest.starts_with("mm")) { out += two(tm.tm_min); i += 2; }
    else if (rest.starts_with("ss")) { out += two(tm.tm_sec); i += 2; }
    else { out += pattern[i]; ++i; }
  }
  return out;
}

}  // namespace gh::game
