// Times what the user waits for: from the start of mildan.exe to the display covered with the
// unlock dialog up, and from Enter in the dialog to the answer's message box.
#include <windows.h>

#include <cstdio>
#include <string>

#include "Timing.h"
#include "e2e/driver/Driver.h"
#include "lock/PasswordVerifier.h"

namespace {

constexpr int kRuns = 5;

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

HWND CoveredWithDialog(const e2e::MildanRun& run) {
  const auto dialogs = e2e::TopLevelWindows({.processId = run.ProcessId(), .className = L"TInputForm", .visible = true});
  if (dialogs.empty() || e2e::TaskbarVisible()) return nullptr;
  const auto covers = e2e::TopLevelWindows({.processId = run.ProcessId(), .className = L"TForm1", .visible = true});
  if (covers.empty()) return nullptr;
  const RECT rect = e2e::WindowRect(covers.front());
  return rect.right - rect.left == GetSystemMetrics(SM_CXSCREEN) ? dialogs.front() : nullptr;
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

}  // namespace

int main() {
  const std::string ini = Ini(MakePasswordVerifier("password"));
  std::printf("median of %d runs, default cost (%u rounds)\n", kRuns, kVerifierDefaultRounds);

  bench::Print("start to display covered, unlock dialog up", bench::Median(kRuns, [&] {
                 const double start = bench::NowMilliseconds();
                 e2e::MildanRun run({.ini = ini});
                 PollFor([&] { return CoveredWithDialog(run); });
                 return bench::NowMilliseconds() - start;
               }));

  e2e::MildanRun run({.ini = ini});
  HWND dialog = e2e::WaitTopLevel({.processId = run.ProcessId(), .className = L"TInputForm", .visible = true});
  bench::Print("one check, wrong entry (Enter to message box)",
               bench::Median(kRuns, [&] { return CheckMilliseconds(run, dialog, L"wrong"); }));
  bench::Print("one check, right password (Enter to message box)",
               bench::Median(1, [&] { return CheckMilliseconds(run, dialog, L"password"); }));
  run.WaitForExit();
  return 0;
}
