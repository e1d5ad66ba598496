// CastleGrounds: the life around the castle — a parrot that pops out of its nest and talks,
// two clouds drifting across the sky, and a butterfly flying round a closed path.
//
// The room selection map shows it, and so does the castle exterior. Both controllers take it
// in as a second base (it is not a component; the controller is the behaviour that owns its
// scheduled calls, routines and tween completions) and add its fields and by-name methods to
// their own reflection table with describeCastleGrounds. So the parrot, the clouds and the
// butterfly are written once, with one set of times, angles and random ranges, and scenes,
// tweens and schedules reach them under the controller's class:
//
//   class Castle : public RoomController, public CastleGrounds {
//     GH_CLASS(Castle, RoomController)
//    public:
//     Castle() : RoomController(kCastleTable), CastleGrounds(*this) {}
//     static void describe(Reflect<Castle>& r) { ...; describeCastleGrounds(r); }
//   };
//
// The controller starts it in its own start order: takeParrotFromNest(), startParrot(),
// FirstCloudRepeatAnimation(), SecondCloudRepeatAnimation(), startButterfly(). The audio
// source on the controller's node is the parrot's voice; it is silent while "Sound" is 1.
//
// Scene layout:
//   parrotNest    [0] the parrot's "out" position, [1] the parrot (its [0] and [1] the beak
//                  halves), [3] the parrot's foot, shown while the parrot is out.
//   cloudsParent  [0] and [1] the clouds, [2] and [3] their two possible destinations,
//                  [4] the first cloud's start, [5] the second cloud's start.
//   butterflyPath its children are the points of the closed path, in order: each gives the
//                  position to fly to and the heading to fly with.
#pragma once
#include <type_traits>
#include <utility>

#include "engine/core/component.h"
#include "engine/core/reflect.h"

namespace gh::game {

class CastleGrounds {
 public:
  explicit CastleGrounds(Behaviour& host) : host_(host) {}
  CastleGrounds(const CastleGrounds&) = delete;
  CastleGrounds& operator=(const CastleGrounds&) = delete;

  NodeRef parrotNest;
  NodeRef cloudsParent;
  Vec3 parrotOriginalPos;
  Vec3 parrotDestPos;
  NodeRef parrot;
  NodeRef parrotFoot;
  bool canParrotSpeak = false;
  NodeRef butterfly;
  NodeRef butterflyPath;
  int butterflyDestPoint = 0;

  // --- the parrot ---
  /// The parrot comes out of its nest (repeated every 10 s).
  void ParrotSqueeze();
  /// Out: the foot shows and the parrot starts talking; back in after 5 to 7 s.
  void ParrotSqueezeDone();
  /// One opening and closing of the beak after `wait` seconds, with the parrot's voice; the
  /// next one follows while the parrot is out.
  Routine ParrotSpeaking(float wait);
  void ParrotSqueezeOut();

  // --- the butterfly and the clouds ---
  void ButterflyMovement();
  void FirstCloud();
  void SecondCloud();
  void FirstCloudRepeatAnimation();
  void SecondCloudRepeatAnimation();

  // --- starting it, in the controller's own start ---
  /// Takes the parrot's nodes and its two positions from the nest.
  void takeParrotFromNest();
  /// Schedules the repeating ParrotSqueeze: first after 3 s, then every 10 s.
  void startParrot();
  /// The butterfly sets off after 2, 3 or 4 s.
  void startButterfly();

  static constexpr float kParrotFirstSqueeze = 3;   ///< seconds after the scene starts
  static constexpr float kParrotSqueezeEvery = 10;  ///< seconds
  static constexpr float kParrotMoveSeconds = 0.25f;
  static constexpr float kBeakOpenDegrees = 15;
  static constexpr float kBeakSeconds = 0.2f;
  static constexpr float kBeakOpenHold = 0.3f;
  static constexpr float kButterflySpeed = 1;  ///< world units per second

 private:
  void parrotVoice();
  Behaviour& host_;
  RoutineHandle speaking_;
};

/// Adds CastleGrounds's fields and by-name methods to a controller's reflection table.
template <class T>
void describeCastleGrounds(Reflect<T>& r) {
  using G = CastleGrounds;
  auto field = [&r](const char* name, auto G::*member) {
    using F = std::remove_reference_t<decltype(std::declval<G&>().*member)>;
    r.field(name, static_cast<F T::*>(member));
  };
  field("parrotNest", &G::parrotNest);
  field("cloudsParent", &G::cloudsParent);
  field("parrotOriginalPos", &G::parrotOriginalPos);
  field("parrotDestPos", &G::parrotDestPos);
  field("parrot", &G::parrot);
  field("parrotFoot", &G::parrotFoot);
  field("canParrotSpeak", &G::canParrotSpeak);
  field("butterfly", &G::butterfly);
  field("butterflyPath", &G::butterflyPath);
  field("butterflyDestPoint", &G::butterflyDestPoint);
  r.method("ParrotSqueeze", static_cast<void (T::*)()>(&G::ParrotSqueeze));
  r.method("ParrotSqueezeDone", static_cast<void (T::*)()>(&G::ParrotSqueezeDone));
  r.method("ParrotSpeaking", static_cast<Routine (T::*)(float)>(&G::ParrotSpeaking));
  r.method("ParrotSqueezeOut", static_cast<void (T::*)()>(&G::ParrotSqueezeOut));
  r.method("ButterflyMovement", static_cast<void (T::*)()>(&G::ButterflyMovement));
  r.method("FirstCloud", static_cast<void (T::*)()>(&G::FirstCloud));
  r.method("SecondCloud", static_cast<void (T::*)()>(&G::SecondCloud));
  r.method("FirstCloudRepeatAnimation", static_cast<void (T::*)()>(&G::FirstCloudRepeatAnimation));
  r.method("SecondCloudRepeatAnimation", static_cast<void (T::*)()>(&G::SecondCloudRepeatAnimation));
}

}  // namespace gh::game
