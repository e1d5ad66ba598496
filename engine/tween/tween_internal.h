// Inside the tween system: the record of one tween, shared by the request parser and the
// frame loop. Not part of the engine's public API.
//
// The record is kept small and flat because the frame loop walks all of them every frame;
// everything a tween needs only at its start, its end or for calls by name lives in a separate
// Extra, which most tweens (pulses, slides) do not have.
#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/handle.h"
#include "engine/core/value.h"
#include "engine/tween/easing.h"
#include "engine/tween/tween_system.h"

namespace gh {

enum class LoopType : uint8_t { None, Loop, PingPong };

/// Kinds of value a value tween carries (also its number of components).
enum class ValueType : uint8_t { None = 0, Float = 1, Vec2 = 2, Vec3 = 3, Color = 4 };

struct TweenSystem::Extra {
  float speed = 0;           // > 0: the duration follows from the distance, at start
  NodeRef targetNode;        // "position"/"scale"/"rotation" given as a node, read at start
  uint8_t explicitAxes = 0;  // axes given by "x"/"y"/"z" beside such a node: they win
  std::string onStart, onUpdate, onComplete;
  NodeRef onStartTarget, onUpdateTarget, onCompleteTarget;
  Value onStartParams, onUpdateParams, onCompleteParams;
};

struct TweenSystem::Record {
  enum Flag : uint8_t {
    kStarted = 1,
    kPaused = 2,
    kDead = 4,
    kLocal = 8,      // position/rotation in the parent's space
    kUnscaled = 16,  // advances by real time
    kBackward = 32,  // a ping-pong tween on its way back
  };

  NodeRef node;
  double elapsed = 0;  // seconds into the current leg; before the start, minus the delay left
  float duration = 1;
  float rate = 1;  // 1 / duration, set at start
  // Before the start, `to` holds the request's target ("to" requests) or amount ("by"
  // requests); from the start on, both ends in the space the tween writes (for rotation: the
  // local angles).
  float from[4] = {0, 0, 0, 0};
  float to[4] = {0, 0, 0, 0};
  uint32_t born = 0;  // frame in which it was requested
  TweenOp op = TweenOp::MoveTo;
  TweenKind kind = TweenKind::Position;
  EaseKind ease = EaseKind::Linear;
  LoopType loop = LoopType::None;
  uint8_t axes = 0;  // bit 0 x, bit 1 y, bit 2 z; value tweens: unused
  ValueType valueType = ValueType::None;
  uint8_t flags = 0;
  std::unique_ptr<Extra> extra;  // kept until the record is swept, so calls never see it freed

  bool has(Flag f) const { return (flags & f) != 0; }
};

}  // namespace gh
