// The program as the system sees it: its task-list window, how it starts and how it is ended.
#include <windows.h>

#include <gtest/gtest.h>

#include "LockSteps.h"

using namespace e2e;
using namespace lock_steps;

namespace {

TEST(Application, ACloseRequestFromTheTaskListEndsTheProgramWithTheTaskbarBack) {
  MildanRun run({.ini = IniWith(kPasswordVerifier)});
  WaitUnlockDialog(run);
  EXPECT_FALSE(TaskbarVisible());
  PostMessageW(run.WaitWindow({.className = L"TApplication"}), WM_CLOSE, 0, 0);
  EXPECT_EQ(run.WaitForExit(), 0u);
  EXPECT_TRUE(TaskbarVisible());
}

TEST(Application, TheSessionEndingShowsTheTaskbarAgain) {
  MildanRun run({.ini = IniWith(kPasswordVerifier)});
  WaitUnlockDialog(run);
  PostMessageW(run.WaitWindow({.className = L"TApplication"}), WM_ENDSESSION, TRUE, ENDSESSION_LOGOFF);
  EXPECT_EQ(run.WaitForExit(), 0u);
  EXPECT_TRUE(TaskbarVisible());
}

TEST(Application, StartedMinimizedItLocksOnlyWhenRestored) {
  MildanRun run({.ini = IniWith(kPasswordVerifier), .show = SW_SHOWMINNOACTIVE});
  HWND application = run.WaitWindow({.className = L"TApplication"});
  WaitUntil([&] { return IsIconic(application) != FALSE; }, "the application minimized");
  Sleep(300);
  EXPECT_TRUE(TopLevelWindows({.processId = run.ProcessId(), .className = L"TForm1", .visible = true}).empty());
  EXPECT_TRUE(TaskbarVisible());

  PostMessageW(application, WM_SYSCOMMAND, SC_RESTORE, 0);
  WaitLockScreen(run);
  HWND dialog = WaitUnlockDialog(run);
  EXPECT_FALSE(TaskbarVisible());
  EnterText(dialog, L"password");
  ExpectUnlock(run, "認証に成功しました。");
}

}  // namespace
