// Start-up side by side: mildan.exe and the bare program (bare_lock.exe), started alternately in
// fresh folders. For each: start → display covered with the taskbar hidden, start → unlock dialog
// up with the focus in its box, the memory at the dialog, the executable's size; then, in rounds,
// what the lock's process costs while it waits at the dialog with nothing happening, beside the
// bare program and the bare program with an empty timer (bare_timer.exe).
// Usage: startup_bench MILDAN_EXE BARE_EXE BARE_TIMER_EXE [RUNS [IDLE_ROUNDS]]
//        startup_bench --idle MILDAN_EXE BARE_EXE BARE_TIMER_EXE [IDLE_ROUNDS]: the idle rounds alone.
//        startup_bench --traced EXE: one start to the dialog with WINEDEBUG=$TRACED_WINEDEBUG for
//        the program alone (its trace goes to this program's stderr).
#include <windows.h>
#include <psapi.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "LinuxProcess.h"
#include "Timing.h"
#include "e2e/driver/Driver.h"
#include "lock/PasswordVerifier.h"
#include "support/Owners.h"

namespace {

constexpr int kDefaultRuns = 15;
constexpr DWORD kSettleMilliseconds = 500;    // after the dialog is up, before memory is read
constexpr DWORD kIdleMilliseconds = 30000;    // how long the idle costs are measured
constexpr int kDefaultIdleRounds = 5;
constexpr DWORD kCheckMilliseconds = 500;     // mildan's check while locked, once a tick

struct Sample {
  double covered = 0;  // ms from just before CreateProcess
  double dialog = 0;
  double cpu = 0;  // ms of the GUI thread until the dialog was up: what load on the machine does not inflate
  double workingSetKb = 0;
};

struct Figures {
  std::vector<double> covered, dialog, cpu, workingSetKb;
  void Add(const Sample& sample) {
    covered.push_back(sample.covered);
    dialog.push_back(sample.dialog);
    cpu.push_back(sample.cpu);
    workingSetKb.push_back(sample.workingSetKb);
  }
};

bool Covered(DWORD processId) {
  if (e2e::TaskbarVisible()) return false;
  const int width = GetSystemMetrics(SM_CXSCREEN), height = GetSystemMetrics(SM_CYSCREEN);
  for (HWND window : e2e::TopLevelWindows({.processId = processId, .visible = true})) {
    const RECT rect = e2e::WindowRect(window);
    if (rect.left <= 0 && rect.top <= 0 && rect.right >= width && rect.bottom >= height) return true;
  }
  return false;
}

bool FocusInBox(DWORD threadId) {
  HWND focus = e2e::FocusOf(threadId);
  return focus && e2e::ClassName(focus) == L"Edit" && IsWindowVisible(GetAncestor(focus, GA_ROOT));
}

// The GUI thread's: Wine gives another process's times by thread only.
double CpuMilliseconds(HANDLE thread) {
  FILETIME created, exited, kernel, user;
  if (!GetThreadTimes(thread, &created, &exited, &kernel, &user)) throw e2e::DriverError("GetThreadTimes failed");
  const auto ticks = [](FILETIME t) { return (static_cast<ULONGLONG>(t.dwHighDateTime) << 32) | t.dwLowDateTime; };
  return static_cast<double>(ticks(kernel) + ticks(user)) / 10000.0;
}

// Starts the program and polls every millisecond until both moments have been seen; the run is
// returned still at its dialog.
std::unique_ptr<e2e::MildanRun> StartToDialog(const std::wstring& program, const std::string& ini, Sample& sample) {
  double start = 0;
  auto run = std::make_unique<e2e::MildanRun>(e2e::RunOptions{
      .ini = ini, .program = program, .prepare = [&](const std::string&) { start = bench::NowMilliseconds(); }});
  const double limit = start + 30000;
  while (sample.covered == 0 || sample.dialog == 0) {
    const double now = bench::NowMilliseconds();
    if (now > limit) {
      throw e2e::DriverError("benchmark: timed out; windows:" + e2e::DescribeWindowsOf(run->ProcessId()));
    }
    if (sample.covered == 0 && Covered(run->ProcessId())) sample.covered = now - start;
    if (sample.dialog == 0 && FocusInBox(run->MainThreadId())) {
      sample.dialog = now - start;
      const toolkit::KernelHandle thread(OpenThread(THREAD_QUERY_INFORMATION, FALSE, run->MainThreadId()));
      sample.cpu = CpuMilliseconds(thread.Get());
    }
    Sleep(1);
  }
  return run;
}

Sample StartOnce(const std::wstring& program, const std::string& ini) {
  Sample sample;
  const auto run = StartToDialog(program, ini, sample);
  Sleep(kSettleMilliseconds);
  // Wine reports the working set of another process, not its private bytes.
  PROCESS_MEMORY_COUNTERS memory{};
  memory.cb = sizeof memory;
  if (!GetProcessMemoryInfo(run->Process(), &memory, sizeof memory)) throw e2e::DriverError("GetProcessMemoryInfo failed");
  sample.workingSetKb = static_cast<double>(memory.WorkingSetSize) / 1024;
  return sample;
}

// What one program costs over the idle time at its dialog.
struct Idle {
  double guiThreadCpu = 0;  // Windows' figure, in the system's 10 ms steps
  bench::KernelCounts process, wineserver;
};

Idle IdleAtDialog(const std::wstring& program, const std::string& ini) {
  Sample sample;
  const auto run = StartToDialog(program, ini, sample);
  Sleep(kSettleMilliseconds);
  const int linuxProcess = bench::LinuxProcessRunning(run->WideExePath());
  const int wineserver = bench::Wineserver();
  if (linuxProcess == 0 || wineserver == 0) throw e2e::DriverError("benchmark: the Linux processes not found");
  const toolkit::KernelHandle thread(OpenThread(THREAD_QUERY_INFORMATION, FALSE, run->MainThreadId()));
  const double before = CpuMilliseconds(thread.Get());
  const bench::KernelCounts processBefore = bench::CountsOf(linuxProcess);
  const bench::KernelCounts wineserverBefore = bench::CountsOf(wineserver);
  Sleep(kIdleMilliseconds);
  Idle idle;
  idle.process = bench::CountsOf(linuxProcess) - processBefore;
  idle.wineserver = bench::CountsOf(wineserver) - wineserverBefore;
  idle.guiThreadCpu = CpuMilliseconds(thread.Get()) - before;
  return idle;
}

struct Spread {
  double median, min, max;
};

Spread SpreadOf(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return {values[values.size() / 2], values.front(), values.back()};
}

void PrintRow(const char* what, const std::vector<double>& mildan, const std::vector<double>& bare) {
  const Spread m = SpreadOf(mildan), b = SpreadOf(bare);
  std::printf("%-44s %8.1f (%7.1f-%7.1f) %8.1f (%7.1f-%7.1f) %6.2f\n", what, m.median, m.min, m.max, b.median, b.min,
              b.max, m.median / b.median);
}

double FileSize(const std::wstring& path) {
  WIN32_FILE_ATTRIBUTE_DATA data;
  if (!GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &data)) throw e2e::DriverError("no such file");
  return static_cast<double>((static_cast<ULONGLONG>(data.nFileSizeHigh) << 32) | data.nFileSizeLow);
}

std::wstring WindowsPath(const char* path) {
  std::wstring wide = e2e::Wide(path);
  if (!wide.empty() && wide.front() == L'/') wide = L"Z:" + wide;  // Wine's drive for the Unix root
  return wide;
}

// Rounds of the programs in turn at their dialogs, each idle for kIdleMilliseconds: mildan, the
// bare program, and the bare program with an empty timer as mildan's check has.
void PrintIdleRounds(const std::wstring& mildan, const std::wstring& bare, const std::wstring& bareTimer,
                     const std::string& ini, int rounds) {
  const std::wstring programs[] = {mildan, bare, bareTimer};
  std::vector<Idle> idles[3];
  for (int round = 0; round < rounds; ++round) {
    // Each first in turn, so that none always follows the same one's exit.
    for (int i = 0; i < 3; ++i) {
      const int program = (round + i) % 3;
      idles[program].push_back(IdleAtDialog(programs[program], ini));
    }
  }
  const auto column = [](const std::vector<Idle>& of, auto figure) {
    std::vector<double> values;
    for (const Idle& idle : of) values.push_back(static_cast<double>(figure(idle)));
    return values;
  };
  const auto median = [&](int program, auto figure) { return SpreadOf(column(idles[program], figure)).median; };
  const auto row = [&](const char* what, auto figure) {
    const Spread m = SpreadOf(column(idles[0], figure)), b = SpreadOf(column(idles[1], figure)),
                 t = SpreadOf(column(idles[2], figure));
    std::printf("%-42s %7.1f (%6.1f-%6.1f) %7.1f (%6.1f-%6.1f) %7.1f (%6.1f-%6.1f) %5.2f\n", what, m.median, m.min,
                m.max, b.median, b.min, b.max, t.median, t.min, t.max, m.median / b.median);
  };
  std::printf("idle %lu s at the dialog: median (min-max) of %d rounds; the lock's own Linux process (the\n"
              "program without \"/watch\": its watcher is not counted), all its threads; ratio = mildan / bare\n",
              kIdleMilliseconds / 1000, rounds);
  std::printf("%-42s %23s %23s %23s %5s\n", "", "mildan", "bare", "bare + empty timer", "ratio");
  const auto cpu = [](const Idle& i) { return i.process.cpuMilliseconds; };
  const auto wakeUps = [](const Idle& i) { return i.process.wakeUps; };
  row("process CPU (ms)", cpu);
  row("  GUI thread CPU, in 10 ms steps (ms)", [](const Idle& i) { return i.guiThreadCpu; });
  row("wake-ups (voluntary context switches)", wakeUps);
  row("involuntary context switches", [](const Idle& i) { return i.process.preemptions; });
  row("wineserver CPU meanwhile (ms)", [](const Idle& i) { return i.wineserver.cpuMilliseconds; });
  row("wineserver wake-ups meanwhile", [](const Idle& i) { return i.wineserver.wakeUps; });
  const double ticks = static_cast<double>(kIdleMilliseconds / kCheckMilliseconds);
  std::printf("process CPU: mildan - bare, medians: %.1f ms\n", median(0, cpu) - median(1, cpu));
  char title[64];
  std::snprintf(title, sizeof title, "per tick of %lu ms (%.0f ticks), from the medians", kCheckMilliseconds, ticks);
  std::printf("%-54s %8s %9s\n", title, "CPU (ms)", "wake-ups");
  const auto perTick = [&](const char* what, int more, int less) {
    std::printf("  %-52s %8.3f %9.2f\n", what, (median(more, cpu) - median(less, cpu)) / ticks,
                (median(more, wakeUps) - median(less, wakeUps)) / ticks);
  };
  perTick("mildan above the bare program", 0, 1);
  perTick("  the empty timer (bare + timer above bare)", 2, 1);
  perTick("  the check's own work (mildan above bare + timer)", 0, 2);
  std::fflush(stdout);
}

// A stored verifier, so that mildan goes straight to the unlock dialog (no first-run setup).
std::string BenchIni() { return "[Setting]\r\nPassword=\xA2" + MakePasswordVerifier("password") + "\xA3\r\n"; }

}  // namespace

// One start with Wine's debug channels on for the started program only.
int TracedStart(const char* program) {
  wchar_t channels[512];
  const DWORD length = GetEnvironmentVariableW(L"TRACED_WINEDEBUG", channels, static_cast<DWORD>(std::size(channels)));
  if (length == 0 || length >= std::size(channels)) {
    std::fputs("TRACED_WINEDEBUG is not set\n", stderr);
    return 2;
  }
  wchar_t own[512];
  const DWORD ownLength = GetEnvironmentVariableW(L"WINEDEBUG", own, static_cast<DWORD>(std::size(own)));
  SetEnvironmentVariableW(L"WINEDEBUG", channels);
  Sample sample;
  auto run = StartToDialog(WindowsPath(program), BenchIni(), sample);
  SetEnvironmentVariableW(L"WINEDEBUG", ownLength > 0 && ownLength < std::size(own) ? own : nullptr);
  Sleep(kSettleMilliseconds);
  return 0;
}

int main(int argc, char** argv) {
  if (argc == 3 && std::string(argv[1]) == "--traced") {
    try {
      return TracedStart(argv[2]);
    } catch (const e2e::DriverError& error) {
      std::fprintf(stderr, "%s\n", error.what());
      return 1;
    }
  }
  const bool idleOnly = argc > 1 && std::string(argv[1]) == "--idle";
  const int first = idleOnly ? 2 : 1;
  if (argc < first + 3) {
    std::fputs("usage: startup_bench MILDAN_EXE BARE_EXE BARE_TIMER_EXE [RUNS [IDLE_ROUNDS]]\n"
               "       startup_bench --idle MILDAN_EXE BARE_EXE BARE_TIMER_EXE [IDLE_ROUNDS]\n",
               stderr);
    return 2;
  }
  const std::wstring mildan = WindowsPath(argv[first]), bare = WindowsPath(argv[first + 1]),
                     bareTimer = WindowsPath(argv[first + 2]);
  const auto count = [&](int at, int otherwise) { return argc > at ? std::max(1, std::atoi(argv[at])) : otherwise; };
  const int runs = idleOnly ? 0 : count(first + 3, kDefaultRuns);
  const int idleRounds = count(idleOnly ? first + 3 : first + 4, kDefaultIdleRounds);
  const std::string ini = BenchIni();

  try {
    // One start of each first, untimed: the first start of a program reads it from disk.
    StartOnce(mildan, ini);
    StartOnce(bare, ini);
    StartOnce(bareTimer, ini);
    if (!idleOnly) {
      Figures m, b;
      for (int run = 0; run < runs; ++run) {
        // Alternately first, so that neither always follows the other's exit.
        if (run % 2 == 0) {
          m.Add(StartOnce(mildan, ini));
          b.Add(StartOnce(bare, ini));
        } else {
          b.Add(StartOnce(bare, ini));
          m.Add(StartOnce(mildan, ini));
        }
      }
      std::printf("start-up: median (min-max) of %d alternating runs; ratio = mildan / bare\n", runs);
      std::printf("%-44s %28s %28s %6s\n", "", "mildan", "bare", "ratio");
      PrintRow("start -> covered, taskbar hidden (ms)", m.covered, b.covered);
      PrintRow("start -> dialog up, focus in its box (ms)", m.dialog, b.dialog);
      PrintRow("GUI thread CPU to the dialog (ms)", m.cpu, b.cpu);
      PrintRow("working set at the dialog (KB)", m.workingSetKb, b.workingSetKb);
      const double mildanSize = FileSize(mildan), bareSize = FileSize(bare);
      std::printf("%-44s %28.0f %28.0f %6.2f\n", "executable (bytes)", mildanSize, bareSize, mildanSize / bareSize);
      std::fflush(stdout);
    }
    PrintIdleRounds(mildan, bare, bareTimer, ini, idleRounds);
  } catch (const e2e::DriverError& error) {
    std::fprintf(stderr, "%s\n", error.what());
    return 1;
  }
  return 0;
}
