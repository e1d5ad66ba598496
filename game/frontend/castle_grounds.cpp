// CastleGrounds: parrot, clouds and butterfly.
#include "game/frontend/castle_grounds.h"

#include "engine/audio/audio_source.h"
#include "engine/core/node.h"
#include "engine/core/world.h"
#include "engine/tween/tween.h"
#include "game/state/game_prefs.h"
#include "game/state/game_services.h"

namespace gh::game {
namespace {

// Whole-number draws yield a .. b-1 (random.h): these give the sets named in the comments.
constexpr int kSqueezeOutMin = 5, kSqueezeOutEnd = 8;                // 5, 6 or 7 s
constexpr float kSpeakWaitMin = 0.2f, kSpeakWaitMax = 1.0f;        // any wait in 0.2 .. 1 s
constexpr int kButterflyStartMin = 2, kButterflyStartEnd = 5;      // 2, 3 or 4 s
constexpr int kFirstCloudWaitMin = 5, kFirstCloudWaitEnd = 10;     // 5 .. 9 s
constexpr int kFirstCloudTripMin = 20, kFirstCloudTripEnd = 35;    // 20 .. 34 s
constexpr int kSecondCloudWaitMin = 3, kSecondCloudWaitEnd = 6;    // 3, 4 or 5 s
constexpr int kSecondCloudTripMin = 22, kSecondCloudTripEnd = 30;  // 22 .. 29 s
// Indices into cloudsParent; the end is exclusive, so moving the destination nodes in the scene
// means changing both numbers.
constexpr int kCloudDestFirst = 2, kCloudDestEnd = 4;              // child 2 or 3

// Gives null for an unset reference as well, so callers need only one check on the result.
Node* childOf(const NodeRef& n, size_t i) { return n ? n->child(i) : nullptr; }

// Turns one half to an absolute angle about its local z, so 0 closes the beak whatever angle it
// had, and the turn follows the parrot rather than the world.
void beak(Node* half, float degrees) {
  if (half)
    tween::rotateTo(half,
                    {{"z", degrees}, {"time", CastleGrounds::kBeakSeconds}, {"easetype", "linear"}, {"islocal", true}});
}

}  // namespace

// Must run before the first ParrotSqueeze and while the parrot still sits in its nest, since its
// position at this moment is the one ParrotSqueezeOut sends it back to.
void CastleGrounds::takeParrotFromNest() {
  if (Node* out = childOf(parrotNest, 0)) parrotDestPos = out->position();
  parrot = childOf(parrotNest, 1);
  if (parrot) parrotOriginalPos = parrot->position();
  parrotFoot = childOf(parrotNest, 3);
}

// Squeezes fall at 3, 13, 23 s and so on. The longest visit is 0.25 s out, 7 s of talk and 0.25 s
// back, 7.5 s in all, so the parrot is home before the next one.
void CastleGrounds::startParrot() { host_.invokeRepeating("ParrotSqueeze", kParrotFirstSqueeze, kParrotSqueezeEvery); }

// Call it once: ButterflyMovement keeps itself going afterwards, and a second call would start a
// second chain of flights.
void CastleGrounds::startButterfly() {
  host_.invoke("ButterflyMovement",
               static_cast<float>(host_.world()->random().range(kButterflyStartMin, kButterflyStartEnd)));
}

// --- the parrot ---

void CastleGrounds::ParrotSqueeze() {
  Node* p = parrot.get();
  if (!p) return;
  tween::moveTo(p, {{"position", parrotDestPos}, {"time", kParrotMoveSeconds}, {"easetype", "linear"}});
  // Moving and growing take the same time, so only this tween reports completion; a callback on
  // both would run ParrotSqueezeDone twice and start two talking routines.
  tween::scaleTo(p, {{"scale", Vec3::one()},
                     {"time", kParrotMoveSeconds},
                     {"easetype", "linear"},
                     {"oncomplete", "ParrotSqueezeDone"},
                     {"oncompletetarget", host_.node()}});
}

void CastleGrounds::ParrotSqueezeDone() {
  if (Node* foot = parrotFoot.get()) foot->setActive(true);
  // Set before the routine starts, because each round of talk reads it to decide whether another
  // follows.
  canParrotSpeak = true;
  Random& rnd = host_.world()->random();
  speaking_ = host_.startRoutine(ParrotSpeaking(rnd.range(kSpeakWaitMin, kSpeakWaitMax)));
  // Counted from the moment the parrot is fully out, so a draw of 6 sends it back 6 s from now.
  host_.invoke("ParrotSqueezeOut", static_cast<float>(rnd.range(kSqueezeOutMin, kSqueezeOutEnd)));
}

// One round with a wait of 0.5 s: the beak starts to open at 0.5 s, is fully open at 0.7 s, and
// the voice and the closing start at 0.8 s. The shortest next wait, 0.2 s, equals the closing
// time, so the beak can just shut before it opens again.
Routine CastleGrounds::ParrotSpeaking(float wait) {
  co_await WaitSeconds{wait};
  // The halves turn in opposite directions, 15 degrees each, which makes a gap of 30 degrees.
  beak(childOf(parrot, 1), kBeakOpenDegrees);
  beak(childOf(parrot, 0), -kBeakOpenDegrees);
  co_await WaitSeconds{kBeakOpenHold};
  parrotVoice();
  beak(childOf(parrot, 1), 0);
  beak(childOf(parrot, 0), 0);
  // Each round starts the next as a new routine, and speaking_ must take the new handle or
  // ParrotSqueezeOut would stop a round that is already over.
  if (canParrotSpeak)
    speaking_ = host_.startRoutine(ParrotSpeaking(host_.world()->random().range(kSpeakWaitMin, kSpeakWaitMax)));
}

// Follows the music switch, not the effects one. Only the sound is skipped; the beak goes on
// moving.
void CastleGrounds::parrotVoice() {
  if (musicSwitch(services(*host_.world()).prefs()) != 0) return;
  if (AudioSource* voice = host_.node()->getComponent<AudioSource>()) voice->play();
}

void CastleGrounds::ParrotSqueezeOut() {
  // The flag, the foot and the routine are dealt with before the parrot is looked up, so the
  // talking ends even if its node is gone.
  canParrotSpeak = false;
  if (Node* foot = parrotFoot.get()) foot->setActive(false);
  host_.stopRoutine(speaking_);
  Node* p = parrot.get();
  if (!p) return;
  tween::moveTo(p, {{"position", parrotOriginalPos}, {"time", kParrotMoveSeconds}, {"easetype", "linear"}});
  // Shrinking to zero hides the parrot in the nest. No completion is needed, as the repeating
  // schedule brings it out again.
  tween::scaleTo(p, {{"scale", Vec3{}}, {"time", kParrotMoveSeconds}, {"easetype", "linear"}});
}

// --- the butterfly ---

void CastleGrounds::ButterflyMovement() {
  Node* path = butterflyPath.get();
  Node* fly = butterfly.get();
  // An empty path must stop here, since the last index would be -1.
  if (!path || !fly || path->childCount() == 0) return;
  int last = static_cast<int>(path->childCount()) - 1;
  // With four points the stops run 1, 2, 3, 0, 1 and so on: starting from 0, the first flight goes
  // to point 1. Testing with >= also brings an index beyond the end back to 0.
  butterflyDestPoint = butterflyDestPoint >= last ? 0 : butterflyDestPoint + 1;
  Node* point = path->child(static_cast<size_t>(butterflyDestPoint));
  fly->setEuler(point->euler());
  // Speed is fixed instead of time, so a leg of 3 units takes 3 s. On arrival the tween calls this
  // method again, which keeps the flight going round.
  tween::moveTo(fly, {{"position", point->position()},
                      {"speed", kButterflySpeed},
                      {"easetype", "linear"},
                      {"oncomplete", "ButterflyMovement"},
                      {"oncompletetarget", host_.node()}});
}

// --- the clouds ---

void CastleGrounds::FirstCloudRepeatAnimation() {
  Node* cloud = childOf(cloudsParent, 0);
  Node* start = childOf(cloudsParent, 4);
  if (!cloud) return;
  // Hidden before it is moved, so the jump back to the start is not seen.
  cloud->setActive(false);
  if (start) cloud->setPosition(start->position());
  host_.invoke("FirstCloud", static_cast<float>(host_.world()->random().range(kFirstCloudWaitMin, kFirstCloudWaitEnd)));
}

void CastleGrounds::FirstCloud() {
  Node* cloud = childOf(cloudsParent, 0);
  if (!cloud) return;
  cloud->setActive(true);
  Random& rnd = host_.world()->random();
  Node* dest = childOf(cloudsParent, static_cast<size_t>(rnd.range(kCloudDestFirst, kCloudDestEnd)));
  // The time is drawn without regard to the distance, so the cloud's speed differs from trip to
  // trip.
  float seconds = static_cast<float>(rnd.range(kFirstCloudTripMin, kFirstCloudTripEnd));
  // The completion closes the loop of waiting and drifting. One full turn takes from 5 + 20 = 25 s
  // to 9 + 34 = 43 s.
  if (dest)
    tween::moveTo(cloud, {{"position", dest->position()},
                          {"time", seconds},
                          {"easetype", "linear"},
                          {"oncomplete", "FirstCloudRepeatAnimation"},
                          {"oncompletetarget", host_.node()}});
}

// The same loop as the first cloud's, on children 1 and 5 with its own ranges: a turn takes 25 to
// 34 s, so the two clouds drift independently.
void CastleGrounds::SecondCloudRepeatAnimation() {
  Node* cloud = childOf(cloudsParent, 1);
  Node* start = childOf(cloudsParent, 5);
  if (!cloud) return;
  cloud->setActive(false);
  if (start) cloud->setPosition(start->position());
  host_.invoke("SecondCloud",
               static_cast<float>(host_.world()->random().range(kSecondCloudWaitMin, kSecondCloudWaitEnd)));
}

void CastleGrounds::SecondCloud() {
  Node* cloud = childOf(cloudsParent, 1);
  if (!cloud) return;
  cloud->setActive(true);
  Random& rnd = host_.world()->random();
  // Drawn separately from the first cloud's, so both may head for the same destination.
  Node* dest = childOf(cloudsParent, static_cast<size_t>(rnd.range(kCloudDestFirst, kCloudDestEnd)));
  float seconds = static_cast<float>(rnd.range(kSecondCloudTripMin, kSecondCloudTripEnd));
  if (dest)
    tween::moveTo(cloud, {{"position", dest->position()},
                          {"time", seconds},
                          {"easetype", "linear"},
                          {"oncomplete", "SecondCloudRepeatAnimation"},
                          {"oncompletetarget", host_.node()}});
}

}  // namespace gh::game
