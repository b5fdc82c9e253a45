// Under Wine each Windows process is a Linux process: the kernel counts its CPU to the nanosecond
// and its context switches, which Windows' own figures of another process do not show here.
#pragma once

#include <string>

namespace bench {

// What the kernel has counted for a process, summed over its threads now alive.
struct KernelCounts {
  double cpuMilliseconds = 0;          // run time, to the nanosecond (schedstat)
  unsigned long long wakeUps = 0;      // voluntary context switches: the process slept and was woken
  unsigned long long preemptions = 0;  // involuntary ones: taken off the CPU while it wanted to run
  unsigned threads = 0;
};

KernelCounts operator-(const KernelCounts& after, const KernelCounts& before);

// The Linux process of this Wine prefix that runs the program with no arguments: the lock, not
// its watcher (the same program with "/watch ..."). 0 when there is none.
int LinuxProcessRunning(const std::wstring& windowsExePath);
// The wineserver of this Wine prefix, which does the window work that other processes ask of it.
int Wineserver();

KernelCounts CountsOf(int linuxProcessId);

}  // namespace bench
