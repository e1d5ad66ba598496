// Wiring of the engine, the desktop platform and the game.
#include "app/host.h"

#include <cstdlib>

#include "engine/anim/animator_system.h"
#include "engine/audio/audio_system.h"
#include "engine/components/camera.h"
#include "engine/components/screen.h"
#include "engine/components/text.h"
#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/scene.h"
#include "engine/input/event_system.h"
#include "engine/input/input_state.h"
#include "engine/physics/physics_2d.h"
#include "engine/platform/application.h"
#include "engine/platform/atomic_file.h"
#include "engine/platform/gallery.h"
#include "engine/platform/house_ads.h"
#include "engine/platform/prefs.h"
#include "engine/platform/share.h"
#if defined(__EMSCRIPTEN__)
#include "engine/platform/web/web_platform.h"
#endif
#include "engine/resources/resources.h"
#include "engine/scenes/engine_components.h"
#include "engine/scenes/scene_manager.h"
#include "engine/tween/tween_system.h"
#include "game/ads/advert_overlay.h"
#include "game/ads/advert_settings.h"
#include "game/game_settings.h"
#include "game/pixelart/pixel_art_picture.h"
#include "game/snapshots/backend_screen_capture.h"
#include "game/state/game_services.h"
#include "game/state/game_state.h"
#include "game/ui/unopened_link_notice.h"

namespace gh::app {

// An installed game keeps its data beside its own prefix: the program in <prefix>/games, the
// data in <prefix>/share/games/glimmerhall/{assets,generated}. Found from the program's own
// path, so the package works wherever it is unpacked (a temporary root in the install test).
// Empty when the program is not installed (it runs from the build tree).
std::filesystem::path findInstalledDataDir() {
  std::error_code ec;
  const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) return {};
  const std::filesystem::path data = exe.parent_path().parent_path() / GH_INSTALLED_DATA_DIR;
  if (!std::filesystem::is_directory(data / "assets" / "scenes", ec)) return {};
  return data;
}

// Looked up once: where the program lies does not change while it runs.
const std::filesystem::path& installedDataDir() {
  static const std::filesystem::path dir = findInstalledDataDir();
  return dir;
}

std::filesystem::path assetsDir() {
  if (const char* e = std::getenv("GLIMMERHALL_ASSETS")) return e;
  if (const auto& installed = installedDataDir(); !installed.empty()) return installed / "assets";
  return GH_ASSETS_DIR;
}

std::filesystem::path generatedDir() {
  if (const char* e = std::getenv("GLIMMERHALL_GENERATED")) return e;
  if (const auto& installed = installedDataDir(); !installed.empty()) return installed / "generated";
  return GH_GENERATED_DIR;
}

Host::Host(HostConfig config, std::unique_ptr<Backend> backend)
    : config_(std::move(config)), backend_(std::move(backend)), world_(std::make_unique<World>()) {
  registerEngineComponents();
  World& w = *world_;
  w.random().setSeed(config_.seed);

  // Engine services, created now so that their frame hooks run in this order.
  w.service<Screen>();
  w.service<InputState>();
  w.service<EventSystem>();
  w.service<Physics2D>();
  w.service<AnimatorSystem>();
  w.service<TweenSystem>();
  w.service<AudioSystem>().setMixer(backend_->mixer());

  // main() has made sure the folder can be used; a host made elsewhere (the bench tour's
  // fresh folders) must not throw over it either: writes that fail are logged by each store.
  std::error_code dataDirError;
  std::filesystem::create_directories(config_.dataDir, dataDirError);
  logInfo("game data: " + assetsDir().string() + " and " + generatedDir().string());
  resources_ = std::make_unique<Resources>(
      std::vector<std::filesystem::path>{assetsDir() / "resources", generatedDir() / "resources"});
  // Pictures rasterised at build time; a missing or outdated one falls back to its SVG.
  resources_->setPreparedPictures(generatedDir() / "pictures");
  auto& sm = w.service<SceneManager>();
  sm.setResources(resources_.get());
  if (!sm.setBuildList(assetsDir() / "scenes" / "build.json")) sm.setScenesFolder(assetsDir() / "scenes");

  game::GameSettings settings;
  game::loadGameSettings(assetsDir() / game::kGameSettingsFileName, settings);
  game::setGameSettings(settings);
  AppSettings appSettings;
  appSettings.packageId = settings.packageId;
  appSettings.productName = settings.productName;
  appSettings.storeWebRoot = settings.storeWebRoot;

  prefs_ = std::make_unique<FilePreferences>(config_.dataDir);
  // One write per frame at most, at the frame's end (see Host::frame).
  prefs_->setBatched(true);
  prefs_->setReadOnly(config_.readOnly);
  // Headless runs (playtests, the monkey, the bench tour) must never start a browser.
  if (backend_->headless()) application_ = std::make_unique<HeadlessApplication>(config_.dataDir, appSettings);
#if defined(__EMSCRIPTEN__)
  // In the browser: links in a new tab, pictures kept in the page's storage and downloaded,
  // shares through the browser's share sheet.
  else application_ = std::make_unique<WebApplication>(config_.dataDir, appSettings);
  if (backend_->headless()) gallery_ = std::make_unique<DesktopGallery>(config_.dataDir / "Pictures");
  else gallery_ = std::make_unique<WebGallery>(config_.dataDir);
#else
  else {
    auto desktop = std::make_unique<DesktopApplication>(config_.dataDir, appSettings);
    // An address that found no opener is shown to the grown-up who asked for it, in a panel
    // the game draws itself (a desktop's own message boxes need programs or fonts it may lack).
    game::UnopenedLinkNotice::showFailuresOf(*desktop, w);
    application_ = std::move(desktop);
  }
  gallery_ = std::make_unique<DesktopGallery>();
  if (backend_->headless()) gallery_->setRoot(config_.dataDir / "Pictures");
#endif
  // Temporary files of writes a killed run left half done: in the data folder (preferences,
  // progress pictures, shared copies) and in the game's album of the Pictures folder.
  if (!config_.readOnly) {
    int stale = removeStaleTempFiles(config_.dataDir, 2);
    if (!settings.productName.empty()) stale += removeStaleTempFiles(gallery_->root() / settings.productName, 0);
    if (stale > 0) logInfo("removed " + std::to_string(stale) + " temporary files left by an interrupted save");
  }
#if defined(__EMSCRIPTEN__)
  if (!backend_->headless()) share_ = std::make_unique<WebShareSheet>(config_.dataDir);
  else
#endif
    share_ = std::make_unique<DesktopShareSheet>(config_.dataDir);
  game::GameState::initialise(settings, *application_);
  game::AdvertSettings::initialise(settings);
  // A host is one run of the game: the process-wide game state starts from its initial
  // values (the monkey and the bench tour start the game several times in one process).
  game::GameState::resetToInitialValues();
  game::AdvertSettings::resetToInitialValues();
  game::PixelArtPicture::unsavedProgress.clear();
  ads_ = std::make_shared<HouseAds>(config_.adsOffline ? HouseAdsMode::Offline : HouseAdsMode::House);
  // The desktop's own adverts: friendly notes from the castle, with pictures of the kit.
  ads_->setCreatives({{"More castle fun soon!", "Map/Background"},
                      {"Tidy up the castle!", "Hall/Background"}});
  HouseAds::driveWith(w, ads_);
  capture_ = std::make_unique<game::BackendScreenCapture>(w, *backend_);

  auto& gs = w.service<game::GameServices>();
  gs.preferences = prefs_.get();
  gs.application = application_.get();
  gs.resources = resources_.get();
  gs.gallery = gallery_.get();
  gs.shareSheet = share_.get();
  gs.ads = ads_.get();
  gs.houseAds = ads_.get();
  gs.capture = capture_.get();
#if !defined(__EMSCRIPTEN__)  // the browser build has no threads of its own
  if (config_.backgroundFrames >= 0) {
    background_ = std::make_unique<BackgroundWork>(config_.backgroundFrames);
    gs.background = [this](std::function<void()> work, std::function<void()> done) {
      background_->start(std::move(work), std::move(done));
    };
  }
#endif
  gs.loadSceneAdditive = [this](const std::string& name) {
    auto& scenes = world_->service<SceneManager>();
    if (scenes.fileOf(name).empty()) return false;
    scenes.loadScene(name, LoadMode::Additive);
    return true;
  };
}

Host::~Host() {
  // What is being written is finished first: a snapshot taken just before closing is kept.
  if (background_) background_->finish();
  // The world goes first: its behaviours still talk to the services below while they end.
  // An opener that ends after it has nowhere to show its failure.
  application_->setOnOpenFailed(nullptr);
  world_.reset();
  // The preferences write what is still pending as they go.
}

SceneManager& Host::scenes() { return world_->service<SceneManager>(); }
game::GameServices& Host::gameServices() { return world_->service<game::GameServices>(); }

std::vector<std::string> Host::availableScenes() {
  std::vector<std::string> out;
  for (auto& name : scenes().buildList())
    if (!scenes().fileOf(name).empty()) out.push_back(name);
  return out;
}

void Host::start(const std::string& firstScene) {
  auto& sm = scenes();
  for (auto& name : sm.buildList())
    if (sm.fileOf(name).empty()) logWarning("scene \"" + name + "\" is not there yet: its file is missing");
  std::string first = firstScene;
  if (sm.fileOf(first).empty()) {
    auto avail = availableScenes();
    first = avail.empty() ? std::string() : avail.front();
    if (!first.empty()) logWarning("starting with \"" + first + "\" instead of \"" + firstScene + "\"");
  }
  if (!first.empty()) {
    sm.loadScene(first);
    return;
  }
  // Nothing to play: a stand-in scene that says so instead of a black window, and a warning
  // that says where the game looked, what is missing and how to point it at its data.
  const std::filesystem::path scenesDir = assetsDir() / "scenes";
  std::error_code ec;
  std::string missing = !std::filesystem::is_directory(assetsDir(), ec) ? "the folder itself is missing"
                        : !std::filesystem::is_directory(scenesDir, ec)
                            ? "it has no \"scenes\" folder"
                            : "its \"scenes\" folder has no build.json and no scene files";
  logWarning("game data: no scenes to play in " + assetsDir().string() + " (" + missing +
             "). Set GLIMMERHALL_ASSETS to the game's assets folder (the one holding scenes/ and resources/), "
             "or install the package, whose data lies in <prefix>/" GH_INSTALLED_DATA_DIR "/assets.");
  Scene* s = world_->createScene("Empty");
  world_->setActiveScene(s);
  Node* cam = s->createRoot("Main Camera");
  cam->setTag("MainCamera");
  cam->setLocalPosition({0, 0, -10});
  cam->addComponent<Camera>();
  Node* label = s->createRoot("Message");
  label->setLocalScale({0.01f, 0.01f, 1});
  auto* t = label->addComponent<Text>();
  t->text = "The game's pictures and scenes are missing";
  t->fontSize = 80;
  t->width = 1600;
  t->height = 200;
  t->color = Color{1, 1, 1, 1};
}

bool Host::quitRequested() const { return windowClosed_ || (application_ && application_->quitRequested()); }

bool Host::frame(bool draw) {
  if (!backend_->pumpEvents(*world_)) windowClosed_ = true;
  float dt = backend_->frameSeconds();
  world_->step(dt, backend_->realSeconds());
  if (background_) background_->poll();
  prefs_->flush();
  if (auto* desktop = dynamic_cast<DesktopApplication*>(application_.get())) desktop->poll();
  if (draw) backend_->present(*world_, buildDrawList());
  return !quitRequested();
}

const DrawList& Host::buildDrawList() {
  drawList_.build(*world_);
  return drawList_;
}

bool Host::screenshot(Texture& out) {
  auto& screen = world_->service<Screen>();
  return backend_->capture(buildDrawList(), screen.width(), screen.height(), out);
}

}  // namespace gh::app
