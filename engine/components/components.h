// Registration of the scene components of this module with the class registry.
//
// Each class registers itself from its own source file, but a static library drops object
// files that nothing refers to, and with them their registration. Whoever loads scenes by
// class name calls this once to be sure every component below is known.
#pragma once

namespace gh {

/// Registers Camera, Canvas, SpriteRenderer, Image, Text, Button, Toggle, ParticleEffect,
/// LineMesh and MeshRenderer. Safe to call more than once.
void registerComponentClasses();

}  // namespace gh
