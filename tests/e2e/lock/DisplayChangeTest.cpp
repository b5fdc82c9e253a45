// The display's size changes while locked: the lock screen, its labels, the hidden taskbar and
// the dialog follow, also once the shell has reacted to the change; each announcement of a change
// is followed as it is handled.
#include <windows.h>
#include <dbt.h>

#include <gtest/gtest.h>


#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "LockSteps.h"
#include "support/DisplaySize.h"

using namespace e2e;
using namespace lock_steps;

namespace {

using testing_support::Describe;

// How the system announces a change of the displays.
struct Announcement {
  const char* name;
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
};
const Announcement kDisplayAnnouncements[] = {
    {"WM_DISPLAYCHANGE", WM_DISPLAYCHANGE, 32, MAKELPARAM(1024, 768)},
    {"WM_DEVICECHANGE with DBT_DEVNODES_CHANGED", WM_DEVICECHANGE, DBT_DEVNODES_CHANGED, 0},
    {"WM_SETTINGCHANGE with SPI_SETWORKAREA", WM_SETTINGCHANGE, SPI_SETWORKAREA, 0},
};

// Sent to the lock's window alone, as the system sends it to each window: the shell, which a
// broadcast would reach too, answers some of them by showing its taskbar again in its own time.
void Announce(HWND window, const Announcement& announcement) {
  SendMessageTimeoutW(window, announcement.message, announcement.wParam, announcement.lParam, SMTO_ABORTIFHUNG,
                      kDefaultTimeout, nullptr);
}

bool Whole(const RECT& window, int width, int height) {
  return window.left >= 0 && window.top >= 0 && window.right <= width && window.bottom <= height;
}

TEST(DisplayChange, TheLockFollowsEachNewSizeOfTheDisplay) {
  MildanRun run({.ini = IniWith(kPasswordVerifier)});
  HWND dialog = WaitUnlockDialog(run);
  WaitForFocus(EditOf(dialog));
  HWND lockScreen = WaitLockScreen(run);
  EXPECT_FALSE(TaskbarVisible());

  // Dragged to the lower right, the dialog is cut by the first, smaller display.
  const RECT designed = WindowRect(dialog);
  const int dialogWidth = designed.right - designed.left, dialogHeight = designed.bottom - designed.top;
  SetWindowPos(dialog, nullptr, 1024 - dialogWidth - 10, 768 - dialogHeight - 10, 0, 0,
               SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);

  testing_support::DisplaySizeRestored restored;
  for (const SIZE size : {SIZE{800, 600}, SIZE{640, 480}, SIZE{1024, 768}}) {
    const int width = size.cx, height = size.cy;
    SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
    const RECT dialogBefore = WindowRect(dialog);
    ASSERT_TRUE(testing_support::SetDisplaySize({width, height}));

    // The lock screen over the display and its lines at the lower right, drawn once: no line
    // left where it was before the change.
    auto misplaced = [&] {
      const RECT cover = WindowRect(lockScreen);
      if (cover.left != 0 || cover.top != 0 || cover.right != width || cover.bottom != height) {
        return "the lock screen at " + Describe(cover) + ", not over " + Describe(RECT{0, 0, width, height});
      }
      const Screenshot shot = Screenshot::Capture();
      const LockScreenLines lines = LinesOn(shot, width, height);
      const RECT display{0, 0, width, height};
      const Rgb lime{0, 255, 0}, aqua{0, 255, 255};
      if (shot.Count(display, lime) != shot.Count(lines.product, lime) ||
          shot.Count(display, aqua) != shot.Count(lines.version, aqua)) {
        return std::string("a line drawn where it was before");
      }
      return LinesMisplaced(lines, width, height - 130, height - 100);
    };
    WaitUntil([&] { return misplaced().empty(); }, misplaced, kPromisedMs);
    // The shell shows its taskbar again once it has seen the change itself, after the program.
    WaitUntil([] { return !TaskbarVisible(); }, "the taskbar hidden after the change", kPromisedMs);
    Sleep(1500);
    EXPECT_FALSE(TaskbarVisible()) << "the taskbar that the shell showed again after the change";
    EXPECT_EQ(misplaced(), "");

    const RECT placed = WindowRect(dialog);
    EXPECT_TRUE(IsWindowVisible(dialog));
    EXPECT_TRUE(Whole(placed, width, height)) << Describe(placed);
    EXPECT_EQ(placed.right - placed.left, dialogWidth);
    EXPECT_EQ(placed.bottom - placed.top, dialogHeight);
    if (Whole(dialogBefore, width, height)) {
      EXPECT_EQ(Describe(placed), Describe(dialogBefore)) << "a dialog that the display holds whole stays";
    } else {
      EXPECT_EQ(placed.left, (width - dialogWidth) / 2);
      EXPECT_EQ(placed.top, (height - dialogHeight) / 2);
    }
    Screenshot::Capture().Save("display-change-" + std::to_string(width) + "x" + std::to_string(height));
  }

  EnterText(dialog, L"password");
  ExpectUnlock(run, "認証に成功しました。");
}

// Each announcement of a display change alone, with no change (so the check, which looks at the
// displays, sees none): the lock screen that another program moved is laid out over the display
// again, and the taskbar shown meanwhile hidden, once the announcement has been handled, round
// after round.
TEST(DisplayChange, EachAnnouncementIsFollowedAsItIsHandled) {
  MildanRun run({.ini = IniWith(kPasswordVerifier)});
  HWND dialog = WaitUnlockDialog(run);
  HWND lockScreen = WaitLockScreen(run);
  const RECT display{0, 0, 1024, 768};
  for (const Announcement& announcement : kDisplayAnnouncements) {
    for (int round = 1; round <= kHandlerRounds; ++round) {
      SCOPED_TRACE(std::string(announcement.name) + ", round " + std::to_string(round));
      SetWindowPos(lockScreen, nullptr, 100, 100, 400, 300, SWP_NOZORDER | SWP_NOACTIVATE);
      ShowTaskbar();
      Announce(lockScreen, announcement);
      WaitUntil([&] { return Describe(WindowRect(lockScreen)) == Describe(display) && !TaskbarVisible(); },
                [&] {
                  return "the lock screen over the display (it is at " + Describe(WindowRect(lockScreen)) +
                         ") and the taskbar hidden, as the announcement was handled";
                },
                kHandledAtOnceMs);
    }
  }
  EnterText(dialog, L"password");
  ExpectUnlock(run, "認証に成功しました。");
}

// While locked, no announcement shows the hidden taskbar, not even for a moment: on Windows the
// taskbar is topmost and would flash over the cover at every device plugged in. A thread of the
// test looks at it every millisecond while the lock handles each announcement, round after round.
TEST(DisplayChange, NoAnnouncementShowsTheHiddenTaskbar) {
  std::vector<Announcement> announcements(std::begin(kDisplayAnnouncements), std::end(kDisplayAnnouncements));
  announcements.push_back({"TaskbarCreated", RegisterWindowMessageW(L"TaskbarCreated"), 0, 0});
  MildanRun run({.ini = IniWith(kPasswordVerifier)});
  HWND dialog = WaitUnlockDialog(run);
  HWND lockScreen = WaitLockScreen(run);
  const HWND taskbar = Taskbar();
  WaitUntil([] { return !TaskbarVisible(); }, "the taskbar hidden by the lock");

  for (const auto& announcement : announcements) {
    SCOPED_TRACE(announcement.name);
    std::atomic<bool> done{false};
    std::atomic<int> looks{0}, seen{0};
    std::thread watch([&] {
      while (!done) {
        ++looks;
        if (IsWindowVisible(taskbar)) ++seen;
        Sleep(1);
      }
    });
    for (int round = 1; round <= kHandlerRounds; ++round) {
      Announce(lockScreen, announcement);
      Sleep(50);  // the shell takes the requests posted to it
    }
    Sleep(600);  // and a tick of the check after them
    done = true;
    watch.join();
    EXPECT_EQ(seen.load(), 0) << "the taskbar seen visible in " << seen << " of " << looks << " looks";
  }
  EnterText(dialog, L"password");
  ExpectUnlock(run, "認証に成功しました。");
}

}  // namespace
