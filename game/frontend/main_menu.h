// MainMenu: the controller of the first scene, "Main Menu", on its main camera.
//
// It sets up the first-run preferences, creates the sound manager that lives for the whole
// process, shows the two sound switches and the like, rate and share buttons, and plays the
// intro story: the princess walks into her hall, a monster arrives and the two exchange lines
// in speech bubbles, the monster's blast shakes the hall and brings the candles down, the hall
// is left in a mess, the monster vanishes, and the princess comes back with a broom and starts
// sweeping while the play button springs up. The play button fades the loading cover in and
// loads the room selection map.
//
// The story is a chain of calls by name shared with the Monster (monster.h): scheduled calls,
// timed routines and tween completions, with the monster's animation clips deciding when the
// blast happens. The methods below are that contract; their names are fixed by the scene.
//
// Scene layout it expects (children by index):
//   BG           [0] the mess (its children appear after the blast), [1] the hanging candles
//                ([0] their turning light), [2] the falling candles ([0] turns as they land),
//                [3] where the falling candles land.
//   model        [0] body: [0] resting arm, [1] straight arm, [2] bent arm (each with a [0]
//                that fades with it), [3] soot after the blast, [4] hands on the face;
//                [1] head: [0] eyes ahead ([0] eyes on the monster), [2] lips, [3] messy hair.
//   conversation [0] the princess's bubble, [1] the monster's; each bubble's [0] is its text.
#pragma once
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/reflect.h"

namespace gh {
class Image;
class ParticleEffect;
}  // namespace gh

namespace gh::game {

class MainMenu : public Behaviour {
  GH_CLASS(MainMenu, Behaviour)
 public:
  static void describe(Reflect<MainMenu>& r);

  // --- set in the scene ---
  NodeRef BG;
  /// [0] the princess with the broom (animator parameter "CanBrush"), [1] her place on stage.
  std::vector<NodeRef> character;
  NodeRef model;
  NodeRef afterEffectsBG;
  CompRef<ParticleEffect> monsterHidePS;
  /// Eyes of the princess with the broom: its own picture before sweeping, [0] while sweeping.
  NodeRef characterEyes;
  NodeRef conversation;
  /// Mouth shapes; [0] is the closed mouth.
  std::vector<SpritePtr> lipsSprite;
  NodeRef playBtn;
  PrefabPtr soundManager;
  CompRef<Image> loading;
  /// The music switch's "off" mark.
  CompRef<Image> soundImg;
  /// The effects switch: its own image is the "on" look, its [0]'s image the "off" look.
  NodeRef effectsSoundImage;
  NodeRef sidePanel;
  NodeRef lowerPanel;
  NodeRef skipButton;
  /// True until the side panel has been moved out of the banner's way.
  bool canPanelMove = true;

  // --- buttons ---
  void Play();
  void Skip();
  void LikeUs();
  void RateUs();
  void ShareUs(SpritePtr icon);
  void SoundOnOff();
  void EffectsSoundOnOff();
  void Sounds();
  void EffectsSounds();
  /// The small gear: the grown-ups' corner, behind the grown-up check.
  void GrownUps();
  /// The skip button springs in, unless it is already up (the grown-ups' corner's "start at
  /// the play button", at start-up and when it is switched on).
  void offerSkip();

  // --- the story, called by the monster, by tween completions and by scheduled calls ---
  void ModelEyesPositioning(bool canChangePos);
  void ModelHandMovement(bool isHandMoved);
  void BGShakenUp();
  void ChandelierBreakDown();
  void BlastAfterEffects();
  void ChandelierLightRotation();
  void CandleRotation();
  void PrincessCanUseBrushNow();
  void PrincessComeWithBrush();
  void StartToUseBrush();
  void PlayBtnAnimation();

  // --- timed routines ---
  /// The lips go through shapes 1, 2, 0 (0.15 s each) while a counter growing by 0.3 per
  /// cycle is below timeOfAnimation, then rest closed.
  Routine ModelLipsMovement(float timeOfAnimation);
  Routine PrincessConversation();
  Routine MonsterConversation();
  Routine MonsterLastConversation();
  Routine PrincessSweeping();
  Routine HandFadeIn(bool isHandMoved);
  Routine HandFadeOut(bool isHandMoved);
  Routine LoadingScene();

  void awake() override;
  void start() override;
  void update() override;

  // --- the story's texts and timings ---
  static constexpr const char* kPrincessLine1 = "How can you think about living in this royal house?";
  static constexpr const char* kPrincessLine2 = "Get out of my house";
  static constexpr const char* kMonsterLine1 = "Let me show you something";
  static constexpr const char* kMonsterLine2 = "HaHaHa";
  static constexpr const char* kMonsterLastLine = "It's time to get spooky";
  static constexpr float kLipsShapeSeconds = 0.15f;
  static constexpr float kLipsStep = 0.1f;  ///< counter growth per shape (0.3 per cycle)
  /// How far the side panel moves down for the banner, in its canvas's units.
  static constexpr float kBannerPanelDrop = 100;

 private:
  Node* body() const;
  Node* head() const;
  Node* bubble(int speaker) const;  // 0 the princess, 1 the monster
  void say(int speaker, const char* text);
  void setArmAlpha(Node* arm, float alpha);
  void handOnFace(bool onFace);
  void shareIcon(SpritePtr icon);  // once a grown-up has passed the check
};

/// The main menu controller of the world, found on the main camera (nullptr when none).
MainMenu* findMainMenu(World& world);

}  // namespace gh::game
