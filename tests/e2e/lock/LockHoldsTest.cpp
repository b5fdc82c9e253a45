// Whatever happens to the program while it locks, the lock holds or the desktop comes back: a
// fault, a kill from outside, a taskbar shown by something else, a second start, a start in the
// background.
#include <windows.h>

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

#include "LockSteps.h"
#include "support/Owners.h"
#include "toolkit/Raii.h"

using namespace e2e;
using namespace lock_steps;

namespace {

constexpr DWORD kAccessViolation = 0xC0000005;

bool Ended(const toolkit::KernelHandle& process) { return WaitForSingleObject(process.Get(), 0) == WAIT_OBJECT_0; }

// The lock is up, at the dialog a case names: the setup (no settings file) or the unlock dialog.
struct Stage {
  const char* name;
  std::optional<std::string> ini;
  HWND (*wait)(const MildanRun&);
};
const Stage kStages[] = {
    {"at the unlock dialog", IniWith(kPasswordVerifier), WaitUnlockDialog},
    {"during the first-run setup", std::nullopt, WaitSetupDialog},
};

TEST(LockHolds, AFaultInsideTheProgramShowsTheTaskbarWithoutTheWatcher) {
  MildanRun run({.ini = IniWith(kPasswordVerifier)});
  HWND dialog = WaitUnlockDialog(run);

  // Killed alone, the watcher leaves the lock as it is.
  StopWatcher(run);
  ASSERT_EQ(WaitForInputIdle(run.Process(), 10000), 0u);
  EXPECT_TRUE(run.Running());
  EXPECT_FALSE(TaskbarVisible());
  EXPECT_TRUE(IsWindowVisible(dialog));

  // A thread of the program runs into a bad address.
  const toolkit::KernelHandle faulting(CreateRemoteThread(
      run.Process(), nullptr, 0, reinterpret_cast<LPTHREAD_START_ROUTINE>(static_cast<ULONG_PTR>(0x10)), nullptr, 0,
      nullptr));
  ASSERT_TRUE(faulting);
  EXPECT_EQ(run.WaitForExit(), kAccessViolation);
  WaitUntil([] { return TaskbarVisible(); }, "the taskbar back after the fault");
}

TEST(LockHolds, AKillFromOutsideShowsTheTaskbarAndEndsTheWatcher) {
  for (const Stage& stage : kStages) {
    SCOPED_TRACE(stage.name);
    MildanRun run({.ini = stage.ini});
    stage.wait(run);
    toolkit::KernelHandle watcher = WaitWatcher(run);
    ASSERT_FALSE(TaskbarVisible());
    ASSERT_TRUE(TerminateProcess(run.Process(), 1));
    EXPECT_EQ(run.WaitForExit(), 1u);
    WaitUntil([] { return TaskbarVisible(); }, "the taskbar back after the kill");
    WaitUntil([&] { return Ended(watcher); }, "the watcher ended with the lock");
  }
}

TEST(LockHolds, AfterAnUnlockTheWatcherEndsToo) {
  MildanRun run({.ini = IniWith(kPasswordVerifier)});
  HWND dialog = WaitUnlockDialog(run);
  toolkit::KernelHandle watcher = WaitWatcher(run);
  EnterText(dialog, L"password");
  ExpectUnlock(run, kPasswordText);
  WaitUntil([&] { return Ended(watcher); }, "the watcher ended with the lock");
  EXPECT_TRUE(TaskbarVisible());
}

TEST(LockHolds, ATaskbarShownWithoutAMessageIsHiddenAgain) {
  MildanRun run({.ini = IniWith(kPasswordVerifier)});
  HWND dialog = WaitUnlockDialog(run);
  for (const ULONGLONG seconds : {1, 8, 15}) {
    SCOPED_TRACE(std::to_string(seconds) + " s after the start");
    const ULONGLONG at = run.StartedAt() + seconds * 1000;
    if (const ULONGLONG now = GetTickCount64(); now < at) Sleep(static_cast<DWORD>(at - now));
    ShowTaskbar();
    // Checked twice a second: hidden within the promise's limit.
    WaitUntil([] { return !TaskbarVisible(); }, "the taskbar hidden again", kPromisedMs);
  }
  EnterText(dialog, L"password");
  ExpectUnlock(run, kPasswordText);
}

size_t DialogsUp() {
  return TopLevelWindows({.className = L"TInputForm", .visible = true}).size() +
         TopLevelWindows({.className = L"TInputQuery", .visible = true}).size();
}

TEST(LockHolds, ASecondStartHandsTheKeyboardToTheRunningLockAndEnds) {
  for (const Stage& stage : kStages) {
    SCOPED_TRACE(stage.name);
    MildanRun first({.ini = stage.ini});
    HWND dialog = stage.wait(first);
    WaitForFocus(EditOf(dialog));
    {
      OtherProgramWindow other;
      other.Activate();
      // Another folder, no settings file: a copy that locked would start the first-run setup there.
      MildanRun second;
      EXPECT_EQ(second.WaitForExit(), 0u);
      EXPECT_FALSE(second.IniExists()) << "the second start writes nothing";
      WaitUntil([&] { return GetForegroundWindow() == dialog; }, "the running lock's dialog in front");
      EXPECT_EQ(DialogsUp(), 1u);
      EXPECT_FALSE(TaskbarVisible());
    }
    // The driver shows the taskbar once a run of it is over; the lock that runs hides it again.
    WaitUntil([] { return !TaskbarVisible(); }, "the taskbar hidden by the running lock");
    if (stage.ini) {
      EnterText(dialog, L"password");
    } else {
      EnterText(dialog, L"chosen");
      PressButton(ExpectStartupQuestion(first), IDNO);
      EnterText(WaitUnlockDialog(first), L"chosen");
    }
    ExpectUnlock(first, kPasswordText);
  }
}

TEST(LockHolds, TwoStartsAtTheSameMomentMakeOneLock) {
  for (int round = 1; round <= 3; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    MildanRun one({.ini = IniWith(kPasswordVerifier), .suspended = true});
    MildanRun other({.ini = IniWith(kPasswordVerifier), .suspended = true});
    one.Resume();
    other.Resume();
    WaitUntil([&] { return !one.Running() || !other.Running(); }, "one of the two starts ended");
    const MildanRun& ended = one.Running() ? other : one;
    const MildanRun& locking = one.Running() ? one : other;
    EXPECT_EQ(ended.WaitForExit(), 0u);
    HWND dialog = WaitUnlockDialog(locking);
    EXPECT_EQ(DialogsUp(), 1u);
    EnterText(dialog, L"password");
    ExpectUnlock(locking, kPasswordText);
  }
}

TEST(LockHolds, AMarkHeldByWhatIsNoRunningLockKeepsNoStartFromLocking) {
  ForEachMarkHolderThatIsNoCopy(L"Local\\mildan.lock", "ミルダン", [] {
    MildanRun run({.ini = IniWith(kPasswordVerifier)});
    HWND dialog = WaitUnlockDialog(run);
    EXPECT_FALSE(TaskbarVisible());
    EnterText(dialog, L"password");
    ExpectUnlock(run, kPasswordText);
  });
}

// The test's hook in every program of the desktop for as long as this lives: no lock screen can be
// activated.
class LockScreenActivationRefused {
 public:
  LockScreenActivationRefused() : module_(LoadLibraryW(ACTIVATION_REFUSAL_DLL)) {
    if (!module_) ThrowLastError("cannot load the activation refusal");
    // Through a pointer to a function of no arguments, the type of any exported function.
    const auto hook = reinterpret_cast<HOOKPROC>(
        reinterpret_cast<void (*)()>(GetProcAddress(module_.Get(), "RefuseLockScreenActivation")));
    if (!hook) ThrowLastError("the activation refusal has no hook");
    hook_ = SetWindowsHookExW(WH_CBT, hook, module_.Get(), 0);
    if (!hook_) ThrowLastError("SetWindowsHookExW");
  }
  ~LockScreenActivationRefused() { UnhookWindowsHookEx(hook_); }
  LockScreenActivationRefused(const LockScreenActivationRefused&) = delete;
  LockScreenActivationRefused& operator=(const LockScreenActivationRefused&) = delete;

 private:
  testing_support::ModuleHandle module_;
  HHOOK hook_ = nullptr;
};

// Started in the background (show command 4), its lock screen shown but refused the activation:
// the lock comes all the same, by the rule for a lock screen not activated, about a second after
// it is shown, and never before that.
TEST(LockHolds, ALockScreenKeptFromActivationLocksAfterAboutASecond) {
  LockScreenActivationRefused refused;
  MildanRun run({.ini = IniWith(kPasswordVerifier), .show = SW_SHOWNOACTIVATE});
  WaitLockScreen(run);
  const ULONGLONG shownAt = GetTickCount64();
  WaitUntil([] { return !TaskbarVisible(); }, "the lock");
  const ULONGLONG lockedAt = GetTickCount64();
  // Two ticks of the check (500 ms) after it was shown: the first tick can come at once.
  EXPECT_GE(lockedAt - shownAt, 400u) << "locked before the rule's time: the activation was not refused";
  HWND dialog = WaitUnlockDialog(run);
  EnterText(dialog, L"password");
  ExpectUnlock(run, kPasswordText);
}

// The rule waits for a second tick of the check that sees the lock screen shown, not the first.
// Started minimised, the lock screen is shown when the application is restored, at a moment that
// each start moves; the ticks are told afterwards by the check's re-hide of a shown taskbar, on
// the same 500 ms steps. A start shown too near a tick to tell which one saw it first is made again.
TEST(LockHolds, ALockScreenKeptFromActivationWaitsForASecondTick) {
  LockScreenActivationRefused refused;
  int told = 0;
  for (int start = 1; start <= 6 && told < 2; ++start) {
    SCOPED_TRACE("start " + std::to_string(start));
    WaitUntil([] { return TaskbarVisible(); }, "the taskbar shown before the start");
    MildanRun run({.ini = IniWith(kPasswordVerifier), .show = SW_SHOWMINNOACTIVE});
    HWND application = run.WaitWindow({.className = L"TApplication"});
    ASSERT_EQ(WaitForInputIdle(run.Process(), 10000), 0u);
    Sleep(static_cast<DWORD>(start * 170 % 500));
    PostMessageW(application, WM_SYSCOMMAND, SC_RESTORE, 0);
    const double shown = WhenVisible(run.ProcessId(), L"TForm1");
    const double locked = WhenHidden(Taskbar(), kDefaultTimeout);
    HWND dialog = WaitUnlockDialog(run);
    const double tick = NextTick(Taskbar());
    // The tick that locked (its hide comes a few milliseconds after it), and the one before it.
    const double lockTick = tick - kCheckPeriodMs * std::round((tick - locked) / kCheckPeriodMs);
    const double before = lockTick - kCheckPeriodMs;
    if (std::abs(locked - lockTick) < 150 && std::abs(before - shown) >= 40) {
      ++told;
      EXPECT_GT(before, shown) << "locked by the first tick that saw the lock screen, "
                               << static_cast<int>(lockTick - shown) << " ms after it was shown";
    }
    EnterText(dialog, L"password");
    ExpectUnlock(run, kPasswordText);
  }
  EXPECT_EQ(told, 2) << "starts that the ticks tell";
}

}  // namespace
