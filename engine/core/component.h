// Components and behaviours.
//
// A Component is data on a node (sprite renderer, UI image, collider, ...). A Behaviour is a
// component with per-frame hooks. The lifecycle, as the world drives it:
//   awake      once, when the behaviour first exists on an active node (during scene loading:
//              after the whole scene has been built and its fields set), even when disabled;
//   onEnable   each time it becomes enabled while its node is active in the hierarchy;
//   start      once, before its first update, at the start of the updates stage (behaviours
//              added during the updates stage start in the next frame);
//   fixedUpdate, update, lateUpdate   every frame (fixed: every fixed step) while enabled,
//              active, started and not being destroyed;
//   onDisable  when it stops being enabled-and-active (also just before destruction);
//   onDestroy  at the end of the frame in which its node (or it) was destroyed.
// Deactivating a node also ends the routines of its behaviours.
#pragma once
#include <cstdint>
#include <functional>
#include <string_view>

#include "engine/core/routine.h"
#include "engine/core/value.h"

namespace gh {

class ClassInfo;
class Node;
class World;
struct Time;
class Component;

/// Watches every call by name that reaches a method (buttons, messages, tween completions,
/// scheduled calls, routines started by name). The monkey uses it to tell how far a scene's
/// chain of steps got. One observer at a time; an empty function removes it.
void setMethodCallObserver(std::function<void(const Component&, std::string_view method)> observer);

class Component {
 public:
  Component() = default;
  virtual ~Component();
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  Node* node() const { return node_; }
  World* world() const;
  bool enabled() const { return enabled_; }
  void setEnabled(bool on);
  /// Enabled, on a node active in the hierarchy, and not being destroyed.
  bool isActiveAndEnabled() const;
  virtual const ClassInfo& classInfo() const;
  static const ClassInfo& staticClassInfo();
  virtual bool isBehaviour() const { return false; }
  /// Calls a method of this class's reflection table by name (a plain method, or a routine
  /// started on this behaviour). A name the class does not have is logged once; false.
  bool callMethod(std::string_view name, const Value& arg = {});
  bool hasMethod(std::string_view name) const;
  /// Asked to be destroyed at the end of this frame.
  bool isDestroying() const { return destroying_; }
  /// Number unique to this component for the life of the process; queues that outlive the
  /// moment keep this (with the node's handle) instead of a pointer that may dangle.
  uint64_t serial() const { return serial_; }

 protected:
  /// Called after `enabled` changed (components that keep a world registry use it).
  virtual void onEnabledChanged() {}

 private:
  friend class Node;
  friend class World;
  static uint64_t nextSerial();
  Node* node_ = nullptr;
  uint64_t serial_ = nextSerial();
  bool enabled_ = true;
  bool destroying_ = false;
};

class Behaviour : public Component {
 public:
  ~Behaviour() override;
  const ClassInfo& classInfo() const override;
  static const ClassInfo& staticClassInfo();
  bool isBehaviour() const override { return true; }

  virtual void awake() {}
  virtual void onEnable() {}
  virtual void start() {}
  virtual void update() {}
  virtual void lateUpdate() {}
  virtual void fixedUpdate() {}
  virtual void onDisable() {}
  virtual void onDestroy() {}
  /// Two enabled colliders began to overlap; called on the behaviours of both nodes.
  virtual void onBeginOverlap(Node& other) {}

  // --- timed routines ---
  /// Starts a routine owned by this behaviour; it runs at once up to its first wait. On a
  /// behaviour whose node is inactive nothing starts (logged) and a null handle comes back.
  RoutineHandle startRoutine(Routine routine);
  /// Starts the routine method of that name from the reflection table, with an argument.
  RoutineHandle startRoutine(std::string_view name, const Value& arg = {});
  void stopRoutine(RoutineHandle h);
  /// Stops the routines that were started by this name.
  void stopRoutine(std::string_view name);
  void stopAllRoutines();
  bool isRunning(RoutineHandle h) const;

  // --- scheduled calls by method name ---
  void invoke(std::string_view method, float delaySeconds);
  void invokeRepeating(std::string_view method, float firstDelaySeconds, float intervalSeconds);
  void cancelInvoke(std::string_view method);
  void cancelInvoke();
  bool isInvoking(std::string_view method) const;

  const Time& time() const;
  bool started() const { return started_; }

 protected:
  void onEnabledChanged() override;

 private:
  friend class World;
  friend class Node;
  void refreshLife();  // delivers awake / onEnable / onDisable to match the current state
  bool awoken_ = false;
  bool started_ = false;
  bool live_ = false;      // onEnable delivered without a matching onDisable
  bool deferred_ = false;  // created while a scene was loading; hooks wait for endLoad
  size_t worldIndex_ = 0;  // place in the world's behaviour list
};

}  // namespace gh
