// The one place that makes every engine component class known to scene files: modules with
// a registration function of their own are asked for theirs; the classes of the others are
// named here.
#include "engine/scenes/engine_components.h"

#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/components/components.h"
#include "engine/core/reflect.h"
#include "engine/physics/physics.h"

namespace gh {

void registerEngineComponents() {
  static const bool done = [] {
    registerComponentClasses();  // Camera, Canvas, SpriteRenderer, Image, Text, Button, Toggle,
                                 // ParticleEffect, LineMesh, MeshRenderer
    registerPhysicsClasses();    // BoxCollider2D
    registerClass(AudioSource::staticClassInfo());
    registerClass(Animator::staticClassInfo());
    return true;
  }();
  (void)done;
}

}  // namespace gh
