#include "app/process_stats.h"

#include <sys/resource.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>

#if defined(__EMSCRIPTEN__)
#include <emscripten/emscripten.h>
#include <emscripten/heap.h>
#endif

namespace gh::app {

#if defined(__EMSCRIPTEN__)
// WebAssembly has one thread and no per-thread processor clock: the game's time is the page's
// high-resolution clock, and its memory is the size of the WebAssembly heap (which only grows).
double cpuMs() { return emscripten_get_now(); }

double residentMb() { return static_cast<double>(emscripten_get_heap_size()) / (1024.0 * 1024.0); }

double peakResidentMb() { return residentMb(); }
#else
double cpuMs() {
  timespec ts{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
  return static_cast<double>(ts.tv_sec) * 1e3 + static_cast<double>(ts.tv_nsec) / 1e6;
}

double residentMb() {
  std::FILE* f = std::fopen("/proc/self/statm", "r");
  if (!f) return 0;
  long pages = 0, resident = 0;
  int n = std::fscanf(f, "%ld %ld", &pages, &resident);
  std::fclose(f);
  // The kernel counts in pages: 25600 pages of 4096 bytes give 100 MB.
  return n == 2 ? static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0) : 0;
}

double peakResidentMb() {
  rusage ru{};
  getrusage(RUSAGE_SELF, &ru);
  return static_cast<double>(ru.ru_maxrss) / 1024.0;
}
#endif

}  // namespace gh::app
