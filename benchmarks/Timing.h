// Timing for the benchmarks: a millisecond clock and the median of a few runs.
#pragma once

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace bench {

// <chrono> does not compile with code page 932 literals (its "µs"); the counter is the same clock.
inline double NowMilliseconds() {
  LARGE_INTEGER count, frequency;
  QueryPerformanceCounter(&count);
  QueryPerformanceFrequency(&frequency);
  return 1000.0 * static_cast<double>(count.QuadPart) / static_cast<double>(frequency.QuadPart);
}

// work() returns the milliseconds of one run.
inline double Median(int runs, const std::function<double()>& work) {
  std::vector<double> times;
  for (int run = 0; run < runs; ++run) times.push_back(work());
  std::sort(times.begin(), times.end());
  return times[times.size() / 2];
}

inline double MedianMilliseconds(int runs, const std::function<void()>& work) {
  return Median(runs, [&] {
    const double start = NowMilliseconds();
    work();
    return NowMilliseconds() - start;
  });
}

inline void Print(const char* what, double milliseconds) {
  std::printf("%-52s %9.1f ms\n", what, milliseconds);
  std::fflush(stdout);
}

}  // namespace bench
