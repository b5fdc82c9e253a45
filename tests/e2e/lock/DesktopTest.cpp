// The lock on a desktop that moves while it is locked: a restarted shell, switching back to the
// program, a quit from outside, copying from the password boxes.
#include <windows.h>

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "LockSteps.h"
#include "toolkit/Raii.h"

using namespace e2e;
using namespace lock_steps;

namespace {

void BroadcastTaskbarCreated() { Broadcast(RegisterWindowMessageW(L"TaskbarCreated")); }

TEST(Desktop, ANewTaskbarIsHiddenAgainWhileLocked) {
  MildanRun run({.ini = IniWith(kPasswordVerifier)});
  HWND dialog = WaitUnlockDialog(run);
  // A restarted shell shows its new taskbar, then says so: hidden once the announcement has been
  // handled, by its handler, round after round.
  for (int round = 1; round <= kHandlerRounds; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    ShowTaskbar();
    BroadcastTaskbarCreated();
    WaitUntil([] { return !TaskbarVisible(); }, "the new taskbar hidden as the announcement was handled",
              kHandledAtOnceMs);
  }
  EnterText(dialog, L"password");
  ExpectUnlock(run, "認証に成功しました。");
}

TEST(Desktop, ANewTaskbarIsLeftAloneWhenNothingIsLocked) {
  MildanRun run({.ini = IniWith(kPasswordVerifier), .show = SW_SHOWMINNOACTIVE});
  HWND application = run.WaitWindow({.className = L"TApplication"});
  WaitUntil([&] { return IsIconic(application) != FALSE; }, "the application minimized");
  BroadcastTaskbarCreated();
  ASSERT_EQ(WaitForInputIdle(run.Process(), 10000), 0u);
  EXPECT_TRUE(TaskbarVisible());
}

// Alt+Tab and the task list activate the application's window, of which only the entry is seen:
// the dialog that was in use comes back with the keyboard.
void SwitchBackThroughTheApplicationWindow(const MildanRun& run, HWND dialog) {
  OtherProgramWindow other;
  other.Activate();
  SetForegroundWindow(run.WaitWindow({.className = L"TApplication"}));
  HWND edit = EditOf(dialog);
  WaitUntil([&] { return GetForegroundWindow() == dialog && FocusOf(run.MainThreadId()) == edit; },
            "the dialog active again with the focus in its box");
}

TEST(Desktop, SwitchingToTheApplicationGivesTheKeyboardBackToItsDialog) {
  {
    SCOPED_TRACE("the unlock dialog");
    MildanRun run({.ini = IniWith(kPasswordVerifier)});
    HWND dialog = WaitUnlockDialog(run);
    WaitForFocus(EditOf(dialog));
    SwitchBackThroughTheApplicationWindow(run, dialog);
    EnterText(dialog, L"password");
    ExpectUnlock(run, "認証に成功しました。");
  }
  {
    SCOPED_TRACE("the setup dialog");
    MildanRun run;
    HWND setup = WaitSetupDialog(run);
    WaitForFocus(EditOf(setup));
    SwitchBackThroughTheApplicationWindow(run, setup);
    EnterText(setup, L"chosen");
    PressButton(ExpectStartupQuestion(run), IDNO);
    EnterText(WaitUnlockDialog(run), L"chosen");
    ExpectUnlock(run, "認証に成功しました。");
  }
}

TEST(Desktop, AQuitFromOutsideEndsTheProgramWithTheTaskbarBack) {
  const struct {
    const char* when;
    std::optional<std::string> ini;
    bool setup;
  } cases[] = {
      {"at the unlock dialog", IniWith(kPasswordVerifier), false},
      {"during the first-run setup", std::nullopt, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.when);
    MildanRun run({.ini = c.ini});
    if (c.setup) {
      WaitSetupDialog(run);
    } else {
      WaitUnlockDialog(run);
    }
    // The program's own end: without the watcher, which would show the taskbar after any end.
    StopWatcher(run);
    ASSERT_FALSE(TaskbarVisible());
    ASSERT_TRUE(PostThreadMessageW(run.MainThreadId(), WM_QUIT, 0, 0));
    EXPECT_EQ(run.WaitForExit(), 0u);
    EXPECT_TRUE(TaskbarVisible());
    if (c.setup) {
      EXPECT_FALSE(run.IniExists()) << "nothing written on the way out";
    }
  }
}

TEST(Desktop, ThePasswordBoxesGiveNothingToCopy) {
  const struct {
    const char* box;
    std::optional<std::string> ini;
    HWND (*wait)(const MildanRun&);
    std::wstring typed;
  } cases[] = {
      {"the unlock dialog", IniWith(kPasswordVerifier), WaitUnlockDialog, L"secret"},
      {"the setup dialog", std::nullopt, WaitSetupDialog, L"chosen"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.box);
    MildanRun run({.ini = c.ini});
    HWND edit = EditOf(c.wait(run));
    WaitForFocus(edit);
    TypeText(c.typed);
    WaitUntil([&] { return EditText(edit) == c.typed; }, "the typed text");
    ExpectNothingToCopy(edit, c.typed);
  }
}

}  // namespace
