// MainMenu: the intro story's steps — the princess's eyes, arms and lips, the lines in the
// bubbles, the shaking hall, the falling candles, the mess, and the princess coming back with
// the broom while the play button springs up.
#include <algorithm>

#include "engine/anim/animator.h"
#include "engine/components/text.h"
#include "engine/core/node.h"
#include "engine/core/world.h"
#include "engine/tween/tween.h"
#include "game/audio/sound_manager.h"
#include "game/frontend/main_menu.h"
#include "game/ui/motion.h"
#include "game/frontend/picture_parts.h"
#include "game/ui/frame_fade.h"

namespace gh::game {
namespace {

constexpr float kFirstLineDelay = 1;      // after the princess turns to the monster
constexpr float kSecondLineDelay = 4;     // after her first line
// Compared with the lips counter, not with seconds: 1.1 gives about 1.8 s of movement.
constexpr float kFirstLipsTime = 1.1f;    // four mouth cycles
constexpr float kSecondLipsTime = 0.65f;  // three mouth cycles
constexpr float kMonsterFirstLineDelay = 3;
constexpr float kMonsterSecondLineDelay = 3;
constexpr float kMonsterBubbleOffDelay = 2;
constexpr float kLastLineDelay = 2;  // after the blast ends
constexpr float kLastBubbleOffDelay = 2;
constexpr float kFetchBrushDelay = 1;  // after the monster has vanished
constexpr float kPrincessWalkSeconds = 0.5f;
constexpr float kSweepStartDelay = 1;
constexpr float kSweepDistance = 0.5f;  // world units to the left and back
constexpr float kSweepSeconds = 1.2f;
constexpr float kHallShake = 0.075f;  // world units either side
constexpr float kPrincessShake = 0.05f;
// Shorter than a frame at 60 per second (about 0.017 s), so the shake shows as jumps between
// positions and not as a glide.
constexpr float kShakeHalfPeriod = 0.01f;
constexpr float kCandleFallSeconds = 0.3f;
constexpr float kCandleLandScale = 0.6f;
constexpr float kCandleTipDegrees = 100;
constexpr float kCandleTipSeconds = 0.7f;
constexpr float kFadeInRate = 2;   // alpha per second
constexpr float kFadeOutRate = 1;  // alpha per second
constexpr float kLowerButtonSeconds = 0.3f;
constexpr float kLowerButtonStagger = 0.15f;
constexpr float kPlayPulseScale = 1.05f;
constexpr float kPlaySpringSeconds = 1;
constexpr float kCandleLightTurnDegrees = 90;
constexpr float kCandleLightTurnSeconds = 15;  // 6 degrees per second, for ever
// Ends on shape 0, the closed mouth, so every full cycle finishes with the lips shut.
constexpr size_t kLipsCycle[] = {1, 2, 0};     // shapes of one mouth cycle

// Accepts null, so a part that isn't in the scene is passed over and the story carries on.
void setActive(Node* n, bool on) {
  if (n) n->setActive(on);
}

}  // namespace

// This and the next two getters look the node up on each call and give null when its root isn't
// set. The indices follow the scene layout in the header, so reordering children in the scene
// breaks them.
Node* MainMenu::body() const { return model ? model->child(0) : nullptr; }
Node* MainMenu::head() const { return model ? model->child(1) : nullptr; }
Node* MainMenu::bubble(int speaker) const { return conversation ? conversation->child(speaker) : nullptr; }

// Only changes the text. Showing or hiding the bubble is left to the caller.
void MainMenu::say(int speaker, const char* text) {
  Node* b = bubble(speaker);
  Node* label = b ? b->child(0) : nullptr;
  if (Text* t = label ? label->getComponent<Text>() : nullptr) t->text = text;
}

// The arm's first child is painted separately, so that both pictures fade together.
void MainMenu::setArmAlpha(Node* arm, float alpha) {
  if (!arm) return;
  setPartAlpha(arm, alpha);
  setPartAlpha(arm->child(0), alpha);
}

// Swaps the resting and bent arms for the hands on the face, or back. The straight arm [1] isn't
// touched: ModelHandMovement(true) fades it out when the monster starts its first phase. Active
// state and alpha are separate, so the arms come back with the alpha they had.
void MainMenu::handOnFace(bool onFace) {
  Node* b = body();
  if (!b) return;
  setActive(b->child(0), !onFace);
  setActive(b->child(2), !onFace);
  setActive(b->child(4), onFace);
}

// --- the princess turns to the monster and talks ---

void MainMenu::ModelEyesPositioning(bool canChangePos) {
  Node* h = head();
  Node* ahead = h ? h->child(0) : nullptr;
  Node* atMonster = ahead ? ahead->child(0) : nullptr;
  // The eyes on the monster are a child of the eyes ahead: only the picture of the eyes
  // ahead is switched, so that its child can still be seen.
  setPartShown(ahead, !canChangePos);
  setActive(atMonster, canChangePos);
  // The monster calls this twice and each call moves the story on. True comes as its first phase
  // starts and opens the dialogue; false comes once it has faded away and, one second later, sends
  // the princess for the broom.
  if (canChangePos) {
    startRoutine(PrincessConversation());
  } else {
    invoke("PrincessCanUseBrushNow", kFetchBrushDelay);
  }
}

// Counted from its start, the first line comes at 1 s and the second at 5 s. The lips run in their
// own routine, which isn't waited for: about 1.8 s for the first line, so it has ended well before
// the second line starts another on the same mouth. The monster's routine begins right after the
// second line.
Routine MainMenu::PrincessConversation() {
  co_await WaitSeconds{kFirstLineDelay};
  setActive(bubble(0), true);
  say(0, kPrincessLine1);
  SoundManager::PlayVFX("Sounds/Conversation/1");
  startRoutine(ModelLipsMovement(kFirstLipsTime));
  co_await WaitSeconds{kSecondLineDelay};
  say(0, kPrincessLine2);
  SoundManager::PlayVFX("Sounds/Conversation/2");
  startRoutine(ModelLipsMovement(kSecondLipsTime));
  startRoutine(MonsterConversation());
}

// The first answer comes 3 s after the princess's second line, the laugh 3 s later, and the bubble
// goes 2 s after that. The blast doesn't wait for this routine; it follows the monster's own
// phases.
Routine MainMenu::MonsterConversation() {
  co_await WaitSeconds{kMonsterFirstLineDelay};
  SoundManager::PlayVFX("Sounds/Conversation/3");
  // The text is set while the monster's bubble is still hidden, so the bubble opens with the right
  // line.
  say(1, kMonsterLine1);
  setActive(bubble(0), false);
  setActive(bubble(1), true);
  co_await WaitSeconds{kMonsterSecondLineDelay};
  SoundManager::PlayVFX("Sounds/Conversation/4");
  say(1, kMonsterLine2);
  co_await WaitSeconds{kMonsterBubbleOffDelay};
  setActive(bubble(1), false);
}

Routine MainMenu::ModelLipsMovement(float timeOfAnimation) {
  Node* h = head();
  Node* lips = h ? h->child(2) : nullptr;
  // A list with fewer shapes than the cycle uses is accepted: the missing shape is skipped and the
  // mouth keeps its last picture.
  auto shape = [&](size_t i) {
    if (i < lipsSprite.size()) setPartSprite(lips, lipsSprite[i]);
  };
  float counter = 0;
  // The counter is tested only between cycles, so a cycle once begun is finished. For 1.1 the
  // tests see about 0, 0.3, 0.6 and 0.9 and stop at 1.2: four cycles of 0.45 s. For 0.65 they stop
  // at 0.9, after three. A time of zero or less goes straight to the closed mouth.
  while (counter < timeOfAnimation) {
    for (size_t s : kLipsCycle) {
      shape(s);
      counter += kLipsStep;
      co_await WaitSeconds{kLipsShapeSeconds};
    }
  }
  shape(0);
}

// --- arms ---

void MainMenu::ModelHandMovement(bool isHandMoved) {
  // The two fades run side by side. The new arm is fully there after about 0.5 s while the old one
  // takes about 1 s to go, so there is no moment without an arm.
  startRoutine(HandFadeIn(isHandMoved));
  startRoutine(HandFadeOut(isHandMoved));
}

Routine MainMenu::HandFadeIn(bool isHandMoved) {
  Node* b = body();
  // True brings in the bent arm, false the straight one; HandFadeOut picks the opposite index, and
  // the two must stay mirrored. The reference is resolved anew each frame, since the node may go
  // while the routine waits.
  NodeRef arm = b ? b->child(isHandMoved ? 2 : 1) : nullptr;
  for (FrameFade fade(*this, 0, 1, kFadeInRate); fade.next();) {
    const float a = fade.value();
    setArmAlpha(arm.get(), a);
    co_await WaitEndOfFrame{};
  }
  // Leaves the arm at exactly full alpha, whatever value the last frame of the fade had.
  setArmAlpha(arm.get(), 1);
}

Routine MainMenu::HandFadeOut(bool isHandMoved) {
  Node* b = body();
  NodeRef arm = b ? b->child(isHandMoved ? 1 : 2) : nullptr;
  for (FrameFade fade(*this, 1, 0, kFadeOutRate); fade.next();) {
    const float a = fade.value();
    setArmAlpha(arm.get(), a);
    co_await WaitEndOfFrame{};
  }
  // Likewise ends at exactly zero, so no faint trace of the old arm stays.
  setArmAlpha(arm.get(), 0);
}

// --- the blast ---

void MainMenu::BGShakenUp() {
  // With reduced motion the blast only puts her hands to her face: the hall stays still.
  if (motionReduced(*world())) {
    // The hands are still needed here, because ChandelierBreakDown takes them down again in either
    // case.
    handOnFace(true);
    return;
  }
  Node* hall = BG.get();
  Node* princess = model.get();
  if (hall) {
    Vec3 p = hall->position();
    // The hall first hops to one end of its swing, and the tween then aims twice the distance the
    // other way. From x = 0 it goes to -0.075 and swings to +0.075, centred on where it stood. The
    // hop must come first because the target is worked out from the new position. The princess
    // does the same with 0.05.
    hall->setPosition({p.x - kHallShake, p.y, p.z});
  }
  if (princess) {
    Vec3 p = princess->position();
    princess->setPosition({p.x - kPrincessShake, p.y, p.z});
  }
  handOnFace(true);
  // A pingPong tween has no end of its own; both shakes last until ChandelierBreakDown stops them.
  if (hall)
    tween::moveTo(hall, {{"x", hall->position().x + 2 * kHallShake},
                         {"time", kShakeHalfPeriod},
                         {"easetype", "linear"},
                         {"looptype", "pingPong"}});
  if (princess)
    tween::moveTo(princess, {{"x", princess->position().x + 2 * kPrincessShake},
                             {"time", kShakeHalfPeriod},
                             {"easetype", "linear"},
                             {"looptype", "pingPong"}});
}

void MainMenu::ChandelierBreakDown() {
  Node* hall = BG.get();
  if (hall) {
    // The hanging candles are switched off and a separate node plays the fall, shrinking to 0.6 on
    // its way down. CandleRotation follows when the 0.3 s move completes.
    setActive(hall->child(1), false);
    Node* falling = hall->child(2);
    Node* landing = hall->child(3);
    if (falling && landing) {
      tween::moveTo(falling, {{"position", landing->position()},
                              {"time", kCandleFallSeconds},
                              {"easetype", "linear"},
                              {"oncomplete", "CandleRotation"},
                              {"oncompletetarget", node()}});
      tween::scaleTo(falling,
                     {{"scale", Vec3::one() * kCandleLandScale}, {"time", kCandleFallSeconds}, {"easetype", "linear"}});
    }
    tween::stop(hall);  // the shaking stops where it is
  }
  // She may be left up to 0.05 units off her mark. Her next move goes to an absolute position, so
  // the offset isn't carried on.
  if (model) tween::stop(model.get());
  handOnFace(false);
}

// Runs when the fall has ended and tips only the first child, so fall and tip together take about
// 1 s.
void MainMenu::CandleRotation() {
  Node* falling = BG ? BG->child(2) : nullptr;
  if (Node* candle = falling ? falling->child(0) : nullptr)
    tween::rotateBy(candle, {{"z", kCandleTipDegrees}, {"time", kCandleTipSeconds}, {"easetype", "linear"}});
}

// Starts itself again through its completion, and four rounds of 15 s make a full turn. The turn
// is relative and linear, so each round continues where the last ended without a visible join.
// start() makes the first call.
void MainMenu::ChandelierLightRotation() {
  Node* candles = BG ? BG->child(1) : nullptr;
  if (Node* light = candles ? candles->child(0) : nullptr)
    tween::rotateBy(light, {{"z", kCandleLightTurnDegrees},
                            {"time", kCandleLightTurnSeconds},
                            {"easetype", "linear"},
                            {"oncomplete", "ChandelierLightRotation"},
                            {"oncompletetarget", node()}});
}

void MainMenu::BlastAfterEffects() {
  // False reverses the pose taken at the monster's arrival: the straight arm fades in and the bent
  // one out. ChandelierBreakDown has already reactivated the bent arm, so its fade can be seen.
  ModelHandMovement(false);
  if (Node* mess = BG ? BG->child(0) : nullptr)
    for (size_t i = 0; i < mess->childCount(); ++i) mess->child(i)->setActive(true);
  if (Node* b = body()) setActive(b->child(3), true);
  if (Node* h = head()) setActive(h->child(3), true);
  setActive(afterEffectsBG.get(), true);
  startRoutine(MonsterLastConversation());
}

Routine MainMenu::MonsterLastConversation() {
  co_await WaitSeconds{kLastLineDelay};
  setActive(bubble(1), true);
  say(1, kMonsterLastLine);
  SoundManager::PlayVFX("Sounds/Conversation/5");
  co_await WaitSeconds{kLastBubbleOffDelay};
  setActive(bubble(1), false);
}

// --- the princess fetches the broom ---

void MainMenu::PrincessCanUseBrushNow() {
  // The princess without the broom walks to the spot where the one with the broom waits. They are
  // two separate nodes, changed over out there. If either is missing no tween starts, so the chain
  // of completions ends here and StartToUseBrush isn't reached.
  SoundManager::PlayVFX("Sounds/Conversation/Princess In And Out Motion");
  if (model && !character.empty() && character[0])
    tween::moveTo(model.get(), {{"position", character[0]->position()},
                                {"time", kPrincessWalkSeconds},
                                {"easetype", "linear"},
                                {"oncomplete", "PrincessComeWithBrush"},
                                {"oncompletetarget", node()}});
}

// The second node now walks to the mark the first one took in start(). With the one-second wait
// and two walks of 0.5 s, sweeping is set up about 2 s after the monster has gone.
void MainMenu::PrincessComeWithBrush() {
  if (character.size() > 1 && character[0] && character[1])
    tween::moveTo(character[0].get(), {{"position", character[1]->position()},
                                       {"time", kPrincessWalkSeconds},
                                       {"easetype", "linear"},
                                       {"oncomplete", "StartToUseBrush"},
                                       {"oncompletetarget", node()}});
}

void MainMenu::StartToUseBrush() {
  SoundManager::PlayVFX("Sounds/Conversation/Play Button");
  SoundManager::PlayMusic("Sounds/Conversation/BackToLoop");
  if (playBtn)
    tween::scaleTo(playBtn.get(), {{"scale", Vec3::one()},
                                   {"time", kPlaySpringSeconds},
                                   {"easetype", "spring"},
                                   {"oncomplete", "PlayBtnAnimation"},
                                   {"oncompletetarget", node()}});
  startRoutine(PrincessSweeping());
}

Routine MainMenu::PrincessSweeping() {
  co_await WaitSeconds{kSweepStartDelay};
  // Looked up after the wait, so it is the node as it stands when sweeping begins.
  Node* princess = character.empty() ? nullptr : character[0].get();
  if (!princess) co_return;
  if (Animator* anim = princess->getComponent<Animator>()) anim->setBool("CanBrush", true);
  if (Node* eyes = characterEyes.get()) {
    // Only the picture is hidden: the sweeping eyes are a child of this node and would vanish with
    // it if it were deactivated.
    setPartShown(eyes, false);
    setActive(eyes->child(0), true);
  }
  // 1.2 s to the left and 1.2 s back, repeated without end.
  tween::moveTo(princess, {{"x", princess->position().x - kSweepDistance},
                           {"time", kSweepSeconds},
                           {"easetype", "linear"},
                           {"looptype", "pingPong"}});
}

// Reached from Skip or from StartToUseBrush, once the play button's spring has completed. Waiting
// for that keeps the pulse from competing with the spring over the same scale.
void MainMenu::PlayBtnAnimation() {
  if (Node* panel = lowerPanel.get())
    for (size_t k = 0; k < panel->childCount(); ++k)
      tween::scaleTo(panel->child(k), {{"scale", Vec3::one()},
                                       {"time", kLowerButtonSeconds},
                                       {"easetype", "spring"},
                                       {"delay", kLowerButtonStagger * static_cast<float>(k)}});
  if (playBtn)
    tween::scaleTo(
        playBtn.get(),
        {{"scale", Vec3::one() * kPlayPulseScale}, {"time", 1.0f}, {"easetype", "linear"}, {"looptype", "pingPong"}});
}

}  // namespace gh::game
