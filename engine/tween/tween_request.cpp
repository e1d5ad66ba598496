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

// Turns the named parameters of one tween request into a flat record for the frame loop. A request
// function of the tween namespace finds the node's world and its tween system, and add() feeds
// each parameter to a Request in the order given. Each one is matched by name, converted, and
// written to the record, to the lazily made Extra, or to holding fields whose meaning depends on
// the rest of the request. finish() must come last: it combines those fields, refuses a request
// that cannot play and hands the record over. Bad parameters cause a warning, while the others
// still count.
enum class Key {
  Position, Scale, Rotation, X, Y, Z, Amount, From, To, Time, Speed, Delay, EaseType, LoopType,
  IsLocal, IgnoreTimeScale,
  OnStart, OnStartTarget, OnStartParams,
  OnUpdate, OnUpdateTarget, OnUpdateParams,
  OnComplete, OnCompleteTarget, OnCompleteParams,
  Unknown
};

// Indexed by Key, so the order here must follow the enum. The assertion below compares only the
// counts and would not notice two swapped names.
constexpr const char* kKeyNames[] = {
    "position", "scale", "rotation", "x", "y", "z", "amount", "from", "to", "time", "speed", "delay",
    "easetype", "looptype", "islocal", "ignoretimescale",
    "onstart", "onstarttarget", "onstartparams",
    "onupdate", "onupdatetarget", "onupdateparams",
    "oncomplete", "oncompletetarget", "oncompleteparams",
};
static_assert(sizeof(kKeyNames) / sizeof(kKeyNames[0]) == static_cast<size_t>(Key::Unknown));

// A linear search that ignores case, so "OnComplete" and "oncomplete" give the same key. The index
// of the matching name is cast straight to Key, and Unknown doubles as the number of names.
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

// Groups the seven requests into the four kinds of property. The final return is reached only by a
// value outside the enum.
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

// Meant for node tweens only: Value would fall through to Rotation, which is why the Request
// constructor tests for it first.
Key targetKeyOf(TweenKind k) {
  return k == TweenKind::Position ? Key::Position : (k == TweenKind::Scale ? Key::Scale : Key::Rotation);
}

// The log key holds both the request name and the full text, so a tween made again and again with
// the same mistake warns once, while the same mistake in another request function has a key of its
// own.
void warn(TweenOp op, const std::string& what) {
  logOnce("tween:" + std::string(opName(op)) + ":" + what, LogLevel::Warning,
          "tween " + std::string(opName(op)) + ": " + what);
}

// Reads a number, a 2D or 3D vector or a colour into up to four floats.
ValueType readValue(const Value& v, float out[4]) {
  // get_if matches the exact type held, so nothing is converted from text here; whole numbers have
  // their own line because an int is not a float to the variant. Only the components the value has
  // are written, so callers pass arrays that start at zero: a Vec2 leaves out[2] and out[3] as
  // they were.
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

// The readers here share one pattern: try convertValue, and on failure warn with the parameter's
// name and what was given. False tells the caller to leave the record's setting alone.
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

// One request read parameter by parameter into a record. Anything it cannot use is warned
// about (once per kind of fault) and left out; finish() then checks the request as a whole.
class TweenSystem::Request {
 public:
  // Kind and target key are fixed before any parameter is read, because target(), axis(), amount()
  // and fromOrTo() use them to decide what applies. A value tween gets Unknown as its target key,
  // which no position, scale or rotation parameter can equal.
  Request(TweenOp op, Node* node, uint32_t born) : op_(op), by_(isBy(op)) {
    r_.node = NodeRef(node);
    r_.born = born;
    r_.op = op;
    r_.kind = kindOf(op);
    targetKey_ = r_.kind == TweenKind::Value ? Key::Unknown : targetKeyOf(r_.kind);
  }

  void read(const TweenParam& p) {
    Key k = keyOf(p.name);
    switch (k) {
      case Key::Position: case Key::Scale: case Key::Rotation: target(k, p); break;
      case Key::X: case Key::Y: case Key::Z: axis(k, p); break;
      case Key::Amount: amount(p.value); break;
      case Key::From: case Key::To: fromOrTo(k, p); break;
      case Key::Time: case Key::Speed: case Key::Delay: timing(k, p); break;
      case Key::EaseType: {
        std::string name;
        // A value that is not text leaves the ease as it was; an unknown name is logged by
        // easeByName() and gives Linear.
        if (readText(op_, p.name, p.value, name)) r_.ease = easeByName(name);
        break;
      }
      case Key::LoopType: loopType(p); break;
      case Key::IsLocal: flag(Record::kLocal, p); break;
      case Key::IgnoreTimeScale: flag(Record::kUnscaled, p); break;
      case Key::Unknown: warn(op_, "unknown parameter \"" + std::string(p.name) + "\"; ignored"); break;
      // The nine onstart, onupdate and oncomplete keys arrive here. A new Key without a case of
      // its own would land here too and be dropped by callback() without a warning.
      default: callback(k, p); break;
    }
  }

  /// The request checked as a whole, into `out`; false (with a warning) when it cannot play.
  bool finish(Record& out) {
    // Call this once, after the last parameter: it moves the record and the Extra out of the
    // request.
    if (!(r_.kind == TweenKind::Value ? finishValue() : finishNodeTween())) return false;
    // With no duration, a loop would have no length to repeat. A speed above 0 is exempt because
    // the duration is then worked out from the distance at the start: time 0 with speed 2 keeps
    // its loop, time 0 alone loses it.
    if (r_.loop != LoopType::None && r_.duration <= 0 && !(x_ && x_->speed > 0)) {
      warn(op_, "a looping tween needs a time above 0; it plays once");
      r_.loop = LoopType::None;
    }
    // Moved only now, since the checks above still read x_. It stays null for a request that
    // needed none of its fields.
    r_.extra = std::move(x_);
    out = std::move(r_);
    return true;
  }

 private:
  // The three call targets default to the tweened node when the Extra is made, before any target
  // parameter is stored, so "oncompletetarget" replaces the default wherever it stands in the
  // list.
  Extra& extra() {
    if (!x_) {
      x_ = std::make_unique<Extra>();
      x_->onStartTarget = x_->onUpdateTarget = x_->onCompleteTarget = r_.node;
    }
    return *x_;
  }
  bool nodeTween() const { return r_.kind != TweenKind::Value; }
  void ignored(std::string_view name) { warn(op_, "parameter \"" + std::string(name) + "\" has no meaning here; ignored"); }

  // "position", "scale", "rotation": a vector, a node (its value, read at the start) or, for
  // scale, one number for every axis.
  void target(Key k, const TweenParam& p) {
    const Value& v = p.value;
    // A "by" request takes its change from "amount" or single axes, and a "to" request only the
    // vector of its own kind, so "scale" given to moveTo is ignored.
    if (k != targetKey_ || by_) return ignored(p.name);
    if (std::holds_alternative<NodeRef>(v)) {
      extra().targetNode = std::get<NodeRef>(v);
      // All three axes are claimed now, though the numbers in `to` are not known until the node is
      // read at the start.
      r_.axes = 7;
    } else if (auto* v2 = std::get_if<Vec2>(&v)) {
      r_.to[0] = v2->x, r_.to[1] = v2->y;
      // Only x and y are marked, so z stays free unless another parameter claims it.
      r_.axes |= 3;
    } else if (auto* v3 = std::get_if<Vec3>(&v)) {
      r_.to[0] = v3->x, r_.to[1] = v3->y, r_.to[2] = v3->z;
      r_.axes = 7;
    } else if (float f; k == Key::Scale && convertValue(v, f)) {
      r_.to[0] = r_.to[1] = r_.to[2] = f;
      r_.axes = 7;
    } else {
      warn(op_, "parameter \"" + std::string(p.name) + "\" needs a vector or a node, not " + describeValue(v));
    }
  }

  void axis(Key k, const TweenParam& p) {
    if (!nodeTween()) return ignored(p.name);
    // Relies on X, Y and Z being consecutive in Key: Z gives index 2 and bit 4. The number is kept
    // apart from r_.to so that {"x", 5} wins over a vector whether it comes before or after it.
    int a = static_cast<int>(k) - static_cast<int>(Key::X);
    if (readFloat(op_, p.name, p.value, axisValue_[a])) axisGiven_ |= static_cast<uint8_t>(1 << a);
  }

  void amount(const Value& v) {
    if (!by_) return warn(op_, "parameter \"amount\" belongs to the \"by\" requests; ignored");
    float a[4] = {0, 0, 0, 0};
    ValueType t = readValue(v, a);
    if (t == ValueType::Vec2 || t == ValueType::Vec3) {
      // For a Vec2 the third component copied is the 0 that `a` started with, and the mask 3
      // leaves z undriven.
      for (int i = 0; i < 3; ++i) r_.to[i] = a[i];
      r_.axes |= t == ValueType::Vec2 ? 3 : 7;
    } else if (t == ValueType::Float && r_.kind == TweenKind::Scale) {
      r_.to[0] = r_.to[1] = r_.to[2] = a[0];
      r_.axes = 7;
    } else {
      warn(op_, "parameter \"amount\" needs a vector, not " + describeValue(v));
    }
  }

  void fromOrTo(Key k, const TweenParam& p) {
    if (nodeTween()) return warn(op_, "parameter \"" + std::string(p.name) + "\" belongs to valueTo; ignored");
    // "to" goes straight into the record, while "from" waits in fromValue_ until finishValue() has
    // checked that the two types fit.
    ValueType t = readValue(p.value, k == Key::From ? fromValue_ : r_.to);
    if (t == ValueType::None)
      warn(op_, "parameter \"" + std::string(p.name) + "\" needs a number, vector or colour, not " + describeValue(p.value));
    (k == Key::From ? fromType_ : toType_) = t;
  }

  // "time" and "delay" below 0 count as 0; "speed" must be above 0 (the time is used otherwise).
  void timing(Key k, const TweenParam& p) {
    float f = 0;
    if (!readFloat(op_, p.name, p.value, f)) return;
    // A delay is stored as negative elapsed time, so 0.5 seconds becomes -0.5 and the clock
    // reaches 0 when the tween is due to start.
    if (k == Key::Time) r_.duration = f > 0 ? f : 0;
    else if (k == Key::Delay) r_.elapsed = f > 0 ? -static_cast<double>(f) : 0.0;
    else if (f > 0) extra().speed = f;
    else warn(op_, "\"speed\" must be above 0; the time is used");
  }

  void loopType(const TweenParam& p) {
    std::string name;
    if (!readText(op_, p.name, p.value, name)) return;
    if (equalsIgnoreCase(name, "none")) r_.loop = LoopType::None;
    else if (equalsIgnoreCase(name, "loop")) r_.loop = LoopType::Loop;
    else if (equalsIgnoreCase(name, "pingPong")) r_.loop = LoopType::PingPong;
    else warn(op_, "unknown loop type \"" + name + "\"; none is used");
  }

  void flag(Record::Flag f, const TweenParam& p) {
    bool b = false;
    // Sets or clears just this bit, so the other flags survive, and a later false undoes an
    // earlier true.
    if (readBool(op_, p.name, p.value, b)) r_.flags = b ? (r_.flags | f) : (r_.flags & ~f);
  }

  // The calls by name at the start, on each update and at the end: method, target, argument.
  void callback(Key k, const TweenParam& p) {
    Extra& e = extra();
    const Value& v = p.value;
    switch (k) {
      case Key::OnStart: readText(op_, p.name, v, e.onStart); break;
      case Key::OnUpdate: readText(op_, p.name, v, e.onUpdate); break;
      case Key::OnComplete: readText(op_, p.name, v, e.onComplete); break;
      case Key::OnStartTarget: e.onStartTarget = readTarget(op_, p.name, v); break;
      case Key::OnUpdateTarget: e.onUpdateTarget = readTarget(op_, p.name, v); break;
      case Key::OnCompleteTarget: e.onCompleteTarget = readTarget(op_, p.name, v); break;
      // Arguments are stored as given, whatever their type; only method names and targets are
      // converted.
      case Key::OnStartParams: e.onStartParams = v; break;
      case Key::OnUpdateParams: e.onUpdateParams = v; break;
      case Key::OnCompleteParams: e.onCompleteParams = v; break;
      default: break;
    }
  }

  bool finishValue() {
    if (fromType_ == ValueType::None || toType_ == ValueType::None) {
      warn(op_, "needs both \"from\" and \"to\"; dropped");
      return false;
    }
    // A 2D and a 3D vector go together as 3D; a number goes only with a number.
    auto isVec = [](ValueType t) { return t == ValueType::Vec2 || t == ValueType::Vec3; };
    if (fromType_ != toType_ && !(isVec(fromType_) && isVec(toType_))) {
      warn(op_, "\"from\" and \"to\" are of different kinds; dropped");
      return false;
    }
    // Mixed vectors are treated as 3D: from (1, 2) to (3, 4, 5) runs from (1, 2, 0), the missing z
    // being the zero the array began with.
    r_.valueType = fromType_ == toType_ ? fromType_ : ValueType::Vec3;
    for (int i = 0; i < 4; ++i) r_.from[i] = fromValue_[i];
    return true;
  }

  bool finishNodeTween() {
    // Single axes: beside a vector they override it; beside a node they win over its value.
    for (int a = 0; a < 3; ++a)
      if (axisGiven_ & (1 << a)) r_.to[a] = axisValue_[a];
    // Must be recorded here, because the target node's value is read only at the start; the mask
    // says which numbers in `to` are to be kept then.
    if (x_ && !x_->targetNode.isNull()) x_->explicitAxes = axisGiven_;
    // With only "y" given the mask is 2, so x and z stay free. Position (1, 2, 3) with x 5 gives
    // (5, 2, 3) and mask 7.
    r_.axes |= axisGiven_;
    if (r_.axes != 0) return true;
    warn(op_, by_ ? "needs \"amount\" or an axis (\"x\", \"y\", \"z\"); dropped"
                  : "needs a target (\"position\", \"scale\", \"rotation\" or an axis); dropped");
    return false;
  }

  TweenOp op_;
  bool by_;
  Key targetKey_ = Key::Unknown;
  Record r_;
  std::unique_ptr<Extra> x_;  // made only when a parameter needs it
  float fromValue_[4] = {0, 0, 0, 0};
  ValueType fromType_ = ValueType::None, toType_ = ValueType::None;
  uint8_t axisGiven_ = 0;  // "x"/"y"/"z"
  float axisValue_[3] = {0, 0, 0};
};

bool TweenSystem::add(TweenOp op, Node* node, const TweenParams& params) {
  if (!node) return false;
  // The current frame number is stored as the frame of birth, which lets the frame loop tell a
  // tween requested in this frame from an older one.
  Request request(op, node, static_cast<uint32_t>(world_.time().frameCount));
  for (const TweenParam& p : params) request.read(p);
  Record r;
  if (!request.finish(r)) return false;
  tweens_.push_back(std::move(r));
  return true;
}

namespace tween {
namespace {
void request(TweenOp op, Node* node, const TweenParams& params) {
  // A node outside any world has no tween system to hold the record, so the request ends here.
  if (!node || !node->world()) return;
  node->world()->service<TweenSystem>().add(op, node, params);
}
// Gives null for a null node, a node without a world, or a world where no tween system is found.
// The functions below then do nothing, and count() returns 0.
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
