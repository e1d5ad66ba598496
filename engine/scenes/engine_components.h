// Makes every engine component class known to scene files by name.
//
// Each class registers itself with GH_REGISTER in its own .cpp, but a static library only
// brings an object file into a program when something there is used, so a component that no
// code names would be missing when a scene file names it. This function names them all.
#pragma once

namespace gh {

/// Registers every engine component class (idempotent, cheap after the first call). The scene
/// manager and the prefab loader call it; call it yourself before reading scenes otherwise.
void registerEngineComponents();

}  // namespace gh
