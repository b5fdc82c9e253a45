// A password is set: the lock comes up with the unlock dialog, which only the password or the
// master code gets past.
#include <windows.h>

#include <gtest/gtest.h>

#include "LockSteps.h"

using namespace e2e;
using namespace lock_steps;

namespace {


// A wrong entry: the mismatch box, confirmed, then an empty edit box with the focus.
void ExpectRefused(const MildanRun& run, HWND dialog) {
  HWND box = ExpectMessageBox(run, kMismatchCaption, kMismatchText);
  const MessageBoxContent content = ReadMessageBox(box);
  EXPECT_FALSE(content.hasIcon);
  EXPECT_EQ(content.buttons.size(), 1u);
  EXPECT_FALSE(IsWindowEnabled(dialog)) << "the dialog is disabled while the box is up";
  PressButton(box, IDOK);
  HWND edit = EditOf(dialog);
  WaitForFocus(edit);
  EXPECT_EQ(EditText(edit), L"");
  EXPECT_TRUE(run.Running());
  EXPECT_FALSE(TaskbarVisible());
}

TEST(Unlock, TheLockScreenCoversTheDisplayWithTheDialogCentredInFront) {
  MildanRun run({.ini = IniWith(kPasswordVerifier)});
  HWND dialog = WaitUnlockDialog(run);
  HWND edit = EditOf(dialog);
  WaitForFocus(edit);
  EXPECT_EQ(FindWindowW(L"TInputQuery", nullptr), nullptr) << "no setup with a password stored";
  EXPECT_FALSE(TaskbarVisible());

  HWND lockScreen = WaitLockScreen(run);
  HWND application = run.WaitWindow({.className = L"TApplication"});
  EXPECT_TEXT_EQ(Caption(application), "ミルダン");
  EXPECT_EQ(Owner(lockScreen), application);
  EXPECT_EQ(Owner(dialog), application);
  EXPECT_FALSE(IsWindowEnabled(lockScreen));
  const RECT cover = WindowRect(lockScreen);
  EXPECT_EQ(cover.left, 0);
  EXPECT_EQ(cover.top, 0);
  EXPECT_EQ(cover.right, 1024);
  EXPECT_EQ(cover.bottom, 768);
  EXPECT_EQ(Style(lockScreen) & (WS_CAPTION | WS_THICKFRAME), 0);
  EXPECT_EQ(ExStyle(lockScreen) & WS_EX_TOPMOST, 0) << "an ordinary window, not kept above others";

  // The dialog: a fixed frame with a caption and no system menu, centred on its outer size.
  EXPECT_TEXT_EQ(Caption(dialog), "ミルダン");
  EXPECT_EQ(Style(dialog) & (WS_SYSMENU | WS_THICKFRAME), 0);
  const RECT client = ClientRectOnScreen(dialog);
  EXPECT_EQ(client.right - client.left, 240);
  EXPECT_EQ(client.bottom - client.top, 114);
  const RECT outer = WindowRect(dialog);
  EXPECT_EQ(outer.left, (1024 - (outer.right - outer.left)) / 2);
  EXPECT_EQ(outer.top, (768 - (outer.bottom - outer.top)) / 2);
  EXPECT_TEXT_EQ(Caption(WaitChild(dialog, {.className = L"Static"})), "ミルダンのパスワードを入力してください。");
  EXPECT_TEXT_EQ(Caption(WaitChild(dialog, {.className = L"Button"})), "OK");
  EXPECT_TRUE(Style(edit) & ES_PASSWORD);

  // The lock screen draws its two lines itself (no windows): they end at the right edge, 130 and
  // 100 pixels above the bottom.
  EXPECT_TRUE(ChildWindows(lockScreen).empty());
  const Screenshot shot = CaptureWhen(
      [](const Screenshot& s) { return LinesMisplaced(LinesOn(s, 1024, 768), 1024, 638, 668).empty(); },
      "the lock screen's lines at the lower right");
  CaptureSettled().Save("unlock-dialog");  // the dialog drawn whole, for people to look at

  // What the user sees: black everywhere but the lines (lime and aqua) and the dialog.
  for (POINT p : {POINT{5, 5}, POINT{1018, 5}, POINT{5, 760}, POINT{1018, 760}, POINT{512, 100}}) {
    EXPECT_EQ(shot.At(p.x, p.y), (Rgb{0, 0, 0})) << p.x << "," << p.y;
  }
  const LockScreenLines lines = LinesOn(shot, 1024, 768);
  EXPECT_LT(lines.product.bottom, lines.version.top);
  EXPECT_EQ(shot.Count(RECT{0, 0, 1024, 600}, Rgb{0, 255, 0}), 0);
  // The lines say the product's name and version as the copy's version record gives them.
  const LockScreenTexts texts = ExpectedLines(run);
  EXPECT_EQ(InkDiffersFromText(shot, lines.product, Rgb{0, 255, 0}, texts.product, kProductLineFont), "");
  EXPECT_EQ(InkDiffersFromText(shot, lines.version, Rgb{0, 255, 255}, texts.version, kVersionLineFont), "");

  // The unlock's own end shows the taskbar: the watcher, which would after any end, is stopped.
  StopWatcher(run);
  EnterText(dialog, L"password");
  ExpectUnlock(run, kPasswordText);
}

TEST(Unlock, WrongEntriesAreRefusedEveryTime) {
  MildanRun run({.ini = IniWith(kPasswordVerifier)});
  HWND dialog = WaitUnlockDialog(run);
  // Near misses of the master code and of the password, and the empty entry.
  for (const wchar_t* entry : {L"wrong", L" 736041", L"736041 ", L"73604", L"\uFF17\uFF13\uFF16\uFF10\uFF14\uFF11",
                               L"Password", L"password ", L""}) {
    SCOPED_TRACE(Utf8(entry));
    EnterText(dialog, entry);
    ExpectRefused(run, dialog);
  }
  // A character that code page 932 cannot hold matches nothing.
  EnterText(dialog, L"password\uD55C");
  ExpectRefused(run, dialog);
  // The button clicked with the mouse checks too, and the focus goes back into the box.
  HWND edit = EditOf(dialog);
  WaitForFocus(edit);
  TypeText(L"wrong again");
  Click(WaitChild(dialog, {.className = L"Button"}));
  ExpectRefused(run, dialog);

  EnterText(dialog, L"password");
  ExpectUnlock(run, kPasswordText);
}

TEST(Unlock, EnterWithAModifierEscAndAltF4DoNothing) {
  MildanRun run({.ini = IniWith(kPasswordVerifier)});
  HWND dialog = WaitUnlockDialog(run);
  EnterText(dialog, L"password", VK_RETURN, kShift);
  ExpectKeyDidNothing(run, dialog);
  for (unsigned modifiers : {unsigned{kCtrl}, unsigned{kAlt}, unsigned{kShift | kCtrl}}) {
    PressKey(VK_RETURN, modifiers);
    ExpectKeyDidNothing(run, dialog);
  }
  PressKey(VK_ESCAPE);
  ExpectKeyDidNothing(run, dialog);
  PressKey(VK_F4, kAlt);
  ExpectKeyDidNothing(run, dialog);
  EXPECT_TRUE(IsWindowVisible(dialog)) << "a close request leaves the dialog up";
  EXPECT_TRUE(run.Running());
  EXPECT_EQ(EditText(EditOf(dialog)), L"password");

  WaitForFocus(EditOf(dialog));
  PressKey(VK_RETURN);
  ExpectUnlock(run, kPasswordText);
}

TEST(Unlock, TheMasterCodeUnlocksWhateverThePassword) {
  MildanRun run({.ini = IniWith(kPasswordVerifier)});
  EnterText(WaitUnlockDialog(run), L"736041");
  ExpectUnlock(run, kMasterCodeText);
}

TEST(Unlock, APasswordStoredInTheClearByAnEarlierVersionStillUnlocks) {
  MildanRun run({.ini = "[Setting]\r\nPassword=old pass\r\n"});
  HWND dialog = WaitUnlockDialog(run);
  EnterText(dialog, L"old");
  ExpectRefused(run, dialog);
  EnterText(dialog, L"old pass");
  ExpectUnlock(run, kPasswordText);
}

// The MasterCode setting replaces the master code or turns it off.
TEST(Unlock, TheMasterCodeSetting) {
  const struct {
    const char* name;
    std::string masterCode;
    std::vector<std::wstring> refused;
    std::wstring master;  // empty: none
  } cases[] = {
      {"replaced", "4321", {L"736041"}, L"4321"},
      {"a verifier", kPasswordVerifier, {L"736041", L"Password"}, L"password"},
      {"off", "", {L"736041", L""}, L""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    MildanRun run({.ini = IniWith(kPasswordVerifier, c.masterCode)});
    HWND dialog = WaitUnlockDialog(run);
    for (const std::wstring& entry : c.refused) {
      EnterText(dialog, entry);
      ExpectRefused(run, dialog);
    }
    if (c.master.empty()) {
      EnterText(dialog, L"password");
      ExpectUnlock(run, kPasswordText);
    } else {
      EnterText(dialog, c.master);
      ExpectUnlock(run, kMasterCodeText);
    }
  }
}

}  // namespace
