/*
 * Reads the calling thread's CPU clock and the process's resident memory from the system; the
 * tours take the difference of two cpuMs() readings as a cost.
 */
#include "app/process_stats.h"

#include <time.h>
#include <unistd.h>

#include <cstdio>

namespace gh::app {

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

}  // namespace gh::app
