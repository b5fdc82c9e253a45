// Two displays (the bench of two-displays-run.sh): 1024x768 at (0,0), primary, and 800x600 at
// (1024,0). The Displays setting decides whether the second one is covered and its taskbar hidden.
#include <windows.h>

#include <gtest/gtest.h>


#include <cstdlib>
#include <string>
#include <utility>

#include "LockSteps.h"
#include "SettingsSteps.h"
#include "support/DisplaySize.h"
#include "support/Owners.h"
#include "support/TestFiles.h"

using namespace e2e;
using namespace lock_steps;

namespace {

const RECT kPrimary{0, 0, 1024, 768};
const RECT kSecond{1024, 0, 1824, 600};
constexpr Rgb kBlack{0, 0, 0};
constexpr Rgb kStandInBlue{0, 0, 200};

using testing_support::Describe;

long Area(const RECT& r) { return static_cast<long>(r.right - r.left) * (r.bottom - r.top); }

// A window of the secondary taskbar's class, of another process, for as long as the test: visible,
// or made hidden for the test to show.
class StandInTaskbar {
 public:
  enum Made { kVisible, kHidden };
  explicit StandInTaskbar(Made made = kVisible) {
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    std::wstring commandLine = L"\"" + Wide(STAND_IN_EXE) + L"\"" + (made == kHidden ? L" hidden" : L"");
    PROCESS_INFORMATION started{};
    if (!CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                        &started)) {
      ThrowLastError("cannot start the stand-in taskbar");
    }
    process_.Reset(started.hProcess);
    CloseHandle(started.hThread);
    // Idle once shown. Not waited for as visible: a lock may hide it before a poll sees it.
    if (WaitForInputIdle(process_.Get(), kDefaultTimeout) != 0) ThrowLastError("the stand-in taskbar never became idle");
    window_ = WaitTopLevel({.processId = started.dwProcessId, .className = L"Shell_SecondaryTrayWnd"});
  }
  ~StandInTaskbar() {
    PostMessageW(window_, WM_CLOSE, 0, 0);
    if (WaitForSingleObject(process_.Get(), kDefaultTimeout) != WAIT_OBJECT_0) TerminateProcess(process_.Get(), 1);
  }
  StandInTaskbar(const StandInTaskbar&) = delete;
  StandInTaskbar& operator=(const StandInTaskbar&) = delete;

  HWND Window() const { return window_; }

 private:
  toolkit::KernelHandle process_;
  HWND window_ = nullptr;
};

// The mouse pointer put on a display for the test, and back on the primary display's centre after.
class PointerOn {
 public:
  explicit PointerOn(const RECT& display) { MoveMouseTo(Centre(display)); }
  ~PointerOn() { MoveMouseTo(Centre(kPrimary)); }
  PointerOn(const PointerOn&) = delete;
  PointerOn& operator=(const PointerOn&) = delete;
};

bool WholeOn(const RECT& window, const RECT& display) {
  return window.left >= display.left && window.top >= display.top && window.right <= display.right &&
         window.bottom <= display.bottom;
}

// The window comes to lie whole on the display, centred on it.
void ExpectCentredOn(HWND window, const RECT& display, const char* what) {
  const auto centred = [&] {
    const RECT r = WindowRect(window);
    const POINT middle = Centre(display);
    return WholeOn(r, display) && std::abs((r.left + r.right) / 2 - middle.x) <= 1 &&
           std::abs((r.top + r.bottom) / 2 - middle.y) <= 1;
  };
  WaitUntil(centred, [&] { return std::string(what) + " centred on " + Describe(display) + ": it is at " +
                                  Describe(WindowRect(window)); },
            kPromisedMs);
}

// The window was whole on the display at the moment it was shown, before anything could move it.
void ExpectShownOn(const ShownWindows& shown, HWND window, const RECT& display, const char* what) {
  const RECT bounds = shown.BoundsWhenShown(window);
  EXPECT_TRUE(WholeOn(bounds, display)) << what << " shown at " << Describe(bounds) << ", not on " << Describe(display);
}

std::vector<HWND> CoversOf(const MildanRun& run) {
  return TopLevelWindows({.processId = run.ProcessId(), .className = L"TCoverForm", .visible = true});
}

TEST(TwoDisplays, TheBenchHasTwoMonitors) {
  ASSERT_EQ(GetSystemMetrics(SM_CMONITORS), 2);
  EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 1024);
  EXPECT_EQ(GetSystemMetrics(SM_CYSCREEN), 768);
  EXPECT_EQ(GetSystemMetrics(SM_CXVIRTUALSCREEN), 1824);
}

// Each value of the setting as a user may write it, with and without the marks.
TEST(TwoDisplays, TheSettingDecidesWhetherTheSecondDisplayIsCovered) {
  const struct {
    const char* name;
    std::string setting;  // the Displays line; empty: none
    bool all;
    bool reported;
  } cases[] = {
      {"no setting", "", false, false},
      {"Primary in another case", "Displays=pRIMARY\r\n", false, false},
      {"Primary between the marks", "Displays=\xA2Primary\xA3\r\n", false, false},
      {"All", "Displays=All\r\n", true, false},
      {"ALL between the marks", "Displays=\xA2" "ALL\xA3\r\n", true, false},
      {"an unknown value", "Displays=Both\r\n", true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    StandInTaskbar standIn;
    MildanRun run({.ini = IniWith(kPasswordVerifier) + c.setting});
    if (c.reported) {
      HWND box = ExpectMessageBox(run, "ミルダン",
                                  run.IniPath() + " の Displays の値「Both」は使えません。すべてのディスプレイを覆います");
      EXPECT_TRUE(ReadMessageBox(box).hasIcon);
      // Reported once the lock is up.
      EXPECT_EQ(CoversOf(run).size(), 1u);
      EXPECT_FALSE(VisibleOnceTaken(standIn.Window()));
      PressButton(box, IDOK);
    }
    HWND dialog = WaitUnlockDialog(run);
    WaitForFocus(EditOf(dialog));
    HWND lockScreen = WaitLockScreen(run);
    EXPECT_EQ(Describe(WindowRect(lockScreen)), Describe(kPrimary));
    const std::vector<HWND> covers = CoversOf(run);
    if (c.all) {
      ASSERT_EQ(covers.size(), 1u) << DescribeWindowsOf(run.ProcessId());
      EXPECT_EQ(Describe(WindowRect(covers[0])), Describe(kSecond));
      EXPECT_FALSE(VisibleOnceTaken(standIn.Window()));
      const Screenshot shot = CaptureWhen([](const Screenshot& s) { return s.Count(kSecond, kBlack) == Area(kSecond); },
                                          "the second display black");
      EXPECT_EQ(shot.Count(kSecond, kStandInBlue), 0);
    } else {
      EXPECT_TRUE(covers.empty()) << DescribeWindowsOf(run.ProcessId());
      EXPECT_TRUE(VisibleOnceTaken(standIn.Window()));
      const Screenshot shot = Screenshot::Capture();
      EXPECT_EQ(shot.Count(RECT{1024, 570, 1824, 600}, kStandInBlue), 800 * 30) << "the stand-in taskbar is seen";
      EXPECT_LT(shot.Count(kSecond, kBlack), Area(kSecond));
    }
    EnterText(dialog, L"736041");
    ExpectUnlock(run, "裏パスワードにて認証しました。");
    EXPECT_TRUE(VisibleOnceTaken(standIn.Window()));
  }
}

TEST(TwoDisplays, AllCoversBothDisplaysUntilTheUnlock) {
  StandInTaskbar standIn;
  MildanRun run({.ini = IniWith(kPasswordVerifier) + "Displays=All\r\n"});
  HWND dialog = WaitUnlockDialog(run);
  WaitForFocus(EditOf(dialog));
  HWND lockScreen = WaitLockScreen(run);
  HWND application = run.WaitWindow({.className = L"TApplication"});

  const std::vector<HWND> covers = CoversOf(run);
  ASSERT_EQ(covers.size(), 1u) << DescribeWindowsOf(run.ProcessId());
  HWND cover = covers[0];
  EXPECT_EQ(Describe(WindowRect(cover)), Describe(kSecond));
  EXPECT_EQ(Describe(WindowRect(lockScreen)), Describe(kPrimary));
  // Like the lock screen: disabled, borderless, owned by the application (no taskbar entry).
  for (HWND window : {lockScreen, cover}) {
    EXPECT_FALSE(IsWindowEnabled(window));
    EXPECT_EQ(Style(window) & (WS_CAPTION | WS_THICKFRAME), 0);
    EXPECT_EQ(ExStyle(window) & (WS_EX_APPWINDOW | WS_EX_TOPMOST), 0);
    EXPECT_EQ(Owner(window), application);
  }
  EXPECT_TRUE(ChildWindows(cover).empty()) << "no labels on the second display";
  const RECT onPrimary = WindowRect(dialog);
  EXPECT_TRUE(onPrimary.left >= 0 && onPrimary.top >= 0 && onPrimary.right <= 1024 && onPrimary.bottom <= 768)
      << Describe(onPrimary);
  EXPECT_FALSE(VisibleOnceTaken(standIn.Window()));

  const Screenshot shot = CaptureWhen(
      [](const Screenshot& s) {
        return s.Count(kSecond, kBlack) == Area(kSecond) && s.Count(RECT{0, 0, 1024, 300}, kBlack) == 1024 * 300;
      },
      "both displays black");
  CaptureSettled().Save("two-displays-locked");
  EXPECT_EQ(shot.Count(RECT{0, 0, 1824, 768}, kStandInBlue), 0);

  // A display change, as the system announces it to every window (with no change, so the check
  // sees none): the cover that another program moved matches its display again, and a secondary
  // taskbar that has appeared meanwhile is hidden too, once the announcement has been handled,
  // round after round.
  StandInTaskbar appeared(StandInTaskbar::kHidden);
  for (int round = 1; round <= kHandlerRounds; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    SetWindowPos(cover, nullptr, 1100, 100, 300, 200, SWP_NOZORDER | SWP_NOACTIVATE);
    ShowWindow(appeared.Window(), SW_SHOWNA);
    Broadcast(WM_DISPLAYCHANGE, 32, MAKELPARAM(1024, 768));
    WaitUntil([&] { return Describe(WindowRect(cover)) == Describe(kSecond) && !VisibleOnceTaken(appeared.Window()); },
              [&] {
                return "the cover over the second display (it is at " + Describe(WindowRect(cover)) +
                       ") and the secondary taskbar that appeared hidden, as the announcement was handled";
              },
              kHandledAtOnceMs);
  }
  EXPECT_EQ(CoversOf(run).size(), 1u) << DescribeWindowsOf(run.ProcessId());
  EXPECT_FALSE(VisibleOnceTaken(standIn.Window()));

  // The unlock's own end shows both: the watcher, which would after any end, is stopped.
  StopWatcher(run);
  EnterText(dialog, L"password");
  ExpectUnlock(run, "認証に成功しました。");
  EXPECT_TRUE(VisibleOnceTaken(standIn.Window()));
  EXPECT_TRUE(VisibleOnceTaken(appeared.Window()));
  WaitGone(cover);
  CaptureSettled().Save("two-displays-unlocked");
}

// A display's scale changes while locked: Windows tells a per-monitor aware program's windows on it
// with WM_DPICHANGED (Wine sends none: the test does, as the system would). The covers keep their
// displays' pixels, whatever rectangle comes with the message (here one of this process, which means
// nothing in the lock's); the lock screen keeps the primary display and lays its lines out again
// at the new scale: offsets from the bottom of 130 and 100 at 96 DPI, fonts of that DPI.
TEST(TwoDisplays, ANewScaleLeavesTheCoversOnTheirDisplaysAndTheLinesAtTheLowerRight) {
  MildanRun run({.ini = IniWith(kPasswordVerifier) + "Displays=All\r\n"});
  HWND dialog = WaitUnlockDialog(run);
  WaitForFocus(EditOf(dialog));
  HWND lockScreen = WaitLockScreen(run);
  const std::vector<HWND> covers = CoversOf(run);
  ASSERT_EQ(covers.size(), 1u) << DescribeWindowsOf(run.ProcessId());
  RECT suggested{100, 100, 400, 300};
  for (const int dpi : {144, 192, 120}) {
    SCOPED_TRACE(dpi);
    // The second display's scale first, then the primary's: each window is looked at once it has
    // handled its message (the lock screen lays the covers out again).
    for (const auto& [window, display] : {std::pair{covers[0], kSecond}, std::pair{lockScreen, kPrimary}}) {
      DWORD_PTR result = 0;
      ASSERT_TRUE(SendMessageTimeoutW(window, WM_DPICHANGED, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(&suggested),
                                      SMTO_ABORTIFHUNG, 5000, &result));
      EXPECT_EQ(Describe(WindowRect(window)), Describe(display));
    }
    const int productTop = 768 - MulDiv(130, dpi, 96), versionTop = 768 - MulDiv(100, dpi, 96);
    const Screenshot shot = CaptureWhen(
        [&](const Screenshot& s) { return LinesMisplaced(LinesOn(s, 1024, 768), 1024, productTop, versionTop).empty(); },
        "both lines at the lower right at their places of that DPI");
    const LockScreenLines lines = LinesOn(shot, 1024, 768);
    const LockScreenTexts texts = ExpectedLines(run);
    const FontSpec productFont{kProductLineFont.face, MulDiv(kProductLineFont.height, dpi, 96), true};
    const FontSpec versionFont{kVersionLineFont.face, MulDiv(kVersionLineFont.height, dpi, 96), true};
    EXPECT_EQ(InkDiffersFromText(shot, lines.product, Rgb{0, 255, 0}, texts.product, productFont), "");
    EXPECT_EQ(InkDiffersFromText(shot, lines.version, Rgb{0, 255, 255}, texts.version, versionFont), "");
    EXPECT_EQ(shot.Count(kSecond, kBlack), Area(kSecond)) << "the second display covered whole";
  }
  EXPECT_EQ(CoversOf(run).size(), 1u) << DescribeWindowsOf(run.ProcessId());
  EnterText(dialog, L"password");
  ExpectUnlock(run, "認証に成功しました。");
}

// The shell shows a secondary taskbar again on its own, with no message to the programs: the
// periodic check hides it again, round after round.
TEST(TwoDisplays, ASecondaryTaskbarShownWithoutAMessageIsHiddenAgain) {
  StandInTaskbar standIn;
  MildanRun run({.ini = IniWith(kPasswordVerifier) + "Displays=All\r\n"});
  HWND dialog = WaitUnlockDialog(run);
  WaitForFocus(EditOf(dialog));
  WaitUntil([&] { return !VisibleOnceTaken(standIn.Window()); }, "the secondary taskbar hidden by the lock");
  for (int round = 1; round <= 3; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    ShowWindow(standIn.Window(), SW_SHOWNA);
    ASSERT_TRUE(IsWindowVisible(standIn.Window()));
    WaitUntil([&] { return !VisibleOnceTaken(standIn.Window()); }, "the secondary taskbar hidden again", kPromisedMs);
  }
  EXPECT_FALSE(TaskbarVisible());
  EnterText(dialog, L"password");
  ExpectUnlock(run, kPasswordText);
  EXPECT_TRUE(VisibleOnceTaken(standIn.Window()));
}

// Held open without sharing by another program, the file says nothing of the displays: every one
// is covered and its taskbar hidden, whatever the file would have said.
TEST(TwoDisplays, ASettingsFileThatCannotBeReadCoversEveryDisplay) {
  const struct {
    const char* name;
    std::string setting;
  } cases[] = {
      {"no setting", ""},
      {"Primary", "Displays=\xA2Primary\xA3\r\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    StandInTaskbar standIn;
    toolkit::KernelHandle held;
    MildanRun run({.ini = IniWith(kPasswordVerifier) + c.setting, .prepare = [&](const std::string& folder) {
                     const HANDLE file = CreateFileA((folder + "mildan.ini").c_str(), GENERIC_READ | GENERIC_WRITE, 0,
                                                     nullptr, OPEN_EXISTING, 0, nullptr);
                     ASSERT_NE(file, INVALID_HANDLE_VALUE);
                     held.Reset(file);
                   }});
    ASSERT_TRUE(held);
    PressButton(ExpectMessageBox(run, "ミルダン", run.IniPath() + " を読み込めません"), IDOK);
    HWND dialog = WaitUnlockDialog(run);
    WaitForFocus(EditOf(dialog));
    EXPECT_EQ(Describe(WindowRect(WaitLockScreen(run))), Describe(kPrimary));
    const std::vector<HWND> covers = CoversOf(run);
    ASSERT_EQ(covers.size(), 1u) << DescribeWindowsOf(run.ProcessId());
    EXPECT_EQ(Describe(WindowRect(covers[0])), Describe(kSecond));
    EXPECT_FALSE(VisibleOnceTaken(standIn.Window()));
    // No password is known: the built-in master code unlocks.
    EnterText(dialog, L"736041");
    ExpectUnlock(run, kMasterCodeText);
    EXPECT_TRUE(VisibleOnceTaken(standIn.Window()));
  }
}

// Every orderly end that is not an unlock shows the hidden secondary taskbar again too.
TEST(TwoDisplays, EveryOrderlyEndShowsTheSecondaryTaskbarAgain) {
  const struct {
    const char* name;
    void (*end)(const MildanRun& run);
  } cases[] = {
      {"a close request to the application",
       [](const MildanRun& run) { PostMessageW(run.WaitWindow({.className = L"TApplication"}), WM_CLOSE, 0, 0); }},
      {"the session's end",
       [](const MildanRun& run) {
         PostMessageW(run.WaitWindow({.className = L"TApplication"}), WM_ENDSESSION, TRUE, ENDSESSION_LOGOFF);
       }},
      {"a WM_QUIT from outside", [](const MildanRun& run) { PostThreadMessageW(run.MainThreadId(), WM_QUIT, 0, 0); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    StandInTaskbar standIn;
    MildanRun run({.ini = IniWith(kPasswordVerifier) + "Displays=All\r\n"});
    WaitForFocus(EditOf(WaitUnlockDialog(run)));
    ASSERT_EQ(CoversOf(run).size(), 1u);
    ASSERT_FALSE(VisibleOnceTaken(standIn.Window()));
    // The program's own end: without the watcher, which would show the taskbars after any end.
    StopWatcher(run);
    c.end(run);
    EXPECT_EQ(run.WaitForExit(), 0u);
    EXPECT_TRUE(VisibleOnceTaken(standIn.Window()));
  }
}

// The settings dialog's choice, as the next lock takes it: every display, then the primary alone.
TEST(TwoDisplays, TheSettingsDialogChoosesTheDisplaysOfTheNextLock) {
  const struct {
    const char* choice;
    bool all;
  } choices[] = {{settings_steps::kAllDisplays, true}, {settings_steps::kPrimaryDisplay, false}};
  // One installation, its settings changed between the locks.
  const testing_support::TempDir installation;
  const std::wstring folder = installation.WidePath();
  testing_support::WriteBytes(folder + L"mildan.ini", IniWith(kPasswordVerifier));
  for (const auto& c : choices) {
    SCOPED_TRACE(c.choice);
    StandInTaskbar standIn;
    MildanRun settings({.folder = folder, .arguments = settings_steps::kSwitch});
    HWND dialog = settings_steps::OpenSettings(settings, L"password");
    settings_steps::Choose(dialog, c.choice);
    settings_steps::SaveSettings(settings, dialog);

    MildanRun lock({.folder = folder});
    HWND unlock = WaitUnlockDialog(lock);
    WaitForFocus(EditOf(unlock));
    EXPECT_EQ(CoversOf(lock).size(), c.all ? 1u : 0u) << DescribeWindowsOf(lock.ProcessId());
    EXPECT_EQ(IsWindowVisible(standIn.Window()) != FALSE, !c.all);
    EnterText(unlock, L"password");
    ExpectUnlock(lock, kPasswordText);
  }
}

// With every display covered, the dark primary display (a projector switched off) must not hide
// the prompt: the first-run setup, each box and the unlock dialog come up on the display under the
// pointer, there from the moment each is shown, and the dialog moves to where the pointer rests,
// keeping the focus and what was typed.
TEST(TwoDisplays, WithEveryDisplayCoveredTheDialogsAreWhereThePointerIs) {
  const std::string all = "[Setting]\r\nDisplays=All\r\n";
  {
    SCOPED_TRACE("the first run, the pointer on the second display");
    PointerOn pointer(kSecond);
    MildanRun run({.ini = all, .suspended = true});
    const ShownWindows shown(run.MainThreadId());
    run.Resume();
    HWND setup = WaitSetupDialog(run);
    ExpectShownOn(shown, setup, kSecond, "the first-run setup");
    ExpectCentredOn(setup, kSecond, "the first-run setup");
    HWND question = ChoosePassword(run, L"secret");
    ExpectShownOn(shown, question, kSecond, "the Startup question");
    ExpectCentredOn(question, kSecond, "the Startup question");
    PressButton(question, IDNO);
    HWND dialog = WaitUnlockDialog(run);
    ExpectShownOn(shown, dialog, kSecond, "the unlock dialog");
    ExpectCentredOn(dialog, kSecond, "the unlock dialog");
    EnterText(dialog, L"wrong");
    HWND refused = ExpectMessageBox(run, kMismatchCaption, kMismatchText);
    ExpectShownOn(shown, refused, kSecond, "the mismatch box");
    ExpectCentredOn(refused, kSecond, "the mismatch box");
    PressButton(refused, IDOK);
    CaptureSettled().Save("two-displays-dialog-on-second");
    EnterText(dialog, L"secret");
    HWND box = WaitMessageBox(run.ProcessId());
    ExpectShownOn(shown, box, kSecond, "the success box");
    ExpectCentredOn(box, kSecond, "the success box");
    ExpectUnlock(run, kPasswordText);
  }
  {
    SCOPED_TRACE("a report at the start, the pointer on the second display");
    PointerOn pointer(kSecond);
    MildanRun run({.ini = IniWith(kPasswordVerifier) + "Displays=Both\r\n", .suspended = true});
    const ShownWindows shown(run.MainThreadId());
    run.Resume();
    HWND report =
        ExpectMessageBox(run, "ミルダン", run.IniPath() + " の Displays の値「Both」は使えません。すべてのディスプレイを覆います");
    ExpectShownOn(shown, report, kSecond, "the report");
    ExpectCentredOn(report, kSecond, "the report");
    PressButton(report, IDOK);
    HWND dialog = WaitUnlockDialog(run);
    ExpectShownOn(shown, dialog, kSecond, "the unlock dialog");
    EnterText(dialog, L"password");
    ExpectShownOn(shown, WaitMessageBox(run.ProcessId()), kSecond, "the success box");
    ExpectUnlock(run, kPasswordText);
  }
  {
    SCOPED_TRACE("the pointer moved there and back while the dialog is up");
    PointerOn pointer(kPrimary);
    MildanRun run({.ini = IniWith(kPasswordVerifier) + "Displays=All\r\n"});
    HWND dialog = WaitUnlockDialog(run);
    HWND edit = EditOf(dialog);
    ExpectCentredOn(dialog, kPrimary, "the unlock dialog");
    WaitForFocus(edit);
    TypeText(L"pass");
    WaitUntil([&] { return EditText(edit) == L"pass"; }, "the first half typed");
    for (const RECT& display : {kSecond, kPrimary}) {
      SCOPED_TRACE(Describe(display));
      MoveMouseTo(Centre(display));
      ExpectCentredOn(dialog, display, "the unlock dialog");
      EXPECT_EQ(FocusOf(ThreadOf(dialog)), edit) << "the focus stays in the box";
      EXPECT_EQ(EditText(edit), L"pass") << "what was typed stays";
    }
    MoveMouseTo(Centre(kSecond));
    ExpectCentredOn(dialog, kSecond, "the unlock dialog");
    WaitForFocus(edit);
    TypeText(L"word");
    PressKey(VK_RETURN);
    ExpectCentredOn(WaitMessageBox(run.ProcessId()), kSecond, "the success box");
    MoveMouseTo(Centre(kPrimary));
    ExpectUnlock(run, kPasswordText);
  }
  {
    SCOPED_TRACE("the primary display alone covered: the dialog stays there");
    PointerOn pointer(kSecond);
    MildanRun run({.ini = IniWith(kPasswordVerifier)});
    HWND dialog = WaitUnlockDialog(run);
    ExpectCentredOn(dialog, kPrimary, "the unlock dialog");
    Sleep(1200);  // two ticks of the check and more
    EXPECT_TRUE(WholeOn(WindowRect(dialog), kPrimary)) << Describe(WindowRect(dialog));
    EnterText(dialog, L"password");
    ExpectUnlock(run, kPasswordText);
  }
}


// The pointer passing over the other display, seen there by one tick of the check and gone by the
// next, leaves the dialog where it is: only a pointer that rests moves it. Each pass is timed by
// the check's own ticks; one that no single tick saw in the middle tells nothing and is made again.
TEST(TwoDisplays, ThePointerPassingOverTheOtherDisplayLeavesTheDialogWhereItIs) {
  StandInTaskbar standIn;
  PointerOn pointer(kPrimary);
  MildanRun run({.ini = IniWith(kPasswordVerifier) + "Displays=All\r\n"});
  HWND dialog = WaitUnlockDialog(run);
  ExpectCentredOn(dialog, kPrimary, "the unlock dialog");
  std::string left;  // where the dialog went, if it left the primary display
  const auto look = [&] {
    const RECT at = WindowRect(dialog);
    if (left.empty() && !WholeOn(at, kPrimary)) left = Describe(at);
  };
  int told = 0;
  for (int pass = 1; pass <= 8 && told < 3; ++pass) {
    SCOPED_TRACE("pass " + std::to_string(pass));
    const double before = NextTick(standIn.Window(), look);
    LookUntil(before + 350, look);
    MoveMouseTo(Centre(kSecond));
    const double on = NowMs();
    const double seen = NextTick(standIn.Window(), look);
    LookUntil(seen + 150, look);
    MoveMouseTo(Centre(kPrimary));
    const double off = NowMs();
    const double after = NextTick(standIn.Window(), look);
    LookUntil(after + 100, look);
    // One tick saw the pointer on the other display, well after it came, and the next one well
    // after it went: otherwise the pass is made again.
    if (seen - on < 30 || after - off < 30) {
      left.clear();
      continue;
    }
    ++told;
    EXPECT_EQ(left, "") << "the dialog followed a pointer seen by one tick " << static_cast<int>(seen - on)
                        << " ms after it came and " << static_cast<int>(off - seen) << " ms before it went";
    left.clear();
  }
  EXPECT_EQ(told, 3) << "passes in step with the check";
  ExpectCentredOn(dialog, kPrimary, "the unlock dialog");
  EnterText(dialog, L"password");
  ExpectUnlock(run, kPasswordText);
}

}  // namespace
