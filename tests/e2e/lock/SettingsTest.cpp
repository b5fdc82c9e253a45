// "mildan.exe /settings": the password first, then a dialog that changes the password, the master
// code, the displays and the Startup shortcut; nothing of the lock runs. Every verifier it writes
// is also checked by passlib on the host (passlib_verifiers.py).
#include <windows.h>

#include <gtest/gtest.h>

#include <commctrl.h>

#include <cstdio>
#include <string>
#include <vector>

#include "LockSteps.h"
#include "SettingsSteps.h"
#include "support/Hex.h"
#include "support/Owners.h"
#include "support/ShellFolders.h"
#include "support/SystemColours.h"
#include "support/TestFiles.h"

using namespace e2e;
using namespace lock_steps;
using namespace settings_steps;
using testing_support::Hex;

namespace {

// A settings file with more than the program's keys, which must come through every write whole.
std::string IniWithOthers(const std::string& password) {
  return "; mildan\r\n[Setting]\r\nPassword=\xA2" + password + "\xA3\r\nUnknown = kept  \r\n\r\n[Other]\r\nKey=\xA2value\xA3\r\n";
}

// The next start of the installation is a lock: the refused entries are refused, then the
// accepted one unlocks with its text.
void NextLock(const MildanRun& settings, const std::vector<std::wstring>& refused, const std::wstring& accepted,
              const std::string& successText) {
  MildanRun lock({.folder = settings.WideFolder()});
  HWND dialog = WaitUnlockDialog(lock);
  for (const std::wstring& entry : refused) {
    SCOPED_TRACE(Utf8(entry));
    EnterText(dialog, entry);
    PressButton(ExpectMessageBox(lock, kMismatchCaption, kMismatchText), IDOK);
    WaitForFocus(EditOf(dialog));
  }
  EnterText(dialog, accepted);
  ExpectUnlock(lock, successText);
}

// What the lock shows as it starts, and none of it may be seen while the settings are open.
void ExpectNothingOfTheLock(const MildanRun& run) {
  EXPECT_TRUE(TaskbarVisible());
  EXPECT_TRUE(TopLevelWindows({.processId = run.ProcessId(), .className = L"TForm1"}).empty());
  EXPECT_TRUE(TopLevelWindows({.processId = run.ProcessId(), .className = L"TInputForm"}).empty());
  EXPECT_TRUE(ChildrenOf(run.ProcessId()).empty()) << "no watcher";
}

// Leaves a copy of the Start menu's shortcut, with what it should hold, for lnkinfo and a reading
// of its header on the host (start_menu_shortcuts.py).
void LogForLnkinfo(const std::wstring& shortcut, const MildanRun& run, WORD hotKey) {
  const std::wstring folder = Wide(SHORTCUT_LOG_DIR);
  testing_support::CreateFolders(folder);
  const std::wstring name = folder + L"\\" + Wide(::testing::UnitTest::GetInstance()->current_test_info()->name());
  ASSERT_TRUE(CopyFileW(shortcut.c_str(), (name + L".lnk").c_str(), FALSE));
  char key[8];
  std::snprintf(key, sizeof key, "%04x", hotKey);
  testing_support::WriteBytes(name + L".txt", run.ExePath() + "\n" + run.Folder() + "\n" + key + "\n");
}

// Ended by the user with nothing changed: the program gone, the file as it was.
void ExpectEndedWithNothingWritten(const MildanRun& run, const std::string& ini) {
  EXPECT_EQ(run.WaitForExit(), 0u);
  EXPECT_EQ(Hex(run.IniBytes()), Hex(ini));
  EXPECT_FALSE(testing_support::FileExists(run.WideIniPath() + L".new"));
}

TEST(Settings, OpenWithThePasswordOrTheMasterCodeAndNothingOfTheLockRuns) {
  const struct {
    const char* name;
    std::string ini;
    const wchar_t* entry;
    const char* reported;  // the error shown before the check, if any: the lock's own text
  } cases[] = {
      {"the password", IniWith(kPasswordVerifier), L"password", nullptr},
      {"the built-in master code", IniWith(kPasswordVerifier), L"736041", nullptr},
      {"a master code of one's own", IniWith(kPasswordVerifier, "4321"), L"4321", nullptr},
      {"the master code past a damaged password", IniWith(kPasswordVerifier + " "), L"736041",
       " の 'Password' が壊れています"},
      {"the built-in master code when nothing else is left", IniWith(kPasswordVerifier + " ", ""), L"736041",
       " の 'Password' が壊れています。ほかに使えるものがないため、今回は既定のマスター コードが使えます"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    MildanRun run({.ini = c.ini, .arguments = kSwitch});
    if (c.reported) {
      HWND error = ExpectMessageBox(run, kCaption, run.IniPath() + c.reported);
      EXPECT_TRUE(ReadMessageBox(error).hasIcon);
      PressButton(error, IDOK);
    }
    HWND check = WaitPasswordCheck(run);
    EXPECT_TEXT_EQ(Caption(check), kCaption);
    EXPECT_TEXT_EQ(Caption(WaitChild(check, {.className = L"Static"})), "ミルダンのパスワードを入力してください。");
    EXPECT_TRUE(Style(WaitChild(check, {.className = L"Edit"})) & ES_PASSWORD);
    EXPECT_TRUE(Style(check) & WS_SYSMENU) << "a close box";
    HWND application = run.WaitWindow({.className = L"TApplication"});
    EXPECT_TEXT_EQ(Caption(application), kCaption);
    if (!c.reported) CaptureSettled().Save("settings-password-check");  // for people to look at
    EXPECT_EQ(Owner(check), application);
    ExpectNothingOfTheLock(run);

    HWND dialog = OpenSettings(run, c.entry);
    EXPECT_TEXT_EQ(Caption(dialog), kCaption);
    EXPECT_FALSE(IsWindowVisible(check));
    const RECT outer = WindowRect(dialog);
    EXPECT_EQ(outer.left, (1024 - (outer.right - outer.left)) / 2);
    EXPECT_EQ(outer.top, (768 - (outer.bottom - outer.top)) / 2);
    // What is in force: the master code kept, the primary display, no shortcut.
    EXPECT_TRUE(Checked(ButtonOf(dialog, kKeepMasterCode)));
    EXPECT_TRUE(Checked(ButtonOf(dialog, kPrimaryDisplay)));
    EXPECT_FALSE(Checked(ButtonOf(dialog, kAllDisplays)));
    const SecretBoxes boxes = BoxesOf(dialog);
    EXPECT_FALSE(IsWindowEnabled(boxes.masterCode)) << "until a new master code is chosen";
    ExpectNothingOfTheLock(run);

    PostClick(ButtonOf(dialog, "キャンセル"));
    ExpectEndedWithNothingWritten(run, c.ini);
    EXPECT_TRUE(TaskbarVisible());
  }
}

TEST(Settings, AWrongEntryIsRefusedAsTheUnlockDialogRefusesIt) {
  MildanRun run({.ini = IniWith(kPasswordVerifier), .arguments = kSwitch});
  HWND check = WaitPasswordCheck(run);
  for (const wchar_t* entry : {L"wrong", L"password ", L" 736041", L"", L"password\uD55C"}) {
    SCOPED_TRACE(Utf8(entry));
    EnterText(check, entry);
    HWND box = ExpectMessageBox(run, kMismatchCaption, kMismatchText);
    EXPECT_FALSE(ReadMessageBox(box).hasIcon);
    PressButton(box, IDOK);
    WaitForFocus(EditOf(check));
    EXPECT_EQ(EditText(EditOf(check)), L"");
    EXPECT_TRUE(TopLevelWindows({.processId = run.ProcessId(), .className = L"TSettingsForm", .visible = true}).empty());
  }
  OpenSettings(run, L"password");
}

// Whatever was typed and chosen, only OK writes.
TEST(Settings, CancelEscAndTheCloseBoxEndWithNothingWritten) {
  testing_support::TempDir startup;
  testing_support::ShellFoldersGuard guard;
  ASSERT_TRUE(testing_support::SetStartupFolder(startup.WidePath().substr(0, startup.WidePath().size() - 1)));
  const struct {
    const char* name;
    void (*end)(HWND window);
  } ends[] = {
      {"キャンセル", [](HWND window) { PostClick(ButtonOf(window, "キャンセル")); }},
      {"Esc",
       [](HWND window) {
         WaitUntil([&] { return GetForegroundWindow() == window; }, "the window in front");
         PressKey(VK_ESCAPE);
       }},
      {"the close box", [](HWND window) { PostMessageW(window, WM_SYSCOMMAND, SC_CLOSE, 0); }},
  };
  const std::string ini = IniWithOthers(kPasswordVerifier);
  for (const auto& end : ends) {
    SCOPED_TRACE(end.name);
    {
      SCOPED_TRACE("at the password check");
      MildanRun run({.ini = ini, .arguments = kSwitch});
      HWND check = WaitPasswordCheck(run);
      TypeText(L"password");
      end.end(check);
      ExpectEndedWithNothingWritten(run, ini);
    }
    {
      SCOPED_TRACE("in the settings dialog, every choice changed");
      MildanRun run({.ini = ini, .arguments = kSwitch});
      HWND dialog = OpenSettings(run, L"password");
      const SecretBoxes boxes = BoxesOf(dialog);
      TypeInto(boxes.newPassword, L"new");
      TypeInto(boxes.passwordAgain, L"new");
      Choose(dialog, kNewMasterCode);
      TypeInto(boxes.masterCode, L"1234");
      TypeInto(boxes.masterCodeAgain, L"1234");
      Choose(dialog, kAllDisplays);
      Click(ButtonOf(dialog, kStartupShortcut));
      WaitUntil([&] { return Checked(ButtonOf(dialog, kStartupShortcut)); }, "the shortcut ticked");
      end.end(dialog);
      ExpectEndedWithNothingWritten(run, ini);
      EXPECT_FALSE(testing_support::FileExists(startup / L"mildan.lnk"));
    }
  }
}

// The OK button of the settings' password check as drawn: its check mark, where its outline's
// dark green lies in the designed look, relative to the button, and the button's top row.
struct OkButtonPicture {
  RECT mark;  // relative to the button
  long markPixels;
  long width;
};

// The settings, as designed (the headings' dark blue, the OK button's green check mark and black
// outline) and in a dark theme in force at the start, which Windows does not report as a contrast
// theme (under Wine its flag cannot be set at all): the face and the text are the theme's, the
// headings, the check mark and the outline take the theme's text colour, and nothing is left in the
// designed colours that cannot be read on the black face.
TEST(Settings, TheDialogIsDrawnInTheDesignedLookOrReadablyInTheThemesColours) {
  const Rgb headingBlue{0x00, 0x33, 0x99}, black{0, 0, 0}, white{255, 255, 255};
  const Rgb markOutline{0, 96, 0}, markFill{0, 192, 0};
  const auto topRow = [](const RECT& button) { return RECT{button.left, button.top, button.right, button.top + 1}; };
  OkButtonPicture designed{};
  {
    SCOPED_TRACE("the designed look");
    MildanRun run({.ini = IniWith(kPasswordVerifier), .arguments = kSwitch});
    const RECT button = WindowRect(ButtonOf(WaitPasswordCheck(run), "OK"));
    const Screenshot check = CaptureWhen([&](const Screenshot& shot) { return shot.Count(button, markOutline) > 20; },
                                         "the check mark in its greens");
    const RECT mark = check.Bounds(button, markOutline);
    designed = {{mark.left - button.left, mark.top - button.top, mark.right - button.left, mark.bottom - button.top},
                check.Count(mark, markOutline) + check.Count(mark, markFill),
                button.right - button.left};
    EXPECT_GT(check.Count(mark, markFill), 10);
    EXPECT_EQ(check.Count(topRow(button), black), designed.width) << "the default button's black outline";

    HWND dialog = OpenSettings(run, L"password");
    const RECT client = ClientRectOnScreen(dialog);
    const RECT firstHeading{client.left, client.top, client.right, client.top + 30};
    CaptureWhen([&](const Screenshot& shot) { return shot.Count(firstHeading, headingBlue) > 20; },
                "the first heading in its dark blue");
    PostClick(ButtonOf(dialog, "キャンセル"));
    EXPECT_EQ(run.WaitForExit(), 0u);
  }
  {
    SCOPED_TRACE("a dark theme in force at the start");
    const testing_support::SystemColoursRestored theme({COLOR_BTNFACE, COLOR_WINDOW, COLOR_WINDOWTEXT, COLOR_BTNTEXT});
    theme.Set({RGB(0, 0, 0), RGB(0, 0, 0), RGB(255, 255, 255), RGB(255, 255, 255)});
    MildanRun run({.ini = IniWith(kPasswordVerifier), .arguments = kSwitch});
    const RECT button = WindowRect(ButtonOf(WaitPasswordCheck(run), "OK"));
    // The caption is drawn after the mark and the outline.
    const RECT captionSide{(button.left + button.right) / 2, button.top + 3, button.right - 3, button.bottom - 3};
    CaptureWhen([&](const Screenshot& shot) { return shot.Count(captionSide, white) > 20; }, "the caption in white");
    const Screenshot check = CaptureSettled();
    check.Save("settings-password-check-dark-theme");
    RECT mark = designed.mark;
    OffsetRect(&mark, button.left, button.top);
    EXPECT_EQ(check.Count(button, markOutline) + check.Count(button, markFill), 0) << "no designed green";
    EXPECT_EQ(check.Count(mark, white), designed.markPixels) << "the check mark in the theme's text colour";
    EXPECT_EQ(check.Count(topRow(button), white), designed.width) << "the outline in the theme's text colour";

    HWND dialog = OpenSettings(run, L"password");
    const RECT client = ClientRectOnScreen(dialog);
    const long area = (client.right - client.left) * (client.bottom - client.top);
    // The note under the password's boxes is drawn by the same paint as the headings, after the first.
    const RECT note{client.left + 130, client.top + 80, client.right, client.top + 104};
    CaptureWhen(
        [&](const Screenshot& s) {
          return s.Count(client, black) > area / 2 && s.Count(client, white) > 2000 && s.Count(note, white) > 20;
        },
        "the theme's black face with its white text and frames");
    const Screenshot shot = CaptureSettled();
    shot.Save("settings-dialog-dark-theme");
    const RECT firstHeading{client.left, client.top, client.right, client.top + 30};
    EXPECT_EQ(shot.Count(client, headingBlue), 0) << "no heading in the designed dark blue";
    EXPECT_GT(shot.Count(firstHeading, white), 20) << "the first heading in the theme's text colour";
    PostClick(ButtonOf(dialog, "キャンセル"));
    EXPECT_EQ(run.WaitForExit(), 0u);
  }
}

// Each of the four boxes as the setup's box: masked, at most 255 characters, nothing to copy.
TEST(Settings, TheBoxesTakeSecretsAsTheSetupsBoxDoes) {
  MildanRun run({.ini = IniWith(kPasswordVerifier), .arguments = kSwitch});
  HWND dialog = OpenSettings(run, L"password");
  Choose(dialog, kNewMasterCode);
  const SecretBoxes boxes = BoxesOf(dialog);
  for (HWND box : {boxes.newPassword, boxes.passwordAgain, boxes.masterCode, boxes.masterCodeAgain}) {
    SCOPED_TRACE(Describe(box));
    EXPECT_TRUE(Style(box) & ES_PASSWORD);
    Click(box);
    WaitForFocus(box);
    TypeText(std::wstring(300, L'a'));
    // Home moves the caret whatever the box holds: once it has, every key before it was handled.
    PressKey(VK_HOME);
    WaitUntil([&] { return EditSelection(box).start == 0 && EditText(box).size() >= 255; }, "the typing handled");
    EXPECT_EQ(EditText(box).size(), 255u);
    ExpectNothingToCopy(box, std::wstring(255, L'a'));
  }
  PostClick(ButtonOf(dialog, "キャンセル"));
  EXPECT_EQ(run.WaitForExit(), 0u);
}

// Without a mouse: Tab reaches each group of choices at its checked one, the arrow keys move the
// choice, Space ticks the box, the shortcut key's control comes before OK, Enter is OK.
TEST(Settings, TheKeyboardReachesEveryChoice) {
  testing_support::TempDir startup;
  testing_support::ShellFoldersGuard guard;
  ASSERT_TRUE(testing_support::SetStartupFolder(startup.WidePath().substr(0, startup.WidePath().size() - 1)));
  MildanRun run({.ini = IniWith(kPasswordVerifier), .arguments = kSwitch});
  HWND dialog = OpenSettings(run, L"password");
  const SecretBoxes boxes = BoxesOf(dialog);
  const auto tabTo = [&](HWND next) {
    PressKey(VK_TAB);
    WaitForFocus(next);
  };
  tabTo(boxes.passwordAgain);
  tabTo(ButtonOf(dialog, kKeepMasterCode));
  PressKey(VK_RIGHT);
  WaitForFocus(ButtonOf(dialog, kNewMasterCode));
  EXPECT_TRUE(Checked(ButtonOf(dialog, kNewMasterCode)));
  EXPECT_FALSE(Checked(ButtonOf(dialog, kKeepMasterCode)));
  tabTo(boxes.masterCode);
  TypeText(L"2468");
  tabTo(boxes.masterCodeAgain);
  TypeText(L"2468");
  tabTo(ButtonOf(dialog, kPrimaryDisplay));
  PressKey(VK_DOWN);
  WaitForFocus(ButtonOf(dialog, kAllDisplays));
  EXPECT_TRUE(Checked(ButtonOf(dialog, kAllDisplays)));
  EXPECT_TRUE(Checked(ButtonOf(dialog, kNewMasterCode))) << "the other group's choice stays";
  tabTo(ButtonOf(dialog, kStartupShortcut));
  PressKey(VK_SPACE);
  WaitUntil([&] { return Checked(ButtonOf(dialog, kStartupShortcut)); }, "the shortcut ticked");
  tabTo(ShortcutKeyOf(dialog));
  tabTo(ButtonOf(dialog, "OK"));
  // Shift+Tab goes back the same way.
  PressKey(VK_TAB, kShift);
  WaitForFocus(ShortcutKeyOf(dialog));
  PressKey(VK_TAB, kShift);
  WaitForFocus(ButtonOf(dialog, kStartupShortcut));
  PressKey(VK_TAB, kShift);
  WaitForFocus(ButtonOf(dialog, kAllDisplays));
  tabTo(ButtonOf(dialog, kStartupShortcut));
  PressKey(VK_RETURN);
  HWND box = ExpectMessageBox(run, kCaption, kSavedText);
  PressButton(box, IDOK);
  EXPECT_EQ(run.WaitForExit(), 0u);
  const std::string written = run.IniBytes();
  EXPECT_EQ(StoredValue(written, "Displays"), "All");
  EXPECT_TRUE(StoredValue(written, "MasterCode").starts_with("$pbkdf2-sha256$")) << written;
  LogForPasslib(Wide(VERIFIER_LOG_DIR), L"2468", StoredValue(written, "MasterCode"));
  EXPECT_TRUE(testing_support::FileExists(startup / L"mildan.lnk"));
  NextLock(run, {L"736041"}, L"2468", kMasterCodeText);
}

// Only the Password line changes (and Displays is written); every other byte stays. The old
// password is refused at the next lock, the new one unlocks.
TEST(Settings, ANewPasswordReplacesTheOldOne) {
  // Blanks alone are a password, as the first-run setup takes them.
  for (const wchar_t* password : {L"新しい pass", L"   "}) {
    SCOPED_TRACE(Utf8(password));
    const std::string ini = IniWithOthers(kPasswordVerifier);
    MildanRun run({.ini = ini, .arguments = kSwitch});
    HWND dialog = OpenSettings(run, L"password");
    const SecretBoxes boxes = BoxesOf(dialog);
    EXPECT_TRUE(Style(boxes.newPassword) & ES_PASSWORD);
    EXPECT_TRUE(Style(boxes.passwordAgain) & ES_PASSWORD);
    TypeInto(boxes.newPassword, password);
    TypeInto(boxes.passwordAgain, password);
    SaveSettings(run, dialog);

    const std::string written = run.IniBytes();
    const std::string verifier = StoredValue(written, "Password");
    EXPECT_TRUE(verifier.starts_with("$pbkdf2-sha256$600000$")) << written;
    EXPECT_EQ(Hex(written), Hex("; mildan\r\n[Setting]\r\nPassword=\xA2" + verifier +
                                "\xA3\r\nUnknown = kept  \r\nDisplays=\xA2Primary\xA3\r\n\r\n[Other]\r\nKey=\xA2value\xA3\r\n"));
    LogForPasslib(Wide(VERIFIER_LOG_DIR), password, verifier);
    NextLock(run, {L"password"}, password, kPasswordText);
  }
}

// A master code of one's own, stored as a verifier: the built-in 736041 no longer unlocks. Then
// none at all: neither code unlocks, the password does.
TEST(Settings, AMasterCodeOfOnesOwnThenNone) {
  const std::string ini = IniWith(kPasswordVerifier);
  MildanRun run({.ini = ini, .arguments = kSwitch});
  HWND dialog = OpenSettings(run, L"736041");
  const SecretBoxes boxes = BoxesOf(dialog);
  Choose(dialog, kNewMasterCode);
  EXPECT_TRUE(IsWindowEnabled(boxes.masterCode));
  EXPECT_TRUE(Style(boxes.masterCode) & ES_PASSWORD);
  TypeInto(boxes.masterCode, L"裏 9876");
  TypeInto(boxes.masterCodeAgain, L"裏 9876");
  SaveSettings(run, dialog);
  const std::string written = run.IniBytes();
  const std::string verifier = StoredValue(written, "MasterCode");
  EXPECT_TRUE(verifier.starts_with("$pbkdf2-sha256$600000$")) << written;
  EXPECT_EQ(written.find("9876"), std::string::npos) << "never in the clear";
  EXPECT_EQ(StoredValue(written, "Password"), kPasswordVerifier) << "the password kept";
  LogForPasslib(Wide(VERIFIER_LOG_DIR), L"裏 9876", verifier);
  NextLock(run, {L"736041"}, L"裏 9876", kMasterCodeText);

  MildanRun again({.folder = run.WideFolder(), .arguments = kSwitch});
  dialog = OpenSettings(again, L"裏 9876");
  Choose(dialog, kNoMasterCode);
  SaveSettings(again, dialog);
  EXPECT_EQ(Hex(again.IniBytes()), Hex(ini + "MasterCode=\xA2\xA3\r\nDisplays=\xA2Primary\xA3\r\n"));
  NextLock(run, {L"736041", L"裏 9876"}, L"password", kPasswordText);
}

TEST(Settings, EntriesTypedTwiceMustMatch) {
  const struct {
    const char* name;
    bool masterCode;
    const wchar_t* first;
    const wchar_t* second;
    const char* message;
  } cases[] = {
      {"passwords that differ", false, L"abc", L"abd", kPasswordMismatch},
      {"a password typed once", false, L"abc", L"", kPasswordMismatch},
      {"a password typed only again", false, L"", L"abc", kPasswordMismatch},
      {"a password with a blank more", false, L"abc", L"abc ", kPasswordMismatch},
      {"master codes that differ", true, L"1234", L"1235", kMasterCodeMismatch},
      {"a master code typed once", true, L"1234", L"", kMasterCodeMismatch},
      {"no new master code", true, L"", L"", kMasterCodeEmpty},
      // A character that code page 932 cannot hold, typed the same twice.
      {"a password outside code page 932", false, L"pass\uD55C", L"pass\uD55C", kPasswordUnusable},
      {"a master code outside code page 932", true, L"\uD55C", L"\uD55C", kMasterCodeUnusable},
  };
  const std::string ini = IniWith(kPasswordVerifier);
  MildanRun run({.ini = ini, .arguments = kSwitch});
  HWND dialog = OpenSettings(run, L"password");
  const SecretBoxes boxes = BoxesOf(dialog);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Choose(dialog, c.masterCode ? kNewMasterCode : kKeepMasterCode);
    HWND first = c.masterCode ? boxes.masterCode : boxes.newPassword;
    HWND second = c.masterCode ? boxes.masterCodeAgain : boxes.passwordAgain;
    if (*c.first) TypeInto(first, c.first);
    if (*c.second) TypeInto(second, c.second);
    PostClick(ButtonOf(dialog, "OK"));
    HWND box = ExpectMessageBox(run, kCaption, c.message);
    EXPECT_FALSE(ReadMessageBox(box).hasIcon);
    PressButton(box, IDOK);
    WaitForFocus(first);
    EXPECT_EQ(EditText(first), L"");
    EXPECT_EQ(EditText(second), L"");
    EXPECT_TRUE(IsWindowVisible(dialog));
    EXPECT_EQ(Hex(run.IniBytes()), Hex(ini)) << "nothing written";
  }
  PostClick(ButtonOf(dialog, "キャンセル"));
  ExpectEndedWithNothingWritten(run, ini);
}

TEST(Settings, TheDisplaysChoiceIsWrittenAndShownNextTime) {
  MildanRun run({.ini = IniWith(kPasswordVerifier), .arguments = kSwitch});
  HWND dialog = OpenSettings(run, L"password");
  Choose(dialog, kAllDisplays);
  EXPECT_FALSE(Checked(ButtonOf(dialog, kPrimaryDisplay))) << "one choice of the two";
  SaveSettings(run, dialog);
  EXPECT_EQ(StoredValue(run.IniBytes(), "Displays"), "All");

  MildanRun again({.folder = run.WideFolder(), .arguments = kSwitch});
  dialog = OpenSettings(again, L"password");
  EXPECT_TRUE(Checked(ButtonOf(dialog, kAllDisplays)));
  Choose(dialog, kPrimaryDisplay);
  SaveSettings(again, dialog);
  EXPECT_EQ(StoredValue(again.IniBytes(), "Displays"), "Primary");
}

// Saved by Notepad as "UTF-16 BE": the password and the master code's "off" read as meant, and the
// save keeps the file UTF-16BE with its mark, only the Displays line changed.
TEST(Settings, AUtf16BigEndianFileStaysSoWithItsOtherLines) {
  const auto file = [](const std::string& displays) {
    return testing_support::Utf16BeFile("; mildan\r\n[Setting]\r\nPassword=\xA2" + kPasswordVerifier +
                                        "\xA3\r\nUnknown = kept  \r\nMasterCode=\xA2\xA3\r\n" + displays +
                                        "\r\n[Other]\r\nKey=\xA2value\xA3\r\n");
  };
  MildanRun run({.ini = file(""), .arguments = kSwitch});
  HWND check = WaitPasswordCheck(run);
  EnterText(check, L"736041");
  PressButton(ExpectMessageBox(run, kMismatchCaption, kMismatchText), IDOK);
  WaitForFocus(EditOf(check));
  HWND dialog = OpenSettings(run, L"password");
  Choose(dialog, kAllDisplays);
  SaveSettings(run, dialog);
  EXPECT_EQ(Hex(run.IniBytes()), Hex(file("Displays=\xA2" "All\xA3\r\n")));
  NextLock(run, {L"736041"}, L"password", kPasswordText);
}

TEST(Settings, TheStartupShortcutIsMadeAndRemoved) {
  testing_support::TempDir startup;
  testing_support::ShellFoldersGuard guard;
  ASSERT_TRUE(testing_support::SetStartupFolder(startup.WidePath().substr(0, startup.WidePath().size() - 1)));
  const std::wstring shortcut = startup / L"mildan.lnk";

  MildanRun run({.ini = IniWith(kPasswordVerifier), .arguments = kSwitch});
  HWND dialog = OpenSettings(run, L"password");
  HWND box = ButtonOf(dialog, kStartupShortcut);
  EXPECT_FALSE(Checked(box));
  Click(box);
  WaitUntil([&] { return Checked(box); }, "the shortcut ticked");
  SaveSettings(run, dialog);
  ASSERT_TRUE(testing_support::FileExists(shortcut));
  EXPECT_EQ(ReadShortcut(shortcut).target, run.WideExePath());

  MildanRun again({.folder = run.WideFolder(), .arguments = kSwitch});
  dialog = OpenSettings(again, L"password");
  box = ButtonOf(dialog, kStartupShortcut);
  EXPECT_TRUE(Checked(box)) << "the shortcut found";
  Click(box);
  WaitUntil([&] { return !Checked(box); }, "the shortcut unticked");
  SaveSettings(again, dialog);
  EXPECT_FALSE(testing_support::FileExists(shortcut));
}

// Reported with the texts of the first run's shortcut; nothing is written, the dialog stays.
TEST(Settings, AMissingStartupFolderIsReportedAndNothingIsWritten) {
  testing_support::TempDir base;
  testing_support::ShellFoldersGuard guard;
  const std::wstring missing = base / L"Startup";
  ASSERT_TRUE(testing_support::SetStartupFolder(missing));
  const std::string ini = IniWith(kPasswordVerifier);
  MildanRun run({.ini = ini, .arguments = kSwitch});
  HWND dialog = OpenSettings(run, L"password");
  Choose(dialog, kAllDisplays);
  Click(ButtonOf(dialog, kStartupShortcut));
  PostClick(ButtonOf(dialog, "OK"));
  HWND error = ExpectMessageBox(run, kCaption, testing_support::NarrowPath(missing + L"\\mildan.lnk") + " に書き込めません");
  EXPECT_TRUE(ReadMessageBox(error).hasIcon);
  PressButton(error, IDOK);
  EXPECT_TRUE(IsWindowVisible(dialog));
  EXPECT_EQ(Hex(run.IniBytes()), Hex(ini));
  PostClick(ButtonOf(dialog, "キャンセル"));
  ExpectEndedWithNothingWritten(run, ini);
}

// Another program holds the file against writers (it may still be read): the write is reported
// with today's text, the file keeps every byte, and OK once it is free saves.
TEST(Settings, AFileHeldAgainstWritersIsReportedAndNothingChanges) {
  const std::string ini = IniWithOthers(kPasswordVerifier);
  MildanRun run({.ini = ini, .arguments = kSwitch});
  HWND dialog = OpenSettings(run, L"password");
  const SecretBoxes boxes = BoxesOf(dialog);
  TypeInto(boxes.newPassword, L"new");
  TypeInto(boxes.passwordAgain, L"new");
  Choose(dialog, kNoMasterCode);
  Choose(dialog, kAllDisplays);
  {
    const toolkit::KernelHandle held(CreateFileW(run.WideIniPath().c_str(), GENERIC_READ, FILE_SHARE_READ,
                                                         nullptr, OPEN_EXISTING, 0, nullptr));
    ASSERT_NE(held.Get(), INVALID_HANDLE_VALUE);
    PostClick(ButtonOf(dialog, "OK"));
    HWND error = WaitMessageBox(run.ProcessId(), 30000);
    const MessageBoxContent content = ReadMessageBox(error);
    EXPECT_TEXT_EQ(content.caption, kCaption);
    EXPECT_TEXT_EQ(content.text, run.IniPath() + " に書き込めません");
    EXPECT_TRUE(content.hasIcon);
    PressButton(error, IDOK);
    EXPECT_TRUE(IsWindowVisible(dialog));
    EXPECT_EQ(Hex(run.IniBytes()), Hex(ini));
    EXPECT_FALSE(testing_support::FileExists(run.WideIniPath() + L".new"));
  }
  SaveSettings(run, dialog);
  const std::string written = run.IniBytes();
  EXPECT_NE(StoredValue(written, "Password"), kPasswordVerifier);
  EXPECT_NE(written.find("MasterCode=\xA2\xA3\r\n"), std::string::npos) << written;
  EXPECT_EQ(StoredValue(written, "Displays"), "All");
}

// Held without sharing: not even read. Reported, and the settings end: no check, nothing written.
TEST(Settings, AFileThatCannotBeReadIsReportedAndTheSettingsEnd) {
  const std::string ini = IniWith(kPasswordVerifier);
  toolkit::KernelHandle held;
  MildanRun run({.ini = ini,
                 .prepare =
                     [&](const std::string& folder) {
                       const HANDLE file = CreateFileA((folder + "mildan.ini").c_str(), GENERIC_READ | GENERIC_WRITE, 0,
                                                       nullptr, OPEN_EXISTING, 0, nullptr);
                       ASSERT_NE(file, INVALID_HANDLE_VALUE);
                       held.Reset(file);
                     },
                 .arguments = kSwitch});
  ASSERT_TRUE(held);
  HWND error = ExpectMessageBox(run, kCaption, run.IniPath() + " を読み込めません");
  EXPECT_TRUE(ReadMessageBox(error).hasIcon);
  PressButton(error, IDOK);
  EXPECT_EQ(run.WaitForExit(), 0u);
  EXPECT_TRUE(TopLevelWindows({.processId = run.ProcessId(), .className = L"TSettingsPasswordForm"}).empty());
  held.Reset();
  EXPECT_EQ(Hex(run.IniBytes()), Hex(ini));
}

// At either of its dialogs: the second start ends at once and the first comes to the front.
TEST(Settings, ASecondSettingsBringsTheFirstForward) {
  const struct {
    const char* name;
    HWND (*open)(const MildanRun& run);
  } stages[] = {
      {"the password check", [](const MildanRun& run) { return WaitPasswordCheck(run); }},
      {"the settings dialog", [](const MildanRun& run) { return OpenSettings(run, L"password"); }},
  };
  for (const auto& stage : stages) {
    SCOPED_TRACE(stage.name);
    const std::string ini = IniWith(kPasswordVerifier);
    MildanRun first({.ini = ini, .arguments = kSwitch});
    HWND window = stage.open(first);
    OtherProgramWindow other;
    other.Activate();
    MildanRun second({.ini = ini, .arguments = kSwitch});
    EXPECT_EQ(second.WaitForExit(), 0u);
    WaitUntil([&] { return GetForegroundWindow() == window; }, "the first settings in front");
    EXPECT_EQ(TopLevelWindows({.className = L"TSettingsPasswordForm", .visible = true}).size() +
                  TopLevelWindows({.className = L"TSettingsForm", .visible = true}).size(),
              1u);
    PostMessageW(window, WM_SYSCOMMAND, SC_CLOSE, 0);
    ExpectEndedWithNothingWritten(first, ini);
    EXPECT_EQ(Hex(second.IniBytes()), Hex(ini));
  }
}

// Another program minimised the check and its refusal came up over it: the second start brings
// back the check too, so that once the box is answered the check takes the next entry.
TEST(Settings, ASecondSettingsBringsBackTheCheckMinimisedUnderItsBox) {
  const std::string ini = IniWith(kPasswordVerifier);
  MildanRun first({.ini = ini, .arguments = kSwitch});
  HWND check = WaitPasswordCheck(first);
  ShowWindowAsync(check, SW_MINIMIZE);
  WaitUntil([&] { return IsIconic(check) != FALSE; }, "the check minimised");
  PostClick(WaitChild(check, {.className = L"Button", .text = L"OK"}));
  HWND box = ExpectMessageBox(first, kMismatchCaption, kMismatchText);
  MildanRun second({.ini = ini, .arguments = kSwitch});
  EXPECT_EQ(second.WaitForExit(), 0u);
  WaitUntil([&] { return GetForegroundWindow() == box; }, "the refusal in front");
  WaitUntil([&] { return !IsIconic(check); }, "the check restored under its box");
  PressButton(box, IDOK);
  WaitForFocus(EditOf(check));
  HWND dialog = OpenSettings(first, L"password");
  PostMessageW(dialog, WM_SYSCOMMAND, SC_CLOSE, 0);
  ExpectEndedWithNothingWritten(first, ini);
}

// The one-dialog mark held by what is no open settings dialog: after about 2 s of looking for
// one, the start opens its own.
TEST(Settings, AMarkHeldByWhatIsNoSettingsDialogKeepsNoStartFromOpening) {
  ForEachMarkHolderThatIsNoCopy(L"Local\\mildan.settings", kCaption, [] {
    const std::string ini = IniWith(kPasswordVerifier);
    MildanRun run({.ini = ini, .arguments = kSwitch});
    HWND dialog = OpenSettings(run, L"password");
    PostMessageW(dialog, WM_SYSCOMMAND, SC_CLOSE, 0);
    ExpectEndedWithNothingWritten(run, ini);
  });
}

// The settings take neither the lock's mark nor hand over to it: they open while a lock runs,
// which goes on locking; and a lock starts while they are open.
TEST(Settings, TheSettingsAndALockRunSideBySide) {
  MildanRun lock({.ini = IniWith(kPasswordVerifier)});
  HWND unlock = WaitUnlockDialog(lock);
  WaitForFocus(EditOf(unlock));
  {
    MildanRun settings({.ini = IniWith(kPasswordVerifier), .arguments = kSwitch});
    HWND dialog = OpenSettings(settings, L"password");
    EXPECT_TRUE(lock.Running());
    EXPECT_FALSE(TaskbarVisible()) << "the lock's taskbar stays hidden";
    PostClick(ButtonOf(dialog, "キャンセル"));
    EXPECT_EQ(settings.WaitForExit(), 0u);
  }
  // The driver shows the taskbar once a run of it is over; the lock that runs hides it again.
  WaitUntil([] { return !TaskbarVisible(); }, "the taskbar hidden by the running lock");
  EnterText(unlock, L"password");
  ExpectUnlock(lock, kPasswordText);

  MildanRun settings({.ini = IniWith(kPasswordVerifier), .arguments = kSwitch});
  HWND check = WaitPasswordCheck(settings);
  MildanRun another({.ini = IniWith(kPasswordVerifier)});
  EnterText(WaitUnlockDialog(another), L"password");
  ExpectUnlock(another, kPasswordText);
  EXPECT_TRUE(settings.Running());
  PostMessageW(check, WM_SYSCOMMAND, SC_CLOSE, 0);
  EXPECT_EQ(settings.WaitForExit(), 0u);
}

// "/settings" in any case, as the whole argument; anything else is ignored, and mildan locks.
TEST(Settings, OnlyTheWholeArgumentOpensTheSettings) {
  const struct {
    const wchar_t* arguments;
    bool settings;
  } cases[] = {
      {L"/SETTINGS", true},
      {L"\"/Settings\"", true},
      {L"/settings now", false},
      {L"-settings", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(Utf8(c.arguments));
    MildanRun run({.ini = IniWith(kPasswordVerifier), .arguments = c.arguments});
    if (c.settings) {
      PostMessageW(WaitPasswordCheck(run), WM_SYSCOMMAND, SC_CLOSE, 0);
      EXPECT_EQ(run.WaitForExit(), 0u);
    } else {
      EnterText(WaitUnlockDialog(run), L"password");
      ExpectUnlock(run, kPasswordText);
    }
  }
}

// Ticked only when Windows starts this copy at sign-in: its mildan.lnk, not turned off by Windows'
// Startup apps; else unticked with the line that says why, and ticked and saved it is so.
TEST(Settings, TheStartupBoxTellsWhatWindowsStartsAtSignIn) {
  using testing_support::StartupApprovedRecord;
  testing_support::TempDir startup;
  testing_support::ShellFoldersGuard guard;
  const testing_support::StartupApprovedGuard approvedGuard;
  ASSERT_TRUE(testing_support::SetStartupFolder(startup.WidePath().substr(0, startup.WidePath().size() - 1)));
  const std::wstring shortcut = startup / L"mildan.lnk";
  // Another copy where a short path shows whole on the line.
  const std::wstring otherFolder = L"C:\\mildan-old\\";
  CreateDirectoryW(otherFolder.c_str(), nullptr);
  const std::wstring other = otherFolder + L"mildan.exe";
  testing_support::WriteBytes(other, "");
  const struct {
    const char* what;
    bool otherCopy;  // the shortcut starts another copy, else this one
    DWORD type;      // of the Startup apps value; REG_NONE: none
    std::string data;
    std::wstring note;  // "" when ticked
  } cases[] = {
      {"this copy, no value", false, REG_NONE, "", L""},
      {"this copy, turned on", false, REG_BINARY, StartupApprovedRecord('\x06'), L""},
      {"this copy, turned off", false, REG_BINARY, StartupApprovedRecord('\x03'), Wide(kTurnedOffNote)},
      {"another copy", true, REG_NONE, "", Wide(kOtherCopyNote) + other},
      {"another copy, turned off", true, REG_BINARY, StartupApprovedRecord('\x07'), Wide(kOtherCopyNote) + other},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(testing_support::SetStartupApproved(c.type, c.data));
    MildanRun run({.ini = IniWith(kPasswordVerifier),
                   .prepare = [&](const std::string& folder) {
                     WriteShortcut(shortcut, c.otherCopy ? other : Wide(folder) + L"mildan.exe");
                   },
                   .arguments = kSwitch});
    HWND dialog = OpenSettings(run, L"password");
    HWND box = ButtonOf(dialog, kStartupShortcut);
    EXPECT_EQ(Checked(box), c.note.empty());
    EXPECT_EQ(StartupNoteDiffers(dialog, c.note), "");
    if (c.note.empty()) {
      PostClick(ButtonOf(dialog, "キャンセル"));
      EXPECT_EQ(run.WaitForExit(), 0u);
      continue;
    }
    Click(box);
    WaitUntil([&] { return Checked(box); }, "the shortcut ticked");
    SaveSettings(run, dialog);
    EXPECT_TEXT_EQ(ReadShortcut(shortcut).target, run.WideExePath());
    const testing_support::StartupApprovedValue value = testing_support::StartupApproved();
    EXPECT_TRUE(value.type == REG_NONE || (!value.data.empty() && !(value.data[0] & 1))) << Hex(value.data);
  }
  DeleteFileW(other.c_str());
  RemoveDirectoryW(otherFolder.c_str());
}

// Unticked and saved, only this copy's shortcut goes: another copy's, and its Startup apps value,
// stay as they were.
TEST(Settings, UntickedOnlyThisCopysShortcutGoes) {
  testing_support::TempDir startup;
  testing_support::ShellFoldersGuard guard;
  const testing_support::StartupApprovedGuard approvedGuard;
  ASSERT_TRUE(testing_support::SetStartupFolder(startup.WidePath().substr(0, startup.WidePath().size() - 1)));
  const std::string off = testing_support::StartupApprovedRecord('\x03');
  ASSERT_TRUE(testing_support::SetStartupApproved(REG_BINARY, off));
  const std::wstring shortcut = startup / L"mildan.lnk";
  const std::wstring other = startup / L"old\\mildan.exe";
  WriteShortcut(shortcut, other);
  MildanRun run({.ini = IniWith(kPasswordVerifier), .arguments = kSwitch});
  HWND dialog = OpenSettings(run, L"password");
  EXPECT_FALSE(Checked(ButtonOf(dialog, kStartupShortcut)));
  SaveSettings(run, dialog);
  EXPECT_TEXT_EQ(ReadShortcut(shortcut).target, other);
  EXPECT_EQ(Hex(testing_support::StartupApproved().data), Hex(off));
}

// The key typed into the hot key control as a user types it: a letter alone is taken with
// Ctrl+Alt. Saved, "ミルダン.lnk" in the Programs folder starts this copy with that key (read by
// the shell here, by lnkinfo and the file's own header on the host); the next settings show it;
// erased with Backspace and saved, the shortcut goes.
TEST(Settings, TheShortcutKeyIsTypedSavedShownAndErased) {
  testing_support::TempDir programs;
  testing_support::ShellFoldersGuard guard;
  ASSERT_TRUE(testing_support::SetShellFolder(L"Programs", programs.WidePath().substr(0, programs.WidePath().size() - 1)));
  const std::wstring shortcut = programs / L"ミルダン.lnk";
  constexpr WORD kCtrlAltK = MAKEWORD('K', HOTKEYF_CONTROL | HOTKEYF_ALT);
  constexpr WORD kShiftCtrlL = MAKEWORD('L', HOTKEYF_SHIFT | HOTKEYF_CONTROL);
  const auto keyIn = [](HWND control) { return LOWORD(SendMessageW(control, HKM_GETHOTKEY, 0, 0)); };

  MildanRun run({.ini = IniWith(kPasswordVerifier), .arguments = kSwitch});
  HWND dialog = OpenSettings(run, L"password");
  HWND control = ShortcutKeyOf(dialog);
  EXPECT_EQ(keyIn(control), 0) << "empty at first";
  HWND label = GetWindow(control, GW_HWNDPREV);
  EXPECT_EQ(ClassName(label), L"Static");
  EXPECT_TEXT_EQ(Caption(label), Wide(kShortcutKeyLabel)) << "its label just before it names it";
  Click(control);
  WaitForFocus(control);
  PressKey('K');
  WaitUntil([&] { return keyIn(control) == kCtrlAltK; }, "K taken as Ctrl+Alt+K");
  PressKey('L', kShift | kCtrl);
  WaitUntil([&] { return keyIn(control) == kShiftCtrlL; }, "Shift+Ctrl+L");
  SaveSettings(run, dialog);
  const ShortcutContent saved = ReadShortcut(shortcut);
  EXPECT_TEXT_EQ(saved.target, run.WideExePath());
  EXPECT_TEXT_EQ(saved.workingDirectory, run.WideFolder());
  EXPECT_EQ(saved.hotKey, kShiftCtrlL);
  LogForLnkinfo(shortcut, run, kShiftCtrlL);

  MildanRun again({.folder = run.WideFolder(), .arguments = kSwitch});
  dialog = OpenSettings(again, L"password");
  control = ShortcutKeyOf(dialog);
  EXPECT_EQ(keyIn(control), kShiftCtrlL) << "read back from the shortcut";
  Click(control);
  WaitForFocus(control);
  PressKey(VK_BACK);
  WaitUntil([&] { return keyIn(control) == 0; }, "the key erased");
  SaveSettings(again, dialog);
  EXPECT_FALSE(testing_support::FileExists(shortcut));
}

}  // namespace
