// Displays plugged in while locked with every display covered (the bench of plugged-displays-run.sh:
// one display at first, 1024x768). Each new display gets a cover, made then and so put in front of
// the program's other windows by the system; the unlock dialog, the first-run setup and every box
// stay in front of every cover, also once they have followed the pointer onto a new display, and
// the window in use keeps the activation.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LockSteps.h"
#include "PluggedDisplays.h"
#include "support/DisplaySize.h"

using namespace e2e;
using namespace lock_steps;
using plugged_displays::DisplaysPlugged;
using plugged_displays::kPrimary;
using testing_support::Describe;

namespace {

const RECT kRight{1024, 0, 1824, 600};
const RECT kBelow{0, 768, 640, 1248};

// The lock screen and the covers: every window of the lock's that is black over a display.
std::vector<HWND> CoveringWindowsOf(const MildanRun& run) {
  std::vector<HWND> covering = TopLevelWindows({.processId = run.ProcessId(), .className = L"TCoverForm", .visible = true});
  covering.push_back(WaitLockScreen(run));
  return covering;
}

void WaitCovers(const MildanRun& run, size_t count) {
  WaitUntil([&] { return CoveringWindowsOf(run).size() == count + 1; },
            [&] { return std::to_string(count) + " covers besides the lock screen: " + DescribeWindowsOf(run.ProcessId()); });
}

// Met walking from `front` to the back of the z-order.
bool InFrontOf(HWND front, HWND behind) {
  for (HWND window = GetWindow(front, GW_HWNDNEXT); window; window = GetWindow(window, GW_HWNDNEXT)) {
    if (window == behind) return true;
  }
  return false;
}

// Every window that is up in front of every covering window; the one in use, the last, active.
void ExpectInFront(const MildanRun& run, const std::vector<HWND>& up) {
  for (HWND covering : CoveringWindowsOf(run)) {
    for (HWND window : up) {
      EXPECT_TRUE(InFrontOf(window, covering)) << Describe(window) << " is not in front of " << Describe(covering);
    }
  }
  EXPECT_EQ(ActiveOf(ThreadOf(up.back())), up.back()) << "active: " << Describe(ActiveOf(ThreadOf(up.back())));
}

bool WholeOn(const RECT& window, const RECT& display) {
  return window.left >= display.left && window.top >= display.top && window.right <= display.right &&
         window.bottom <= display.bottom;
}

struct Up {
  std::vector<HWND> windows;  // the one in use last
  HWND dialog = nullptr;      // the unlock dialog, once it is up
};

TEST(PluggedDisplays, TheDialogsStayInFrontOfEveryNewCover) {
  const struct {
    const char* name;
    std::string ini;
    Up (*bringUp)(const MildanRun& run);
    void (*finish)(const MildanRun& run, const Up& up);
  } cases[] = {
      {"the unlock dialog, with a half-typed entry", IniWith(kPasswordVerifier) + "Displays=All\r\n",
       [](const MildanRun& run) {
         HWND dialog = WaitUnlockDialog(run);
         WaitForFocus(EditOf(dialog));
         TypeText(L"pass");
         WaitUntil([&] { return EditText(EditOf(dialog)) == L"pass"; }, "the first half typed");
         return Up{{dialog}, dialog};
       },
       [](const MildanRun& run, const Up& up) {
         EXPECT_EQ(EditText(EditOf(up.dialog)), L"pass") << "what was typed stays";
         EnterText(up.dialog, L"word");
         ExpectUnlock(run, kPasswordText);
       }},
      {"the mismatch box over the unlock dialog", IniWith(kPasswordVerifier) + "Displays=All\r\n",
       [](const MildanRun& run) {
         HWND dialog = WaitUnlockDialog(run);
         EnterText(dialog, L"wrong");
         return Up{{dialog, ExpectMessageBox(run, kMismatchCaption, kMismatchText)}, dialog};
       },
       [](const MildanRun& run, const Up& up) {
         PressButton(up.windows.back(), IDOK);
         EnterText(up.dialog, L"password");
         ExpectUnlock(run, kPasswordText);
       }},
      {"the first-run setup", "[Setting]\r\nDisplays=All\r\n",
       [](const MildanRun& run) { return Up{{WaitSetupDialog(run)}}; },
       [](const MildanRun& run, const Up&) {
         PressButton(ChoosePassword(run, L"secret"), IDNO);
         EnterText(WaitUnlockDialog(run), L"secret");
         ExpectUnlock(run, kPasswordText);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    MoveMouseTo(Centre(kPrimary));
    MildanRun run({.ini = c.ini});
    const Up up = c.bringUp(run);
    WaitUntil([&] { return ActiveOf(ThreadOf(up.windows.back())) == up.windows.back(); }, "the window in use active");
    WaitCovers(run, 0);
    {
      const struct {
        std::vector<RECT> displays;
        size_t covers;
      } plugs[] = {{{kPrimary, kRight}, 1}, {{kPrimary, kRight, kBelow}, 2}};
      DisplaysPlugged plugged({kPrimary});
      for (const auto& plug : plugs) {
        SCOPED_TRACE(std::to_string(plug.displays.size()) + " displays");
        plugged_displays::PlugIn(plug.displays);
        WaitCovers(run, plug.covers);
        ExpectInFront(run, up.windows);
      }
      // The pointer rests on the display plugged in last: what is up moves there, still in front.
      MoveMouseTo(Centre(kBelow));
      WaitUntil([&] { return WholeOn(WindowRect(up.windows.back()), kBelow); },
                [&] { return "the window in use on the new display: " + Describe(up.windows.back()); });
      ExpectInFront(run, up.windows);
      MoveMouseTo(Centre(kPrimary));
    }
    WaitCovers(run, 0);
    c.finish(run, up);
  }
}

}  // namespace
