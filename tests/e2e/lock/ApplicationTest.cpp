// The program as the system sees it: its task-list window, how it starts and how it is ended.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>

#include "LockSteps.h"
#include "toolkit/Raii.h"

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

// The display's density for programs started while it lives (the prefix's LogPixels).
class DisplayDensity {
 public:
  explicit DisplayDensity(DWORD pixelsPerInch) {
    RegCreateKeyExW(HKEY_CURRENT_USER, L"Control Panel\\Desktop", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                    key_.Receive(), nullptr);
    DWORD size = sizeof previous_;
    hadValue_ = RegQueryValueExW(key_.Get(), L"LogPixels", nullptr, nullptr, reinterpret_cast<BYTE*>(&previous_),
                                 &size) == ERROR_SUCCESS;
    RegSetValueExW(key_.Get(), L"LogPixels", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&pixelsPerInch),
                   sizeof pixelsPerInch);
  }
  ~DisplayDensity() {
    if (hadValue_) {
      RegSetValueExW(key_.Get(), L"LogPixels", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&previous_),
                     sizeof previous_);
    } else {
      RegDeleteValueW(key_.Get(), L"LogPixels");
    }
  }

 private:
  toolkit::RegKey key_;
  DWORD previous_ = 96;
  bool hadValue_ = false;
};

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
  HWND lockScreen = WaitLockScreen(run);
  HWND product = WaitChild(lockScreen, {.className = L"Static", .text = Wide("ミルダン　ｆｏｒ　ｗｉｎｄｏｗｓ")});
  HWND version = WaitChild(lockScreen, {.className = L"Static", .text = Wide("Ｖｅｒｓｉｏｎ 1.20")});
  EXPECT_EQ(WindowRect(product).top, 768 - 195);
  EXPECT_EQ(WindowRect(version).top, 768 - 150);
  EXPECT_EQ(WindowRect(product).right, 1024);
  EXPECT_EQ(WindowRect(version).right, 1024);
  const Rgb lime{0, 255, 0}, aqua{0, 255, 255};
  const RECT labels{512, 500, 1024, 768};
  const Screenshot shot =
      CaptureWhen([&](const Screenshot& s) { return s.Count(labels, lime) > 0 && s.Count(labels, aqua) > 0; },
                  "both labels drawn");
  int limeBottom = -1, aquaTop = 768, rightmost = -1;
  for (int y = labels.top; y < labels.bottom; ++y) {
    for (int x = labels.left; x < labels.right; ++x) {
      const Rgb pixel = shot.At(x, y);
      if (pixel == lime) limeBottom = std::max(limeBottom, y);
      if (pixel == aqua) aquaTop = std::min(aquaTop, y);
      if (pixel == lime || pixel == aqua) rightmost = std::max(rightmost, x);
    }
  }
  EXPECT_LT(limeBottom, aquaTop) << "the two lines do not overlap";
  EXPECT_GT(rightmost, 1024 - 30) << "the lines end near the right edge";

  EnterText(dialog, L"password");
  ExpectUnlock(run, "認証に成功しました。");
}

}  // namespace
