// The tween system's frame work: advancing delays and tweens, starting tweens (with the
// replacement rule), writing values, completion calls, and pause / resume / stop by node.
#include "engine/tween/tween_system.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/tween/tween_internal.h"

namespace gh {
namespace {

// Slack when comparing accumulated frame times with a duration or a delay: a hundred 0.01 s
// frames add up to a hair under one second in floating point, and must count as a second.
constexpr double kEps = 1e-6;

float wrap180(float deg) {
  deg = std::fmod(deg, 360.0f);
  if (deg > 180) deg -= 360;
  if (deg <= -180) deg += 360;
  return deg;
}

// The parent's world rotation, each angle in (-180, 180]; zero for a root.
Vec3 parentEuler(const Node& node) {
  const Node* p = node.parent();
  if (!p) return {};
  Vec3 pos, e, s;
  p->worldMatrix().decompose(pos, e, s);
  return {wrap180(e.x), wrap180(e.y), wrap180(e.z)};
}

// Reads the value a tween of that kind drives, in the space it works in (rotation: world
// angles as read back from the matrix, or local angles).
Vec3 readOf(const Node& n, TweenKind kind, bool local) {
  switch (kind) {
    case TweenKind::Position: return local ? n.localPosition() : n.position();
    case TweenKind::Scale: return n.localScale();
    case TweenKind::Rotation: return local ? n.localEuler() : n.euler();
    case TweenKind::Value: break;
  }
  return {};
}

Value valueOf(ValueType t, const float v[4]) {
  switch (t) {
    case ValueType::Float: return v[0];
    case ValueType::Vec2: return Vec2{v[0], v[1]};
    case ValueType::Vec3: return Vec3{v[0], v[1], v[2]};
    case ValueType::Color: return Color{v[0], v[1], v[2], v[3]};
    case ValueType::None: break;
  }
  return {};
}

void send(const NodeRef& target, const std::string& method, const Value& arg) {
  if (method.empty()) return;
  if (Node* t = target.get()) t->sendMessage(method, arg);
}

}  // namespace

TweenSystem::TweenSystem(World& world) : world_(world) {
  world.addStageHook(Stage::Tweens, [this] { step(); });
}

TweenSystem::~TweenSystem() = default;

// ---------------------------------------------------------------- control by node

void TweenSystem::stop(const Node* node) {
  NodeRef ref(const_cast<Node*>(node));
  if (ref.isNull()) return;
  for (Record& r : tweens_)
    if (!r.has(Record::kDead) && r.node == ref) kill(r);
}

void TweenSystem::stop(const Node* node, TweenKind kind) {
  NodeRef ref(const_cast<Node*>(node));
  if (ref.isNull()) return;
  for (Record& r : tweens_)
    if (!r.has(Record::kDead) && r.kind == kind && r.node == ref) kill(r);
}

void TweenSystem::pause(const Node* node) {
  NodeRef ref(const_cast<Node*>(node));
  if (ref.isNull()) return;
  for (Record& r : tweens_)
    if (r.node == ref) r.flags |= Record::kPaused;
}

void TweenSystem::resume(const Node* node) {
  NodeRef ref(const_cast<Node*>(node));
  if (ref.isNull()) return;
  for (Record& r : tweens_)
    if (r.node == ref) r.flags &= static_cast<uint8_t>(~Record::kPaused);
}

size_t TweenSystem::count(const Node* node) const {
  NodeRef ref(const_cast<Node*>(node));
  if (ref.isNull()) return 0;
  size_t n = 0;
  for (const Record& r : tweens_)
    if (!r.has(Record::kDead) && r.node == ref) ++n;
  return n;
}

size_t TweenSystem::liveCount() const { return tweens_.size() - dead_; }

void TweenSystem::kill(Record& r) {
  if (r.has(Record::kDead)) return;
  r.flags |= Record::kDead;
  ++dead_;
}

void TweenSystem::compact() {
  // Records are swept only here, outside every call by name, so a method called by a tween
  // never sees that tween's strings or arguments freed under it.
  tweens_.erase(std::remove_if(tweens_.begin(), tweens_.end(), [](const Record& r) { return r.has(Record::kDead); }),
                tweens_.end());
  dead_ = 0;
}

// ---------------------------------------------------------------- the frame

// Both run for every tween every frame: kept inline in the frame loop.
[[gnu::always_inline]] inline float TweenSystem::progress(Record& r, double dt, bool& done) {
  r.elapsed += dt;
  const double d = r.duration;
  float p;
  done = false;
  if (r.loop == LoopType::None) {
    if (r.elapsed + kEps >= d) {
      p = 1;
      done = true;
    } else {
      p = static_cast<float>(r.elapsed * r.rate);
    }
  } else {
    if (r.elapsed + kEps >= d) {
      // Keep what is left over beyond the turn (several turns for a very short leg).
      double turns = std::floor((r.elapsed + kEps) / d);
      r.elapsed = std::max(0.0, r.elapsed - turns * d);
      if (r.loop == LoopType::PingPong && std::fmod(turns, 2.0) != 0) r.flags ^= Record::kBackward;
    }
    p = static_cast<float>(r.elapsed * r.rate);
    if (r.has(Record::kBackward)) p = 1 - p;
  }
  return ease(r.ease, p);
}

// Writing may call a method by name, which may add tweens: r is not touched after that.
[[gnu::always_inline]] inline void TweenSystem::apply(Record& r, Node& node, float e) {
  const uint8_t axes = r.axes;
  // Weighted sum rather than from + (to - from) * e: it gives both ends exactly.
  const float w = 1 - e;
  float v[4];
  for (int a = 0; a < 3; ++a) v[a] = r.from[a] * w + r.to[a] * e;
  if (r.kind == TweenKind::Value) {
    // Only value tweens carry a fourth component (colours), and only a listener reads it.
    Extra* x = r.extra.get();
    if (x && !x->onUpdate.empty()) {
      v[3] = r.from[3] * w + r.to[3] * e;
      send(x->onUpdateTarget, x->onUpdate, valueOf(r.valueType, v));
    }
    return;
  }
  // The axes a tween does not drive keep whatever the node has now.
  const bool local = r.has(Record::kLocal);
  if (axes != 7) {
    Vec3 cur = r.kind == TweenKind::Scale ? node.localScale()
               : r.kind == TweenKind::Rotation ? node.localEuler()
               : local ? node.localPosition() : node.position();
    if (!(axes & 1)) v[0] = cur.x;
    if (!(axes & 2)) v[1] = cur.y;
    if (!(axes & 4)) v[2] = cur.z;
  }
  const Vec3 out{v[0], v[1], v[2]};
  switch (r.kind) {
    case TweenKind::Scale: node.setLocalScale(out); break;
    case TweenKind::Rotation: node.setLocalEuler(out); break;  // local angles, see begin
    case TweenKind::Position:
      if (local) node.setLocalPosition(out);
      else node.setPosition(out);
      break;
    case TweenKind::Value: break;
  }
  if (Extra* x = r.extra.get()) send(x->onUpdateTarget, x->onUpdate, x->onUpdateParams);
}

[[gnu::always_inline]] inline bool TweenSystem::advance(Record& r, Node& node, double dt) {
  bool done;
  float e = progress(r, dt, done);
  apply(r, node, e);
  return done;
}

void TweenSystem::step() {
  const Time& tm = world_.time();
  const auto frame = static_cast<uint32_t>(tm.frameCount);
  const double scaled = tm.deltaTime, unscaled = tm.unscaledDeltaTime;
  starters_.clear();

  // Tweens requested during this pass (by calls it makes) wait for the next frame.
  const size_t n = tweens_.size();
  for (size_t i = 0; i < n; ++i) {
    Record& r = tweens_[i];
    if (r.has(Record::kDead)) continue;
    Node* node = r.node.get();
    if (!node || node->isDestroying()) {
      kill(r);
      continue;
    }
    if (r.has(Record::kPaused) || !node->activeInHierarchy()) continue;
    // A tween's clock starts at the time of the frame in which it was requested.
    double dt = r.born == frame ? 0.0 : (r.has(Record::kUnscaled) ? unscaled : scaled);
    if (!r.has(Record::kStarted)) {
      r.elapsed += dt;  // counts up from minus the delay
      if (r.elapsed < -kEps) continue;
      starters_.push_back(static_cast<uint32_t>(i));
      continue;
    }
    if (advance(r, *node, dt)) finish(static_cast<uint32_t>(i));  // r may have moved by now
  }
  if (!starters_.empty()) startAll();
  if (dead_ > 0 && (dead_ >= 64 || dead_ * 8 >= tweens_.size())) compact();
}

void TweenSystem::startAll() {
  // Replacement. Starters are sorted by node, so each started tween needs one lookup; this
  // runs only in frames in which some tween starts.
  startKeys_.clear();
  for (uint32_t i : starters_) {
    const Record& r = tweens_[i];
    if (!r.has(Record::kDead) && r.kind != TweenKind::Value) startKeys_.push_back({r.node.get(), i});
  }
  if (!startKeys_.empty()) {
    auto byNode = [](const std::pair<const Node*, uint32_t>& a, const std::pair<const Node*, uint32_t>& b) {
      if (a.first != b.first) return std::less<const Node*>{}(a.first, b.first);
      return a.second < b.second;
    };
    std::sort(startKeys_.begin(), startKeys_.end(), byNode);
    auto overlaps = [](const Record& a, const Record& b) { return a.kind == b.kind && (a.axes & b.axes) != 0; };
    for (Record& r : tweens_) {
      if (r.has(Record::kDead) || !r.has(Record::kStarted) || r.kind == TweenKind::Value) continue;
      const Node* node = r.node.get();
      auto it = std::lower_bound(startKeys_.begin(), startKeys_.end(), std::make_pair(node, uint32_t{0}), byNode);
      for (; it != startKeys_.end() && it->first == node; ++it)
        if (overlaps(tweens_[it->second], r)) {
          kill(r);
          break;
        }
    }
    // Two starting in the same frame: the one requested later stays.
    for (size_t a = 0; a < startKeys_.size(); ++a)
      for (size_t b = a + 1; b < startKeys_.size() && startKeys_[b].first == startKeys_[a].first; ++b)
        if (overlaps(tweens_[startKeys_[a].second], tweens_[startKeys_[b].second])) {
          kill(tweens_[startKeys_[a].second]);
          break;
        }
  }

  for (uint32_t i : starters_) {
    if (tweens_[i].has(Record::kDead)) continue;
    Node* node = tweens_[i].node.get();
    if (!node) {
      kill(tweens_[i]);
      continue;
    }
    double carry = std::max(0.0, tweens_[i].elapsed);  // time beyond the end of the delay
    begin(i, *node);  // may call a method by name
    Record& r = tweens_[i];
    if (r.has(Record::kDead)) continue;
    if (advance(r, *node, carry)) finish(i);
  }
}

void TweenSystem::begin(uint32_t index, Node& node) {
  Record& r = tweens_[index];
  r.flags |= Record::kStarted;
  r.elapsed = 0;
  Extra* x = r.extra.get();

  if (r.kind != TweenKind::Value) {
    const bool local = r.has(Record::kLocal);
    const bool by = r.op == TweenOp::MoveBy || r.op == TweenOp::ScaleBy || r.op == TweenOp::RotateBy;
    Vec3 cur = r.kind == TweenKind::Rotation ? node.localEuler() : readOf(node, r.kind, local);
    // World rotation: the parent's angles plus the local ones; the tween then drives the local
    // angles, which keeps them unwrapped (a turn from -2 to 2 degrees stays a 4 degree turn).
    Vec3 offset = r.kind == TweenKind::Rotation && !local ? parentEuler(node) : Vec3{};
    Vec3 target{r.to[0], r.to[1], r.to[2]};
    if (x && !x->targetNode.isNull()) {
      Node* t = x->targetNode.get();
      for (int a = 0; a < 3; ++a) {
        if (x->explicitAxes & (1 << a)) continue;
        if (!t) {
          target[a] = cur[a] + offset[a];  // the target is gone: stay where it is
        } else {
          float v = readOf(*t, r.kind, local)[a];
          // Angles read back from a matrix are ambiguous by whole turns: take the nearest.
          if (r.kind == TweenKind::Rotation && !local) v = cur[a] + offset[a] + wrap180(v - (cur[a] + offset[a]));
          target[a] = v;
        }
      }
    }
    float dist2 = 0;
    for (int a = 0; a < 3; ++a) {
      r.from[a] = cur[a];
      if (!(r.axes & (1 << a))) continue;
      r.to[a] = by ? cur[a] + r.to[a] : target[a] - offset[a];
      dist2 += (r.to[a] - r.from[a]) * (r.to[a] - r.from[a]);
    }
    if (x && x->speed > 0) r.duration = std::sqrt(dist2) / x->speed;
  } else if (x && x->speed > 0) {
    float dist2 = 0;
    for (int a = 0; a < 4; ++a) dist2 += (r.to[a] - r.from[a]) * (r.to[a] - r.from[a]);
    r.duration = std::sqrt(dist2) / x->speed;
  }
  r.rate = r.duration > 0 ? 1 / r.duration : 0;
  if (r.loop != LoopType::None && r.duration <= 0) r.loop = LoopType::None;  // nothing to loop over
  if (x) send(x->onStartTarget, x->onStart, x->onStartParams);
}

void TweenSystem::finish(uint32_t index) {
  Record& r = tweens_[index];
  kill(r);
  if (Extra* x = r.extra.get()) send(x->onCompleteTarget, x->onComplete, x->onCompleteParams);
}

}  // namespace gh
