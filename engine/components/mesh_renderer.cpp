// Mesh renderer: one textured quad.
#include "engine/components/mesh_renderer.h"

#include "engine/core/node.h"

namespace gh {

GH_REGISTER(MeshRenderer)

void MeshRenderer::describe(Reflect<MeshRenderer>& r) {
  // The material's parts, reached through the base: a pointer to a member of Material converts
  // to a pointer to a member of the renderer.
  r.field("color", static_cast<Color MeshRenderer::*>(&Material::color));
  r.field("mainTexture", static_cast<TexturePtr MeshRenderer::*>(&Material::mainTexture));
  r.field("size", &MeshRenderer::size);
  r.field("sortingOrder", &MeshRenderer::sortingOrder);
}

void MeshRenderer::emitDraw(DrawContext& ctx) const {
  if (!enabled() || ctx.raycastOnly) return;
  DrawCommand& c = ctx.add(DrawKind::Quad, *node(), sortingOrder);
  c.transform = node()->worldMatrix();
  localRect(c.rectMin, c.rectMax);
  c.color = color;
  c.texture = mainTexture;
}

}  // namespace gh
