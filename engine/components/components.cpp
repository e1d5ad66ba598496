// Explicit registration of every component class of the module.
#include "engine/components/components.h"

#include "engine/components/button.h"
#include "engine/components/camera.h"
#include "engine/components/canvas.h"
#include "engine/components/image.h"
#include "engine/components/line_mesh.h"
#include "engine/components/mesh_renderer.h"
#include "engine/components/particle_effect.h"
#include "engine/components/sprite_renderer.h"
#include "engine/components/text.h"
#include "engine/components/toggle.h"

namespace gh {

// Names every component class of the module in one place, so that calling this function pulls in
// each class's source file along with its registration. A new component needs its header included
// above and a line here, otherwise a scene loaded by class name may not find it.
void registerComponentClasses() {
  registerClass(Camera::staticClassInfo());
  registerClass(Canvas::staticClassInfo());
  registerClass(SpriteRenderer::staticClassInfo());
  registerClass(Image::staticClassInfo());
  registerClass(Text::staticClassInfo());
  registerClass(Button::staticClassInfo());
  registerClass(Toggle::staticClassInfo());
  registerClass(ParticleEffect::staticClassInfo());
  registerClass(LineMesh::staticClassInfo());
  registerClass(MeshRenderer::staticClassInfo());
}

}  // namespace gh
