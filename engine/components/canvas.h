// A world-space UI canvas: the root of a piece of UI (images, text, buttons, toggles).
//
// UI lives in the one world space: a canvas node usually has scale 0.01, so one world unit is
// 100 UI units. The canvas gives the UI below it a sorting order, and disabling the canvas
// component hides that UI and stops it catching input (the nodes stay active, their
// behaviours keep running).
#pragma once
#include "engine/core/component.h"
#include "engine/core/reflect.h"

namespace gh {

class Canvas : public Component {
  GH_CLASS(Canvas, Component)

 public:
  static void describe(Reflect<Canvas>& r) { r.field("sortingOrder", &Canvas::sortingOrder); }
  /// Sorting order of every image and text below this canvas (up to a nested canvas).
  int sortingOrder = 0;
};

/// Whether UI on this node is drawn: the node is active in the hierarchy and every canvas on
/// it and above it is enabled.
bool uiShown(const Node& node);

}  // namespace gh
