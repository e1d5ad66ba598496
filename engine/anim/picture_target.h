// The picture an animation drives on its node: the first component whose reflection table
// has a "sprite" and a "color" field (a sprite renderer or a UI image; else the first with a
// "sprite" field alone), and that "color" field for alpha.
// Going through the reflection table keeps the animator free of the renderer classes, and
// writes exactly what a scene file would write.
#pragma once
#include "engine/core/reflect.h"

namespace gh {

struct PictureTarget {
  Component* component = nullptr;
  const FieldInfo* sprite = nullptr;
  const FieldInfo* color = nullptr;

  void setSprite(const SpritePtr& s) const;
  /// Keeps the colour's red, green and blue.
  void setAlpha(float a) const;
};

/// Empty target (all null) when the node shows no picture.
PictureTarget findPictureTarget(const Node& n);

}  // namespace gh
