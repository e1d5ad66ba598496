// Explicit registration of the physics components.
#include "engine/physics/physics.h"

#include "engine/physics/box_collider_2d.h"

namespace gh {

void registerPhysicsClasses() { registerClass(BoxCollider2D::staticClassInfo()); }

}  // namespace gh
