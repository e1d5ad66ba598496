// Text label: one text command per label.
#include "engine/components/text.h"

#include "engine/core/node.h"

namespace gh {

// Lists a label's fields for reflection and copies them, with the node's world matrix, into one
// draw command; hidden UI, raycast passes and empty strings produce none.
GH_REGISTER(Text)

void Text::describe(Reflect<Text>& r) {
  r.field("text", &Text::text);
  r.field("fontSize", &Text::fontSize);
  r.field("color", &Text::color);
  r.field("alignment", &Text::alignment);
  r.field("font", &Text::font);
  r.field("width", &Text::width);
  r.field("height", &Text::height);
}

void Text::emitDraw(DrawContext& ctx) const {
  if (!enabled() || !ctx.uiVisible || ctx.raycastOnly || text.empty()) return;
  DrawCommand& c = ctx.add(DrawKind::Text, *node(), ctx.uiSortingOrder);
  c.transform = node()->worldMatrix();
  // The box is centred on the node's origin: the default 400 by 100 spans (-200, -50) to (200,
  // 50).
  c.rectMin = {-width * 0.5f, -height * 0.5f};
  c.rectMax = {width * 0.5f, height * 0.5f};
  c.color = color;
  c.text = text;
  c.font = font;
  c.fontSize = fontSize;
  c.anchor = alignment;
}

}  // namespace gh
