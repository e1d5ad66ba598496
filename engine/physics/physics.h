// Registration of this module's components with the class registry (see
// engine/components/components.h for why it is needed beside GH_REGISTER).
#pragma once

namespace gh {

/// Registers BoxCollider2D. Safe to call more than once.
void registerPhysicsClasses();

}  // namespace gh
