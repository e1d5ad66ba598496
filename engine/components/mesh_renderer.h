// A textured quad in the world: the painted wall. Its material (colour and main texture) is
// what painting writes into and what the 3D ray cast reports texture coordinates on.
//
// The quad is `size` local units, centred on the node, in the node's XY plane; texture
// coordinate (0, 0) is its bottom-left corner, (1, 1) its top-right.
#pragma once
#include "engine/components/drawable.h"
#include "engine/core/component.h"
#include "engine/core/reflect.h"

namespace gh {

/// What a mesh is drawn with. A value: assigning one material to a renderer copies the colour
/// and shares the texture (the pixels are the same object).
struct Material {
  Color color;
  TexturePtr mainTexture;
};

// The renderer is its own material (a base, so that scene files can set "color" and
// "mainTexture" as fields of the renderer); material() is the usual way to reach it.
class MeshRenderer : public Component, public Drawable, public Material {
  GH_CLASS(MeshRenderer, Component)

 public:
  static void describe(Reflect<MeshRenderer>& r);

  Material& material() { return *this; }
  const Material& material() const { return *this; }
  void setMaterial(const Material& m) { static_cast<Material&>(*this) = m; }

  Vec2 size{1, 1};  ///< local units
  int sortingOrder = 0;

  void localRect(Vec2& min, Vec2& max) const {
    min = size * -0.5f;
    max = size * 0.5f;
  }
  void emitDraw(DrawContext& ctx) const override;
};

}  // namespace gh
