// A text label: a string laid out by the backend in a box of its own size (local units, like
// an image), with a font size in the same units.
#pragma once
#include <string>

#include "engine/components/drawable.h"
#include "engine/core/component.h"
#include "engine/core/reflect.h"

namespace gh {

class Text : public Component, public Drawable {
  GH_CLASS(Text, Component)

 public:
  static void describe(Reflect<Text>& r);

  std::string text;
  float fontSize = 40;  ///< local units (UI units on a canvas)
  Color color{0.2f, 0.2f, 0.2f, 1};
  TextAnchor alignment = TextAnchor::MiddleCenter;
  FontPtr font;         ///< null: the backend's default font
  float width = 400;    ///< box, local units
  float height = 100;

  void emitDraw(DrawContext& ctx) const override;
};

}  // namespace gh
