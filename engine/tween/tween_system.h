// The tween system: one per world (World::service<TweenSystem>()), run at the tweens stage of
// every frame. It holds every live tween of the world in one flat list in request order; the
// request functions of tween.h reach it through the node's world. The rules of timing, loops
// and replacement are those written at the top of tween.h.
//
// Cost per frame: one pass over the list, touching each tween's own small record and its
// node; no allocation and no text work unless a tween starts, ends or calls a method by name.
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/world.h"
#include "engine/tween/tween.h"

namespace gh {

/// The requests of tween.h.
enum class TweenOp : uint8_t { MoveTo, MoveBy, ScaleTo, ScaleBy, RotateTo, RotateBy, ValueTo };

class TweenSystem : public WorldService {
 public:
  /// Registers the system's frame work at Stage::Tweens of the world.
  explicit TweenSystem(World& world);
  ~TweenSystem() override;
  TweenSystem(const TweenSystem&) = delete;
  TweenSystem& operator=(const TweenSystem&) = delete;

  /// Makes a tween from a request. Returns false (and logs) when the request is dropped.
  bool add(TweenOp op, Node* node, const TweenParams& params);

  /// See tween.h.
  void stop(const Node* node);
  void stop(const Node* node, TweenKind kind);
  void pause(const Node* node);
  void resume(const Node* node);
  size_t count(const Node* node) const;
  /// Tweens of the world that have not ended.
  size_t liveCount() const;

  /// One frame of every tween; the world calls it at Stage::Tweens.
  void step();

 private:
  struct Record;
  struct Extra;
  class Request;  // reads one request's parameters into a record (tween_request.cpp)

  float progress(Record& r, double dt, bool& done);
  void apply(Record& r, Node& node, float eased);
  bool advance(Record& r, Node& node, double dt);
  void begin(uint32_t index, Node& node);
  void startAll();
  void finish(uint32_t index);
  void kill(Record& r);
  void compact();

  World& world_;
  std::vector<Record> tweens_;  // request order; ended ones are flagged and swept later
  size_t dead_ = 0;
  std::vector<uint32_t> starters_;                         // scratch: tweens starting this frame
  std::vector<std::pair<const Node*, uint32_t>> startKeys_;  // scratch: starters by node
};

}  // namespace gh
