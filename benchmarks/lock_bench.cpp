// Times what the user waits for after Enter in the unlock dialog (the answer's message box), and
// counts what the process holds over many wrong entries in one run (it must not grow), or over a
// lock held for minutes while the desktop changes around it.
// Usage: lock_bench [WRONG_ENTRIES]
//        lock_bench --soak-minutes N: N minutes at the dialog; each minute the taskbar shown again,
//        the display's size changed and a wrong entry answered.
#include <windows.h>
#include <psapi.h>
#include <winternl.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "LinuxProcess.h"
#include "Timing.h"
#include "e2e/driver/Driver.h"
#include "lock/PasswordVerifier.h"
#include "support/DisplaySize.h"

namespace {

constexpr int kRuns = 5;
constexpr int kDefaultWrongEntries = 1000;
constexpr int kSoakMinutesBetweenHoldings = 10;
// How long the soak waits for the lock to hide a taskbar again or to cover a new display size:
// what the lock promises (about half a second, a second or two), with room for a loaded machine.
constexpr e2e::Milliseconds kSoakPatience = 15000;

// Polls every millisecond (the driver's waits poll every 20).
template <typename Probe>
auto PollFor(Probe probe) {
  const double limit = bench::NowMilliseconds() + 30000;
  for (;;) {
    if (auto result = probe()) return result;
    if (bench::NowMilliseconds() > limit) throw e2e::DriverError("benchmark: timed out");
    Sleep(1);
  }
}

std::string Ini(const std::string& verifier) { return "[Setting]\r\nPassword=\xA2" + verifier + "\xA3\r\n"; }

HWND WaitDialog(const e2e::MildanRun& run) {
  return e2e::WaitTopLevel({.processId = run.ProcessId(), .className = L"TInputForm", .visible = true});
}

// One check: the entry typed, then the time from Enter to the message box, which is answered
// (and must say the expected text, when one is given).
double CheckMilliseconds(const e2e::MildanRun& run, HWND dialog, const std::wstring& entry,
                         const char* expectedText = nullptr) {
  HWND edit = e2e::WaitChild(dialog, {.className = L"Edit"});
  e2e::WaitForFocus(edit);
  e2e::TypeText(entry);
  e2e::WaitUntil([&] { return e2e::EditText(edit).size() == entry.size(); }, "the entry typed");
  const double start = bench::NowMilliseconds();
  e2e::PressKey(VK_RETURN);
  HWND box = PollFor([&] { return e2e::FindMessageBox(run.ProcessId()); });
  const double elapsed = bench::NowMilliseconds() - start;
  if (expectedText && e2e::ReadMessageBox(box).text != e2e::Wide(expectedText)) {
    throw e2e::DriverError("benchmark: not the box expected: " + e2e::Describe(box));
  }
  e2e::PressButton(box, IDOK);
  return elapsed;
}

// What the process holds, as far as Wine tells another process: its handles (from the system's
// process list; GetProcessHandleCount and the GDI and USER counts give nothing there) and its
// working set.
struct Holdings {
  ULONG handles = 0;
  DWORD gdiObjects = 0, userObjects = 0;  // Windows counts them; Wine reports 0
  SIZE_T workingSet = 0;
  bench::KernelCounts kernel;  // its Linux process's, when asked for
};

ULONG HandleCountOf(DWORD processId) {
  std::vector<BYTE> buffer(1 << 20);
  ULONG needed = 0;
  if (NtQuerySystemInformation(SystemProcessInformation, buffer.data(), static_cast<ULONG>(buffer.size()), &needed) !=
      0) {
    throw e2e::DriverError("NtQuerySystemInformation failed");
  }
  for (size_t offset = 0;;) {
    const auto* process = reinterpret_cast<const SYSTEM_PROCESS_INFORMATION*>(buffer.data() + offset);
    if (reinterpret_cast<ULONG_PTR>(process->UniqueProcessId) == processId) return process->HandleCount;
    if (process->NextEntryOffset == 0) throw e2e::DriverError("process not listed");
    offset += process->NextEntryOffset;
  }
}

Holdings HoldingsOf(const e2e::MildanRun& run) {
  Holdings holdings;
  holdings.handles = HandleCountOf(run.ProcessId());
  holdings.gdiObjects = GetGuiResources(run.Process(), GR_GDIOBJECTS);
  holdings.userObjects = GetGuiResources(run.Process(), GR_USEROBJECTS);
  PROCESS_MEMORY_COUNTERS memory{};
  memory.cb = sizeof memory;
  GetProcessMemoryInfo(run.Process(), &memory, sizeof memory);
  holdings.workingSet = memory.WorkingSetSize;
  return holdings;
}

void PrintHoldings(const char* when, const Holdings& h) {
  std::printf("  %-16s handles %5lu  GDI objects %5lu  USER objects %5lu  working set %9.1f KB\n", when, h.handles,
              h.gdiObjects, h.userObjects, static_cast<double>(h.workingSet) / 1024);
}

// Wrong entries one after another in one run; a verifier of few rounds keeps each check short.
void Soak(int entries) {
  e2e::MildanRun run({.ini = Ini(MakePasswordVerifier("password", 1000, "salt of the soak"))});
  HWND dialog = WaitDialog(run);
  Holdings afterFirst, afterTen, afterHalf;
  for (int entry = 1; entry <= entries; ++entry) {
    CheckMilliseconds(run, dialog, L"wrong");
    if (entry == 1) afterFirst = HoldingsOf(run);
    if (entry == 10) afterTen = HoldingsOf(run);
    if (entry == entries / 2) afterHalf = HoldingsOf(run);
  }
  std::printf("%d wrong entries in one run (checks of 1000 rounds; GDI and USER objects: Wine reports 0):\n", entries);
  PrintHoldings("after the first", afterFirst);
  PrintHoldings("after 10", afterTen);
  PrintHoldings("after half", afterHalf);
  PrintHoldings("after the last", HoldingsOf(run));
  std::fflush(stdout);
}

HWND LockScreen(const e2e::MildanRun& run) {
  return e2e::WaitTopLevel({.processId = run.ProcessId(), .className = L"TForm1", .visible = true});
}

using testing_support::DisplaySizeRestored;
using testing_support::SetDisplaySize;

// The lock hides a taskbar shown again; the milliseconds until it has.
double TaskbarShownAgain() {
  e2e::ShowTaskbar();
  const double start = bench::NowMilliseconds();
  e2e::WaitUntil([] { return !e2e::TaskbarVisible(); }, "the lock to hide the taskbar shown again", kSoakPatience);
  return bench::NowMilliseconds() - start;
}

// The lock screen over the whole display and the taskbar hidden.
bool Holds(const e2e::MildanRun& run, SIZE size) {
  const RECT cover = e2e::WindowRect(LockScreen(run));
  return cover.left == 0 && cover.top == 0 && cover.right == size.cx && cover.bottom == size.cy &&
         !e2e::TaskbarVisible();
}

// The display's size changed; the milliseconds until the lock screen covers the new size and the
// taskbar (which the shell shows again after a change) is hidden.
double DisplayChanged(const e2e::MildanRun& run, SIZE size) {
  const double start = bench::NowMilliseconds();
  if (!SetDisplaySize(size)) throw e2e::DriverError("the display's size could not be changed");
  e2e::WaitUntil([&] { return Holds(run, size); }, "the lock screen over the new display size, the taskbar hidden",
                 kSoakPatience);
  return bench::NowMilliseconds() - start;
}

void PrintSoakRow(int minute, const Holdings& h, const Holdings& previous, int minutesSince) {
  const bench::KernelCounts since = h.kernel - previous.kernel;
  const double perMinute = minutesSince > 0 ? 1.0 / minutesSince : 0;
  std::printf("%6d %8lu %6lu %6lu %11.1f %11.1f %11.1f %11.0f %8u\n", minute, h.handles, h.gdiObjects, h.userObjects,
              static_cast<double>(h.workingSet) / 1024, h.kernel.cpuMilliseconds, since.cpuMilliseconds * perMinute,
              static_cast<double>(since.wakeUps) * perMinute, h.kernel.threads);
  std::fflush(stdout);
}

struct Times {
  std::vector<double> values;
  void Print(const char* what) {
    std::sort(values.begin(), values.end());
    std::printf("  %-50s median %7.1f  max %7.1f ms\n", what, values[values.size() / 2], values.back());
  }
};

// The lock held for minutes at its dialog (a verifier of the default cost), the desktop changing
// around it each minute; what it holds and what it has cost, at the start, every ten minutes and
// at the end.
void TimedSoak(int minutes) {
  e2e::MildanRun run({.ini = Ini(MakePasswordVerifier("password"))});
  HWND dialog = WaitDialog(run);
  e2e::WaitForFocus(e2e::WaitChild(dialog, {.className = L"Edit"}));
  const int linuxProcess = bench::LinuxProcessRunning(run.WideExePath());
  if (linuxProcess == 0) throw e2e::DriverError("benchmark: the lock's Linux process not found");
  const auto holdings = [&] {
    Holdings h = HoldingsOf(run);
    h.kernel = bench::CountsOf(linuxProcess);
    return h;
  };
  DisplaySizeRestored restored;
  std::printf("soak: %d minutes at the unlock dialog; each minute the taskbar shown again, the display's size\n"
              "changed (800x600 and 1024x768 in turn) and a wrong entry answered. The lock's own process\n"
              "(Linux process %d, the program without \"/watch\": its watcher is not counted).\n"
              "GDI and USER objects: Wine reports 0. CPU and wake-ups (voluntary context switches) of all its\n"
              "threads, per minute since the row before.\n",
              minutes, linuxProcess);
  std::printf("%6s %8s %6s %6s %11s %11s %11s %11s %8s\n", "minute", "handles", "GDI", "USER", "set (KB)",
              "CPU (ms)", "CPU/min", "wake-ups/min", "threads");
  Holdings previous = holdings();
  int previousMinute = 0;
  PrintSoakRow(0, previous, previous, 0);
  Times hidden, covered, answered;
  const double start = bench::NowMilliseconds();
  for (int minute = 1; minute <= minutes; ++minute) {
    const bool small = minute % 2 == 1;
    hidden.values.push_back(TaskbarShownAgain());
    covered.values.push_back(DisplayChanged(run, small ? SIZE{800, 600} : SIZE{1024, 768}));
    answered.values.push_back(CheckMilliseconds(run, dialog, L"wrong", "パスワードが一致しません"));
    const double next = start + 60000.0 * minute;
    while (bench::NowMilliseconds() < next) {
      if (!run.Running()) throw e2e::DriverError("benchmark: the lock ended during the soak");
      Sleep(static_cast<DWORD>(std::min(1000.0, std::max(1.0, next - bench::NowMilliseconds()))));
    }
    if (!Holds(run, small ? SIZE{800, 600} : SIZE{1024, 768})) {
      throw e2e::DriverError("benchmark: the lock no longer holds at minute " + std::to_string(minute) + "; windows:" +
                             e2e::DescribeWindowsOf(run.ProcessId()));
    }
    if (minute == 1 || minute % kSoakMinutesBetweenHoldings == 0 || minute == minutes) {
      const Holdings now = holdings();
      PrintSoakRow(minute, now, previous, minute - previousMinute);
      previous = now;
      previousMinute = minute;
    }
  }
  std::printf("over the %d minutes:\n", minutes);
  hidden.Print("taskbar shown again -> hidden by the lock");
  covered.Print("display changed -> covered, taskbar hidden");
  answered.Print("wrong entry: Enter -> mismatch box");
  std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::string(argv[1]) == "--soak-minutes") {
    try {
      TimedSoak(std::max(1, std::atoi(argv[2])));
      return 0;
    } catch (const e2e::DriverError& error) {
      std::fprintf(stderr, "%s\n", error.what());
      return 1;
    }
  }
  const int wrongEntries = argc > 1 ? std::max(1, std::atoi(argv[1])) : kDefaultWrongEntries;
  std::printf("median of %d runs, default cost (%u rounds)\n", kRuns, text::kVerifierDefaultRounds);
  {
    e2e::MildanRun run({.ini = Ini(MakePasswordVerifier("password"))});
    HWND dialog = WaitDialog(run);
    bench::Print("one check, wrong entry (Enter to message box)",
                 bench::Median(kRuns, [&] { return CheckMilliseconds(run, dialog, L"wrong"); }));
    bench::Print("one check, right password (Enter to message box)",
                 bench::Median(1, [&] { return CheckMilliseconds(run, dialog, L"password"); }));
    run.WaitForExit();
  }
  Soak(wrongEntries);
  return 0;
}
