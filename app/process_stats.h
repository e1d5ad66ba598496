// What the tours measure of this process: CPU time of the calling thread and resident memory.
// In WebAssembly: the page's clock (one thread) and the size of the WebAssembly heap.
#pragma once

namespace gh::app {

/// CPU time the calling thread has used, in milliseconds.
double cpuMs();
/// Resident memory of this process now, in MB (0 where /proc is not there).
double residentMb();
/// The most memory this process has held, in MB.
double peakResidentMb();

}  // namespace gh::app
