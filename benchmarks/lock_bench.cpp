// Times what the user waits for after Enter in the unlock dialog (the answer's message box), and
// counts what the process holds over many wrong entries in one run (it must not grow).
// Usage: lock_bench [WRONG_ENTRIES]
#include <windows.h>
#include <psapi.h>
#include <winternl.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "Timing.h"
#include "e2e/driver/Driver.h"
#include "lock/PasswordVerifier.h"

namespace {

constexpr int kRuns = 5;
constexpr int kDefaultWrongEntries = 1000;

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

// One check: the entry typed, then the time from Enter to the message box.
double CheckMilliseconds(const e2e::MildanRun& run, HWND dialog, const std::wstring& entry) {
  HWND edit = e2e::WaitChild(dialog, {.className = L"Edit"});
  e2e::WaitForFocus(edit);
  e2e::TypeText(entry);
  e2e::WaitUntil([&] { return e2e::EditText(edit).size() == entry.size(); }, "the entry typed");
  const double start = bench::NowMilliseconds();
  e2e::PressKey(VK_RETURN);
  HWND box = PollFor([&] { return e2e::FindMessageBox(run.ProcessId()); });
  const double elapsed = bench::NowMilliseconds() - start;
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

}  // namespace

int main(int argc, char** argv) {
  const int wrongEntries = argc > 1 ? std::max(1, std::atoi(argv[1])) : kDefaultWrongEntries;
  std::printf("median of %d runs, default cost (%u rounds)\n", kRuns, kVerifierDefaultRounds);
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
