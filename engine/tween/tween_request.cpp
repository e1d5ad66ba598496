// Tween requests: reading a request's named parameters into a tween record (once, when the
// tween is made, so the frame loop never looks at text), and the request functions of tween.h.
#include <string>

#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/text.h"
#include "engine/core/world.h"
#include "engine/tween/tween_internal.h"

namespace gh {
namespace {

// Turns a tween request into one Record: each parameter name is matched to a Key, its value is
// checked and converted, and the finished record joins the list that the frame loop walks. The
// request functions find the node's world and pass through request() to TweenSystem::add, while
// stop, pause, resume and count go through systemOf. Parameters may come in any order, because
// rules that involve several of them are settled after the loop in add. A parameter that can't be
// used is logged and skipped; the request itself is dropped only when nothing usable is left to
// animate.
enum class Key {
  Position, Scale, Rotation, X, Y, Z, Amount, From, To, Time, Speed, Delay, EaseType, LoopType,
  IsLocal, IgnoreTimeScale,
  OnStart, OnStartTarget, OnStartParams,
  OnUpdate, OnUpdateTarget, OnUpdateParams,
  OnComplete, OnCompleteTarget, OnCompleteParams,
  Unknown
};

// Indexed by Key, so both lists must stay in the same order. The assertion below catches a missing
// or extra name, but not two names that are swapped.
constexpr const char* kKeyNames[] = {
    "position", "scale", "rotation", "x", "y", "z", "amount", "from", "to", "time", "speed", "delay",
    "easetype", "looptype", "islocal", "ignoretimescale",
    "onstart", "onstarttarget", "onstartparams",
    "onupdate", "onupdatetarget", "onupdateparams",
    "oncomplete", "oncompletetarget", "oncompleteparams",
};
static_assert(sizeof(kKeyNames) / sizeof(kKeyNames[0]) == static_cast<size_t>(Key::Unknown));

// The position of the matching name is the key itself: "TIME" matches entry 9, which is Key::Time.
// The scan is linear, which is acceptable because it runs only while a request is being read.
Key keyOf(std::string_view name) {
  for (size_t i = 0; i < static_cast<size_t>(Key::Unknown); ++i)
    if (equalsIgnoreCase(name, kKeyNames[i])) return static_cast<Key>(i);
  return Key::Unknown;
}

const char* opName(TweenOp op) {
  switch (op) {
    case TweenOp::MoveTo: return "moveTo";
    case TweenOp::MoveBy: return "moveBy";
    case TweenOp::ScaleTo: return "scaleTo";
    case TweenOp::ScaleBy: return "scaleBy";
    case TweenOp::RotateTo: return "rotateTo";
    case TweenOp::RotateBy: return "rotateBy";
    case TweenOp::ValueTo: return "valueTo";
  }
  return "?";
}

TweenKind kindOf(TweenOp op) {
  switch (op) {
    case TweenOp::MoveTo: case TweenOp::MoveBy: return TweenKind::Position;
    case TweenOp::ScaleTo: case TweenOp::ScaleBy: return TweenKind::Scale;
    case TweenOp::RotateTo: case TweenOp::RotateBy: return TweenKind::Rotation;
    case TweenOp::ValueTo: return TweenKind::Value;
  }
  return TweenKind::Value;
}

bool isBy(TweenOp op) { return op == TweenOp::MoveBy || op == TweenOp::ScaleBy || op == TweenOp::RotateBy; }

// Not for TweenKind::Value, which would fall through to Key::Rotation; add handles that kind
// before calling.
Key targetKeyOf(TweenKind k) {
  return k == TweenKind::Position ? Key::Position : (k == TweenKind::Scale ? Key::Scale : Key::Rotation);
}

// The logOnce key holds both the operation and the text, so a request repeated every frame logs a
// given problem once, while the same problem in moveTo and scaleTo is logged for each.
void warn(TweenOp op, const std::string& what) {
  logOnce("tween:" + std::string(opName(op)) + ":" + what, LogLevel::Warning,
          "tween " + std::string(opName(op)) + ": " + what);
}

// Reads a number, a 2D or 3D vector or a colour into up to four floats.
ValueType readValue(const Value& v, float out[4]) {
  // Only the components the type has are written, so callers pass zeroed arrays and a 2D vector
  // ends up with z = 0.
  if (auto* f = std::get_if<float>(&v)) { out[0] = *f; return ValueType::Float; }
  if (auto* i = std::get_if<int>(&v)) { out[0] = static_cast<float>(*i); return ValueType::Float; }
  if (auto* p = std::get_if<Vec2>(&v)) { out[0] = p->x; out[1] = p->y; return ValueType::Vec2; }
  if (auto* p = std::get_if<Vec3>(&v)) { out[0] = p->x; out[1] = p->y; out[2] = p->z; return ValueType::Vec3; }
  if (auto* c = std::get_if<Color>(&v)) {
    out[0] = c->r, out[1] = c->g, out[2] = c->b, out[3] = c->a;
    return ValueType::Color;
  }
  return ValueType::None;
}

// On false the problem has already been logged, and the callers leave the record's setting as it
// was.
bool readFloat(TweenOp op, std::string_view name, const Value& v, float& out) {
  if (convertValue(v, out)) return true;
  warn(op, "parameter \"" + std::string(name) + "\" needs a number, not " + describeValue(v));
  return false;
}

bool readBool(TweenOp op, std::string_view name, const Value& v, bool& out) {
  if (convertValue(v, out)) return true;
  warn(op, "parameter \"" + std::string(name) + "\" needs true or false, not " + describeValue(v));
  return false;
}

bool readText(TweenOp op, std::string_view name, const Value& v, std::string& out) {
  if (convertValue(v, out)) return true;
  warn(op, "parameter \"" + std::string(name) + "\" needs a text, not " + describeValue(v));
  return false;
}

NodeRef readTarget(TweenOp op, std::string_view name, const Value& v) {
  NodeRef r;
  if (!convertValue(v, r)) warn(op, "parameter \"" + std::string(name) + "\" needs a node, not " + describeValue(v));
  return r;
}

}  // namespace

// The record is built locally and appended last, so a dropped request leaves tweens_ untouched.
// Returns true only when a tween was added.
bool TweenSystem::add(TweenOp op, Node* node, const TweenParams& params) {
  if (!node) return false;
  Record r;
  r.node = NodeRef(node);
  // step compares this with the current frame and advances the tween by 0 in the frame of its
  // request.
  r.born = static_cast<uint32_t>(world_.time().frameCount);
  r.op = op;
  r.kind = kindOf(op);
  std::unique_ptr<Extra> x;
  // Creates the Extra on first use, so plain tweens go without one. The three call targets default
  // to the tweened node here, before any target parameter is stored, so an explicit target wins
  // wherever it stands in the list. r.node must already be set.
  auto extra = [&]() -> Extra& {
    if (!x) {
      x = std::make_unique<Extra>();
      x->onStartTarget = x->onUpdateTarget = x->onCompleteTarget = r.node;
    }
    return *x;
  };

  const bool by = isBy(op);
  // A value tween has no target key; Key::Unknown makes the comparison below reject "position",
  // "scale" and "rotation" alike.
  const Key targetKey = r.kind == TweenKind::Value ? Key::Unknown : targetKeyOf(r.kind);
  float fromValue[4] = {0, 0, 0, 0};
  ValueType fromType = ValueType::None, toType = ValueType::None;
  // Single axes are collected apart from r.to, so that a vector later in the list can't overwrite
  // them.
  uint8_t axisGiven = 0;  // "x"/"y"/"z"
  float axisValue[3] = {0, 0, 0};

  for (const TweenParam& p : params) {
    Key k = keyOf(p.name);
    const Value& v = p.value;
    bool nodeOp = r.kind != TweenKind::Value;
    switch (k) {
      case Key::Position:
      case Key::Scale:
      case Key::Rotation: {
        if (k != targetKey || by) {
          warn(op, "parameter \"" + std::string(p.name) + "\" has no meaning here; ignored");
          break;
        }
        if (std::holds_alternative<NodeRef>(v)) {
          // Only the reference is kept; begin reads the node's value when the tween starts, after
          // any delay.
          extra().targetNode = std::get<NodeRef>(v);
          r.axes = 7;
        } else if (auto* v2 = std::get_if<Vec2>(&v)) {
          r.to[0] = v2->x, r.to[1] = v2->y;
          // A 2D vector sets bits 0 and 1 (1 + 2 = 3), leaving z undriven unless something else
          // claims it.
          r.axes |= 3;
        } else if (auto* v3 = std::get_if<Vec3>(&v)) {
          r.to[0] = v3->x, r.to[1] = v3->y, r.to[2] = v3->z;
          r.axes = 7;
        } else if (float f; k == Key::Scale && convertValue(v, f)) {
          r.to[0] = r.to[1] = r.to[2] = f;
          r.axes = 7;
        } else {
          warn(op, "parameter \"" + std::string(p.name) + "\" needs a vector or a node, not " + describeValue(v));
        }
        break;
      }
      case Key::X:
      case Key::Y:
      case Key::Z: {
        if (!nodeOp) {
          warn(op, "parameter \"" + std::string(p.name) + "\" has no meaning here; ignored");
          break;
        }
        // Relies on X, Y and Z being neighbours in Key: "y" gives a = 1 and sets bit 2 in
        // axisGiven.
        int a = static_cast<int>(k) - static_cast<int>(Key::X);
        if (readFloat(op, p.name, v, axisValue[a])) axisGiven |= static_cast<uint8_t>(1 << a);
        break;
      }
      case Key::Amount: {
        if (!by) {
          warn(op, "parameter \"amount\" belongs to the \"by\" requests; ignored");
          break;
        }
        float a[4] = {0, 0, 0, 0};
        ValueType t = readValue(v, a);
        if (t == ValueType::Vec2 || t == ValueType::Vec3) {
          // For "by" requests r.to holds the change until begin replaces it with current value
          // plus change.
          for (int i = 0; i < 3; ++i) r.to[i] = a[i];
          r.axes |= t == ValueType::Vec2 ? 3 : 7;
        } else if (t == ValueType::Float && r.kind == TweenKind::Scale) {
          // One number counts for all three axes and is added: 0.5 takes a scale of (1, 2, 1) to
          // (1.5, 2.5, 1.5).
          r.to[0] = r.to[1] = r.to[2] = a[0];
          r.axes = 7;
        } else {
          warn(op, "parameter \"amount\" needs a vector, not " + describeValue(v));
        }
        break;
      }
      case Key::From:
      case Key::To: {
        if (nodeOp) {
          warn(op, "parameter \"" + std::string(p.name) + "\" belongs to valueTo; ignored");
          break;
        }
        // "to" is read straight into the record, while "from" waits in fromValue until both types
        // are known to fit. An unreadable value sets its type to None, which drops the request
        // after the loop.
        ValueType t = readValue(v, k == Key::From ? fromValue : r.to);
        if (t == ValueType::None)
          warn(op, "parameter \"" + std::string(p.name) + "\" needs a number, vector or colour, not " +
                       describeValue(v));
        (k == Key::From ? fromType : toType) = t;
        break;
      }
      case Key::Time: {
        float t = 1;
        // Zero and negative times become 0, and such a tween reaches its end value in the frame it
        // starts.
        if (readFloat(op, p.name, v, t)) r.duration = t > 0 ? t : 0;
        break;
      }
      case Key::Speed: {
        float s = 0;
        if (readFloat(op, p.name, v, s)) {
          // begin divides the distance by this and overwrites the duration: 10 units at speed 4
          // take 2.5 seconds, whatever "time" says.
          if (s > 0) extra().speed = s;
          else warn(op, "\"speed\" must be above 0; the time is used");
        }
        break;
      }
      case Key::Delay: {
        float d = 0;
        // The delay is stored as negative elapsed time. With 0.5 and frames of 0.2 s it runs -0.5,
        // -0.3, -0.1, 0.1; the tween then starts, and the 0.1 left over counts towards its first
        // leg.
        if (readFloat(op, p.name, v, d)) r.elapsed = d > 0 ? -static_cast<double>(d) : 0.0;
        break;
      }
      case Key::EaseType: {
        std::string name;
        if (readText(op, p.name, v, name)) r.ease = easeByName(name);
        break;
      }
      case Key::LoopType: {
        std::string name;
        if (!readText(op, p.name, v, name)) break;
        if (equalsIgnoreCase(name, "none")) r.loop = LoopType::None;
        else if (equalsIgnoreCase(name, "loop")) r.loop = LoopType::Loop;
        else if (equalsIgnoreCase(name, "pingPong")) r.loop = LoopType::PingPong;
        else warn(op, "unknown loop type \"" + name + "\"; none is used");
        break;
      }
      case Key::IsLocal: {
        bool b = false;
        // False clears the bit rather than doing nothing, so the last of several "islocal" entries
        // decides.
        if (readBool(op, p.name, v, b)) r.flags = b ? (r.flags | Record::kLocal) : (r.flags & ~Record::kLocal);
        break;
      }
      case Key::IgnoreTimeScale: {
        bool b = false;
        if (readBool(op, p.name, v, b)) r.flags = b ? (r.flags | Record::kUnscaled) : (r.flags & ~Record::kUnscaled);
        break;
      }
      case Key::OnStart: readText(op, p.name, v, extra().onStart); break;
      case Key::OnUpdate: readText(op, p.name, v, extra().onUpdate); break;
      case Key::OnComplete: readText(op, p.name, v, extra().onComplete); break;
      case Key::OnStartTarget: extra().onStartTarget = readTarget(op, p.name, v); break;
      case Key::OnUpdateTarget: extra().onUpdateTarget = readTarget(op, p.name, v); break;
      case Key::OnCompleteTarget: extra().onCompleteTarget = readTarget(op, p.name, v); break;
      case Key::OnStartParams: extra().onStartParams = v; break;
      case Key::OnUpdateParams: extra().onUpdateParams = v; break;
      case Key::OnCompleteParams: extra().onCompleteParams = v; break;
      case Key::Unknown:
        warn(op, "unknown parameter \"" + std::string(p.name) + "\"; ignored");
        break;
    }
  }

  if (r.kind == TweenKind::Value) {
    if (fromType == ValueType::None || toType == ValueType::None) {
      warn(op, "needs both \"from\" and \"to\"; dropped");
      return false;
    }
    // A 2D and a 3D vector go together as 3D; a number goes only with a number.
    auto isVec = [](ValueType t) { return t == ValueType::Vec2 || t == ValueType::Vec3; };
    if (fromType != toType && !(isVec(fromType) && isVec(toType))) {
      warn(op, "\"from\" and \"to\" are of different kinds; dropped");
      return false;
    }
    // Mixed 2D and 3D ends work because unread components stay 0: from (1, 2) to (3, 4, 5) runs as
    // (1, 2, 0) to (3, 4, 5).
    r.valueType = fromType == toType ? fromType : ValueType::Vec3;
    for (int i = 0; i < 4; ++i) r.from[i] = fromValue[i];
  } else {
    // Single axes: beside a vector they override it; beside a node they win over its value.
    for (int a = 0; a < 3; ++a)
      if (axisGiven & (1 << a)) r.to[a] = axisValue[a];
    // Tells begin which axes not to read from the target node. With a node and "y", the mask is 2:
    // x and z come from the node, y from the request.
    if (x && !x->targetNode.isNull()) x->explicitAxes = axisGiven;
    // Axes add up: a 2D position (3) with "z" (4) drives all three (7).
    r.axes |= axisGiven;
    if (r.axes == 0) {
      warn(op, by ? "needs \"amount\" or an axis (\"x\", \"y\", \"z\"); dropped"
                  : "needs a target (\"position\", \"scale\", \"rotation\" or an axis); dropped");
      return false;
    }
  }
  // progress divides by the duration to count a loop's turns, so a looping tween must not have a
  // duration of 0. With a speed the duration isn't known yet, and begin repeats this check once it
  // is.
  if (r.loop != LoopType::None && r.duration <= 0 && !(x && x->speed > 0)) {
    warn(op, "a looping tween needs a time above 0; it plays once");
    r.loop = LoopType::None;
  }
  // Moves x away, so every check that reads it has to come before this line.
  r.extra = std::move(x);
  // May reallocate tweens_, which invalidates references to records. This can happen in the middle
  // of a step, when a method called by a tween requests another; step fixed its count beforehand,
  // so the new record waits for the next frame.
  tweens_.push_back(std::move(r));
  return true;
}

namespace tween {
namespace {
void request(TweenOp op, Node* node, const TweenParams& params) {
  if (!node || !node->world()) return;
  node->world()->service<TweenSystem>().add(op, node, params);
}
// Null when the node is null, has no world, or its world has no tween system to be found; the
// functions below then do nothing, and count gives 0.
TweenSystem* systemOf(const Node* node) {
  return node && node->world() ? node->world()->findService<TweenSystem>() : nullptr;
}
}  // namespace

void moveTo(Node* node, const TweenParams& params) { request(TweenOp::MoveTo, node, params); }
void moveBy(Node* node, const TweenParams& params) { request(TweenOp::MoveBy, node, params); }
void scaleTo(Node* node, const TweenParams& params) { request(TweenOp::ScaleTo, node, params); }
void scaleBy(Node* node, const TweenParams& params) { request(TweenOp::ScaleBy, node, params); }
void rotateTo(Node* node, const TweenParams& params) { request(TweenOp::RotateTo, node, params); }
void rotateBy(Node* node, const TweenParams& params) { request(TweenOp::RotateBy, node, params); }
void valueTo(Node* node, const TweenParams& params) { request(TweenOp::ValueTo, node, params); }

// Records are only marked dead here and are erased later by compact, so a method called by a tween
// may stop its own node.
void stop(Node* node) {
  if (auto* s = systemOf(node)) s->stop(node);
}
void stop(Node* node, TweenKind kind) {
  if (auto* s = systemOf(node)) s->stop(node, kind);
}
void pause(Node* node) {
  if (auto* s = systemOf(node)) s->pause(node);
}
void resume(Node* node) {
  if (auto* s = systemOf(node)) s->resume(node);
}
size_t count(const Node* node) {
  auto* s = systemOf(node);
  return s ? s->count(node) : 0;
}

}  // namespace tween
}  // namespace gh
