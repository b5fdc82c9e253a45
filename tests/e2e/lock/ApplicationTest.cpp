// The program as the system sees it: its task-list window, how it starts and how it is ended.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>

#include "LockSteps.h"

using namespace e2e;
using namespace lock_steps;

namespace {

// The program's own orderly ends: the watcher, which would show the taskbar after any end, is
// stopped first.
TEST(Application, ACloseRequestFromTheTaskListEndsTheProgramWithTheTaskbarBack) {
  MildanRun run({.ini = IniWith(kPasswordVerifier)});
  WaitUnlockDialog(run);
  StopWatcher(run);
  EXPECT_FALSE(TaskbarVisible());
  PostMessageW(run.WaitWindow({.className = L"TApplication"}), WM_CLOSE, 0, 0);
  EXPECT_EQ(run.WaitForExit(), 0u);
  EXPECT_TRUE(TaskbarVisible());
}

TEST(Application, TheSessionEndingShowsTheTaskbarAgain) {
  MildanRun run({.ini = IniWith(kPasswordVerifier)});
  WaitUnlockDialog(run);
  StopWatcher(run);
  EXPECT_FALSE(TaskbarVisible());
  PostMessageW(run.WaitWindow({.className = L"TApplication"}), WM_ENDSESSION, TRUE, ENDSESSION_LOGOFF);
  EXPECT_EQ(run.WaitForExit(), 0u);
  EXPECT_TRUE(TaskbarVisible());
}

TEST(Application, StartedMinimizedItLocksOnlyWhenRestored) {
  const struct {
    const char* how;
    void (*restore)(HWND application);
  } ways[] = {
      {"its system menu's Restore", [](HWND application) { PostMessageW(application, WM_SYSCOMMAND, SC_RESTORE, 0); }},
      {"shown restored by another program", [](HWND application) { ShowWindowAsync(application, SW_RESTORE); }},
  };
  for (const auto& way : ways) {
    SCOPED_TRACE(way.how);
    MildanRun run({.ini = IniWith(kPasswordVerifier), .show = SW_SHOWMINNOACTIVE});
    HWND application = run.WaitWindow({.className = L"TApplication"});
    WaitUntil([&] { return IsIconic(application) != FALSE; }, "the application minimized");
    // Idle, waiting for input: whatever it would show at its start is up by now.
    ASSERT_EQ(WaitForInputIdle(run.Process(), 10000), 0u);
    EXPECT_TRUE(TopLevelWindows({.processId = run.ProcessId(), .className = L"TForm1", .visible = true}).empty());
    EXPECT_TRUE(TaskbarVisible());

    way.restore(application);
    WaitLockScreen(run);
    HWND dialog = WaitUnlockDialog(run);
    EXPECT_FALSE(TaskbarVisible());
    EnterText(dialog, L"password");
    ExpectUnlock(run, "認証に成功しました。");
  }
}

TEST(Application, FormsAreScaledOnADenserDisplay) {
  DisplayDensity density(144);
  MildanRun run({.ini = IniWith(kPasswordVerifier)});
  HWND dialog = WaitUnlockDialog(run);
  const RECT client = ClientRectOnScreen(dialog);
  EXPECT_EQ(client.right - client.left, 360);
  EXPECT_EQ(client.bottom - client.top, 171);
  const RECT edit = WindowRect(EditOf(dialog));
  EXPECT_EQ(edit.left - client.left, 36);
  EXPECT_EQ(edit.right - edit.left, 278);
  Screenshot::Capture().Save("unlock-dialog-144dpi");

  // The labels' offsets from the bottom grow with them (130 and 100 at 96 pixels per inch): on the
  // screen, the product line in lime ends above the version line in aqua, both at the right edge.
  const Screenshot shot = CaptureWhen(
      [](const Screenshot& s) { return LinesMisplaced(LinesOn(s, 1024, 768), 1024, 768 - 195, 768 - 150).empty(); },
      "both lines drawn at the lower right");
  const LockScreenLines lines = LinesOn(shot, 1024, 768);
  EXPECT_LT(lines.product.bottom, lines.version.top) << "the two lines do not overlap";
  // Drawn in the larger fonts: taller than the 22 and 14 rows of their ink at 96 pixels per inch.
  EXPECT_GT(lines.product.bottom - lines.product.top, 22 * 5 / 4);
  EXPECT_GT(lines.version.bottom - lines.version.top, 14 * 5 / 4);

  EnterText(dialog, L"password");
  ExpectUnlock(run, "認証に成功しました。");
}

}  // namespace
