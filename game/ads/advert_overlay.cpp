// AdvertOverlay: the house adverts' banner strip and full-screen panel.
#include "game/ads/advert_overlay.h"

#include "engine/components/button.h"
#include "engine/components/canvas.h"
#include "engine/components/image.h"
#include "engine/components/text.h"
#include "engine/core/node.h"
#include "engine/core/scene.h"
#include "engine/core/world.h"
#include "engine/input/input_state.h"
#include "engine/resources/resources.h"
#include "game/state/game_services.h"
#include "game/ui/screen_layer.h"
#include "game/ui/unopened_link_notice.h"

namespace gh::game {
namespace {

// Layout in UI units (1920 x 1080 on the screen at the design resolution).
constexpr float kDesignHalfHeight = kScreenLayerHalfHeight;
constexpr float kDpToUnits = 2;  // a banner of 320 x 50 dp is 640 x 100 units
constexpr int kOverlaySortingOrder = 1000;
// The close button stays inside the part of the screen that 4:3 keeps (1440 units wide).
constexpr Vec3 kClosePosition{620, 420, 0};

const Color kBannerColour{1.0f, 0.96f, 0.84f, 1};
const Color kPanelColour{0.98f, 0.93f, 0.99f, 1};
const Color kTextColour{0.35f, 0.2f, 0.45f, 1};

Image* addImage(Node* n, float w, float h, Color c, bool catchesInput = true) {
  auto* img = n->addComponent<Image>();
  img->width = w;
  img->height = h;
  img->color = c;
  img->raycastTarget = catchesInput;
  return img;
}

Text* addText(Node* n, float w, float h, float size) {
  auto* t = n->addComponent<Text>();
  t->width = w;
  t->height = h;
  t->fontSize = size;
  t->color = kTextColour;
  return t;
}

// The creatives' pictures are full-screen ones shown small: a thumbnail big enough for the
// largest screens (the banner's is 90 units wide, the panel's 600, on a 1920-unit canvas),
// at the sides the build prepares thumbnails at, so that nothing is shrunk as an advert opens.
constexpr int kBannerPictureSide = Resources::kPreparedThumbnailSide;
constexpr int kPanelPictureSide = Resources::kPreparedLargeThumbnailSide;

void showPicture(World& world, const NodeRef& ref, const std::string& path, int maxSide) {
  Node* n = ref.get();
  if (!n) return;
  SpritePtr s = path.empty() ? nullptr : loadThumbnail(world, path, maxSide);
  n->setActive(s != nullptr);
  if (auto* img = n->getComponent<Image>()) img->sprite = s;
}

// A hidden advert lets go of its picture, which would stay in memory through every scene.
void dropPicture(const NodeRef& ref) {
  if (Node* n = ref.get())
    if (auto* img = n->getComponent<Image>()) img->sprite = nullptr;
}

}  // namespace

void AdvertOverlay::describe(Reflect<AdvertOverlay>& r) { r.method("CloseAdvert", &AdvertOverlay::CloseAdvert); }

AdvertOverlay* AdvertOverlay::ensure(World& world) {
  HouseAds* house = services(world).houseAds;
  if (!house) return nullptr;
  if (Node* existing = world.persistentScene()->findRoot(kRootName))
    if (auto* o = existing->getComponent<AdvertOverlay>()) return o;
  Node* root = world.persistentScene()->createRoot(kRootName);
  root->addComponent<Canvas>()->sortingOrder = kOverlaySortingOrder;
  auto* overlay = root->addComponent<AdvertOverlay>();
  overlay->house_ = house;
  overlay->build();
  house->setObserver(overlay);
  return overlay;
}

void AdvertOverlay::build() {
  Node* root = node();
  root->setLocalScale(Vec3::one() * kScreenLayerScale);

  Node* banner = root->createChild(kBannerName);
  addImage(banner, 320 * kDpToUnits, 50 * kDpToUnits, kBannerColour);
  Node* bannerPicture = banner->createChild("Picture");
  bannerPicture->setLocalPosition({-250, 0, 0});
  addImage(bannerPicture, 90, 90, Color::white(), false)->preserveAspect = true;
  Node* bannerTitle = banner->createChild("Title");
  bannerTitle->setLocalPosition({40, 0, 0});
  addText(bannerTitle, 500, 90, 36);
  banner->setActive(false);

  Node* panel = root->createChild(kInterstitialName);
  addImage(panel, 1920, 1080, kPanelColour);  // catches every touch while it is open
  Node* panelPicture = panel->createChild("Picture");
  panelPicture->setLocalPosition({0, 60, 0});
  addImage(panelPicture, 600, 600, Color::white(), false)->preserveAspect = true;
  Node* panelTitle = panel->createChild("Title");
  panelTitle->setLocalPosition({0, -330, 0});
  addText(panelTitle, 1200, 120, 64);
  Node* close = panel->createChild(kCloseName);
  close->setLocalPosition(kClosePosition);
  addImage(close, 140, 140, Color(0.55f, 0.35f, 0.7f, 1));
  SpritePtr closeIcon = loadSprite(*world(), "UI/Buttons/Close");
  if (closeIcon) {
    // The picture brings its own colours; the plain colour is only for a missing picture.
    close->getComponent<Image>()->sprite = closeIcon;
    close->getComponent<Image>()->color = Color::white();
  }
  close->addComponent<Button>()->addBinding({root->ref(), "CloseAdvert", {}});
  panel->setActive(false);

  banner_ = banner;
  bannerTitle_ = bannerTitle;
  bannerPicture_ = bannerPicture;
  panel_ = panel;
  panelTitle_ = panelTitle;
  panelPicture_ = panelPicture;
  follow();
}

void AdvertOverlay::CloseAdvert() {
  if (house_) house_->closeInterstitial();
}

void AdvertOverlay::bannerShown(int bannerId, AdPosition position, AdSize size, const HouseAdCreative& creative) {
  Node* banner = banner_.get();
  if (!banner) return;
  bannerId_ = bannerId;
  const float h = size.height * kDpToUnits;
  const float y = position == AdPosition::Top ? kDesignHalfHeight - h / 2 : -kDesignHalfHeight + h / 2;
  banner->setLocalPosition({0, y, 0});
  if (auto* img = banner->getComponent<Image>()) {
    img->width = size.width * kDpToUnits;
    img->height = h;
  }
  if (Node* t = bannerTitle_.get()) t->getComponent<Text>()->text = creative.title;
  showPicture(*world(), bannerPicture_, creative.picture, kBannerPictureSide);
  banner->setActive(true);
}

void AdvertOverlay::bannerHidden(int bannerId) {
  if (bannerId != bannerId_) return;
  if (Node* banner = banner_.get()) banner->setActive(false);
  dropPicture(bannerPicture_);
  bannerId_ = -1;
}

void AdvertOverlay::interstitialOpened(const HouseAdCreative& creative) {
  Node* panel = panel_.get();
  if (!panel) return;
  if (Node* t = panelTitle_.get()) t->getComponent<Text>()->text = creative.title;
  showPicture(*world(), panelPicture_, creative.picture, kPanelPictureSide);
  panel->setAsLastSibling();
  panel->setActive(true);
  openedFrame_ = time().frameCount;
}

void AdvertOverlay::interstitialClosed() {
  if (Node* panel = panel_.get()) panel->setActive(false);
  dropPicture(panelPicture_);
}

bool AdvertOverlay::fullScreenShowing() const {
  Node* panel = panel_.get();
  return panel && panel->activeSelf();
}

bool AdvertOverlay::takeBackKey() {
  World& w = *world();
  const uint64_t frame = time().frameCount;
  if (backTakenFrame_ == frame) return true;
  // The back key that brought the advert up (a scene's leaving) is not also the one closing it.
  if (openedFrame_ == frame) return false;
  if (!w.service<InputState>().backPressed() || !fullScreenShowing()) return false;
  backTakenFrame_ = frame;
  CloseAdvert();
  return true;
}

bool AdvertOverlay::backKeyForScene(World& world) {
  if (!world.service<InputState>().backPressed()) return false;
  // The notice of an address that could not be opened sits above everything: it goes first.
  if (UnopenedLinkNotice::takeBackKey(world)) return false;
  Node* root = world.persistentScene()->findRoot(kRootName);
  auto* overlay = root ? root->getComponent<AdvertOverlay>() : nullptr;
  return !(overlay && overlay->takeBackKey());
}

void AdvertOverlay::update() { takeBackKey(); }

void AdvertOverlay::lateUpdate() { follow(); }

void AdvertOverlay::follow() {
  float width = followMainCamera(*node(), *world());
  if (width <= 0) return;
  // The full-screen panel covers the whole width at any aspect ratio.
  if (Node* panel = panel_.get())
    if (auto* img = panel->getComponent<Image>()) img->width = width;
}

void AdvertOverlay::onDestroy() {
  if (house_) house_->setObserver(nullptr);
  house_ = nullptr;
}

AdvertOverlay::~AdvertOverlay() {
  if (house_) house_->setObserver(nullptr);
}

GH_REGISTER(AdvertOverlay)

}  // namespace gh::game
