// Start-up side by side: mildan.exe (and an older build of it, if given) and the bare program
// (bare_lock.exe), started in turn in fresh folders. For each: start → display covered with the
// taskbar hidden, start → unlock dialog up with the focus in its box, the memory at the dialog, the
// executable's size; then, in rounds, what the lock's process costs while it waits at the dialog
// with nothing happening, beside the bare program and the bare program with an empty timer
// (bare_timer.exe).
// Usage: startup_bench [--idle] [--idle-seconds S] [--before OLDER_MILDAN_EXE]
//                      MILDAN_EXE BARE_EXE BARE_TIMER_EXE [RUNS [IDLE_ROUNDS]]
//          --idle: the idle rounds alone (then the fourth argument is IDLE_ROUNDS);
//          --idle-seconds: how long each idle round lasts (30 s unless given)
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
// After the dialog is up, before the idle costs are read: the start's last work (the paints, the
// pointer's first messages) is over by then.
constexpr DWORD kIdleSettleMilliseconds = 2000;
constexpr DWORD kDefaultIdleMilliseconds = 30000;  // how long the idle costs are measured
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

Idle IdleAtDialog(const std::wstring& program, const std::string& ini, DWORD idleMilliseconds) {
  Sample sample;
  const auto run = StartToDialog(program, ini, sample);
  Sleep(kIdleSettleMilliseconds);
  const int linuxProcess = bench::LinuxProcessRunning(run->WideExePath());
  const int wineserver = bench::Wineserver();
  if (linuxProcess == 0 || wineserver == 0) throw e2e::DriverError("benchmark: the Linux processes not found");
  const toolkit::KernelHandle thread(OpenThread(THREAD_QUERY_INFORMATION, FALSE, run->MainThreadId()));
  const double before = CpuMilliseconds(thread.Get());
  const bench::KernelCounts processBefore = bench::CountsOf(linuxProcess);
  const bench::KernelCounts wineserverBefore = bench::CountsOf(wineserver);
  Sleep(idleMilliseconds);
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

// The programs compared: mildan, maybe an older build of it ("before"), then the bare program and
// the bare program with an empty timer. Every ratio is a mildan build's over the bare program's.
struct Programs {
  std::vector<std::wstring> mildans;  // this build, then the build before
  std::wstring bare, bareTimer;
};

const char* MildanName(size_t i) { return i == 0 ? "mildan" : "before"; }

// Rounds of starts, each program first in turn, so that none always follows the same one's exit.
template <typename Result, typename Measure>
std::vector<std::vector<Result>> InRotation(const std::vector<std::wstring>& programs, int rounds, Measure measure) {
  std::vector<std::vector<Result>> results(programs.size());
  for (int round = 0; round < rounds; ++round) {
    for (size_t i = 0; i < programs.size(); ++i) {
      const size_t program = (static_cast<size_t>(round) + i) % programs.size();
      results[program].push_back(measure(programs[program]));
    }
  }
  return results;
}

void PrintStartUp(const Programs& programs, const std::string& ini, int runs) {
  std::vector<std::wstring> started = programs.mildans;
  started.push_back(programs.bare);
  const size_t bare = started.size() - 1;
  const auto samples =
      InRotation<Sample>(started, runs, [&](const std::wstring& program) { return StartOnce(program, ini); });
  std::printf("start-up: median (min-max) of %d runs in turn; ratio = mildan / bare\n", runs);
  std::printf("%-44s", "");
  for (size_t i = 0; i < programs.mildans.size(); ++i) std::printf(" %28s", MildanName(i));
  std::printf(" %28s", "bare");
  for (size_t i = 0; i < programs.mildans.size(); ++i) std::printf(" %6s", i == 0 ? "ratio" : "before");
  std::printf("\n");
  const auto row = [&](const char* what, double Sample::*figure) {
    std::vector<Spread> spreads;
    for (const std::vector<Sample>& of : samples) {
      std::vector<double> values;
      for (const Sample& sample : of) values.push_back(sample.*figure);
      spreads.push_back(SpreadOf(values));
    }
    std::printf("%-44s", what);
    for (const Spread& s : spreads) std::printf(" %8.1f (%7.1f-%7.1f)", s.median, s.min, s.max);
    for (size_t i = 0; i < programs.mildans.size(); ++i) {
      std::printf(" %6.2f", spreads[i].median / spreads[bare].median);
    }
    std::printf("\n");
  };
  row("start -> covered, taskbar hidden (ms)", &Sample::covered);
  row("start -> dialog up, focus in its box (ms)", &Sample::dialog);
  row("GUI thread CPU to the dialog (ms)", &Sample::cpu);
  row("working set at the dialog (KB)", &Sample::workingSetKb);
  std::printf("%-44s", "executable (bytes)");
  for (const std::wstring& program : started) std::printf(" %28.0f", FileSize(program));
  for (size_t i = 0; i < programs.mildans.size(); ++i) {
    std::printf(" %6.2f", FileSize(programs.mildans[i]) / FileSize(programs.bare));
  }
  std::printf("\n");
  std::fflush(stdout);
}

// Rounds of the programs in turn at their dialogs, each idle for that long: the mildan builds, the
// bare program, and the bare program with an empty timer as mildan's check has.
void PrintIdleRounds(const Programs& programs, const std::string& ini, int rounds, DWORD idleMilliseconds) {
  std::vector<std::wstring> started = programs.mildans;
  started.push_back(programs.bare);
  started.push_back(programs.bareTimer);
  const size_t mildans = programs.mildans.size(), bare = mildans, bareTimer = mildans + 1;
  const auto idles = InRotation<Idle>(
      started, rounds, [&](const std::wstring& program) { return IdleAtDialog(program, ini, idleMilliseconds); });
  const auto column = [&](size_t program, auto figure) {
    std::vector<double> values;
    for (const Idle& idle : idles[program]) values.push_back(static_cast<double>(figure(idle)));
    return values;
  };
  const auto median = [&](size_t program, auto figure) { return SpreadOf(column(program, figure)).median; };
  const auto row = [&](const char* what, auto figure) {
    std::printf("%-42s", what);
    for (size_t i = 0; i < started.size(); ++i) {
      const Spread s = SpreadOf(column(i, figure));
      std::printf(" %7.1f (%6.1f-%6.1f)", s.median, s.min, s.max);
    }
    for (size_t i = 0; i < mildans; ++i) std::printf(" %6.2f", median(i, figure) / median(bare, figure));
    std::printf("\n");
  };
  std::printf("idle %lu s at the dialog: median (min-max) of %d rounds; the lock's own Linux process (the\n"
              "program without \"/watch\": its watcher is not counted), all its threads; ratio = mildan / bare\n",
              idleMilliseconds / 1000, rounds);
  std::printf("%-42s", "");
  for (size_t i = 0; i < mildans; ++i) std::printf(" %23s", MildanName(i));
  std::printf(" %23s %23s", "bare", "bare + empty timer");
  for (size_t i = 0; i < mildans; ++i) std::printf(" %6s", i == 0 ? "ratio" : "before");
  std::printf("\n");
  const auto cpu = [](const Idle& i) { return i.process.cpuMilliseconds; };
  const auto wakeUps = [](const Idle& i) { return i.process.wakeUps; };
  row("process CPU (ms)", cpu);
  row("  GUI thread CPU, in 10 ms steps (ms)", [](const Idle& i) { return i.guiThreadCpu; });
  row("wake-ups (voluntary context switches)", wakeUps);
  row("involuntary context switches", [](const Idle& i) { return i.process.preemptions; });
  row("wineserver CPU meanwhile (ms)", [](const Idle& i) { return i.wineserver.cpuMilliseconds; });
  row("wineserver wake-ups meanwhile", [](const Idle& i) { return i.wineserver.wakeUps; });
  const double ticks = static_cast<double>(idleMilliseconds / kCheckMilliseconds);
  const double per30s = 30000.0 / idleMilliseconds;
  for (size_t i = 0; i < mildans; ++i) {
    std::printf("process CPU, %s - bare, medians: %.1f ms; - bare + empty timer: %+.1f ms per 30 s\n", MildanName(i),
                median(i, cpu) - median(bare, cpu), (median(i, cpu) - median(bareTimer, cpu)) * per30s);
  }
  char title[64];
  std::snprintf(title, sizeof title, "per tick of %lu ms (%.0f ticks), from the medians", kCheckMilliseconds, ticks);
  std::printf("%-54s %8s %9s\n", title, "CPU (ms)", "wake-ups");
  const auto perTick = [&](const std::string& what, size_t more, size_t less) {
    std::printf("  %-52s %8.3f %9.2f\n", what.c_str(), (median(more, cpu) - median(less, cpu)) / ticks,
                (median(more, wakeUps) - median(less, wakeUps)) / ticks);
  };
  perTick("the empty timer (bare + timer above bare)", bareTimer, bare);
  for (size_t i = 0; i < mildans; ++i) {
    const std::string name = MildanName(i);
    perTick(name + " above the bare program", i, bare);
    perTick("  the check's own work (" + name + " above bare + timer)", i, bareTimer);
  }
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
  bool idleOnly = false;
  DWORD idleMilliseconds = kDefaultIdleMilliseconds;
  Programs programs;
  std::vector<std::string> positional;
  for (int i = 1; i < argc; ++i) {
    const std::string argument = argv[i];
    if (argument == "--idle") {
      idleOnly = true;
    } else if (argument == "--idle-seconds" && i + 1 < argc) {
      idleMilliseconds = static_cast<DWORD>(std::max(1, std::atoi(argv[++i]))) * 1000;
    } else if (argument == "--before" && i + 1 < argc) {
      programs.mildans.push_back(WindowsPath(argv[++i]));
    } else {
      positional.push_back(argument);
    }
  }
  if (positional.size() < 3) {
    std::fputs("usage: startup_bench [--idle] [--idle-seconds S] [--before OLDER_MILDAN_EXE]\n"
               "                     MILDAN_EXE BARE_EXE BARE_TIMER_EXE [RUNS [IDLE_ROUNDS]]\n",
               stderr);
    return 2;
  }
  programs.mildans.insert(programs.mildans.begin(), WindowsPath(positional[0].c_str()));
  programs.bare = WindowsPath(positional[1].c_str());
  programs.bareTimer = WindowsPath(positional[2].c_str());
  const auto count = [&](size_t at, int otherwise) {
    return positional.size() > at ? std::max(1, std::atoi(positional[at].c_str())) : otherwise;
  };
  const int runs = count(3, kDefaultRuns);
  const int idleRounds = count(idleOnly ? 3 : 4, kDefaultIdleRounds);
  const std::string ini = BenchIni();

  try {
    // One start of each first, untimed: the first start of a program reads it from disk.
    for (const std::wstring& mildan : programs.mildans) StartOnce(mildan, ini);
    StartOnce(programs.bare, ini);
    StartOnce(programs.bareTimer, ini);
    if (!idleOnly) PrintStartUp(programs, ini, runs);
    PrintIdleRounds(programs, ini, idleRounds, idleMilliseconds);
  } catch (const e2e::DriverError& error) {
    std::fprintf(stderr, "%s\n", error.what());
    return 1;
  }
  return 0;
}
