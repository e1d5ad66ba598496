// The interfaces through which the event system reaches behaviours. A behaviour that wants
// pointer events inherits one or more of them besides Behaviour:
//
//   class WasteMovement : public Behaviour, public DragHandler {
//     void onBeginDrag(PointerEvent& e) override;
//     void onDrag(PointerEvent& e) override;
//     void onEndDrag(PointerEvent& e) override;
//   };
//
// Each call goes only to handlers that are enabled (on an active node) at that moment, so a
// handler that disables itself, or another one, mid-drag gets no further calls: no drag end.
#pragma once
#include "engine/core/handle.h"
#include "engine/core/math.h"

namespace gh {

struct PointerEvent {
  int pointerId = 0;      ///< finger id, -1 for the mouse
  Vec2 position;          ///< screen pixels, origin bottom-left
  Vec2 delta;             ///< movement since the previous event of this press, pixels
  Vec2 pressPosition;     ///< where the press began
  NodeRef pressed;        ///< the node that took the press (null once a drag took it over)
  NodeRef dragged;        ///< the node receiving drag events, if any
  NodeRef hit;            ///< the raycast target under the pointer at the press (and at release)
  bool dragging = false;  ///< a drag has begun
};

struct PointerDownHandler {
  virtual ~PointerDownHandler() = default;
  virtual void onPointerDown(PointerEvent&) {}
};

struct PointerUpHandler {
  virtual ~PointerUpHandler() = default;
  virtual void onPointerUp(PointerEvent&) {}
};

struct PointerClickHandler {
  virtual ~PointerClickHandler() = default;
  virtual void onPointerClick(PointerEvent&) {}
};

struct DragHandler {
  virtual ~DragHandler() = default;
  virtual void onBeginDrag(PointerEvent&) {}
  virtual void onDrag(PointerEvent&) {}
  virtual void onEndDrag(PointerEvent&) {}
};

}  // namespace gh
