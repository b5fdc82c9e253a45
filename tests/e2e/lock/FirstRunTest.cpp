// The first run: no password yet, so the setup asks for one before the unlock dialog.
#include <windows.h>

#include <gtest/gtest.h>

#include "LockSteps.h"
#include "support/TestFiles.h"
#include "support/ShellFolders.h"

using namespace e2e;
using namespace lock_steps;

namespace {

const char kSetupCaption[] = "ミルダン初期設定(パスワード)";

TEST(FirstRun, TheSetupAsksInAnEmptyBoxOfAtMost255Characters) {
  MildanRun run;
  HWND setup = WaitSetupDialog(run);
  EXPECT_TEXT_EQ(Caption(setup), kSetupCaption);
  // The application window must own the dialog: an owned window stays above its owner and is
  // destroyed with it.
  EXPECT_EQ(Owner(setup), run.WaitWindow({.className = L"TApplication"}));
  HWND prompt = WaitChild(setup, {.className = L"Static"});
  EXPECT_TEXT_EQ(Caption(prompt), "パスワードを設定してください（空白無効）");
  EXPECT_TRUE(WaitChild(setup, {.className = L"Button", .text = Wide("キャンセル")}));
  HWND edit = EditOf(setup);
  WaitForFocus(edit);
  EXPECT_EQ(EditText(edit), L"");
  EXPECT_FALSE(IsWindowEnabled(WaitLockScreen(run))) << "the lock screen takes no input";
  EXPECT_FALSE(TaskbarVisible());
  Screenshot::Capture().Save("setup-dialog");

  // 45 characters more than the box may hold, so the limit has to drop the excess: 300 typed, 255
  // kept.
  TypeText(std::wstring(300, L'a'));
  // Home moves the caret whatever the box holds: once it has, every key before it was handled.
  PressKey(VK_HOME);
  // The length is compared with >= so that a box without the limit also ends the wait, and the
  // exact check below then reports its real length instead of a timeout.
  WaitUntil([&] { return EditSelection(edit).start == 0 && EditText(edit).size() >= 255; }, "the typing handled");
  EXPECT_EQ(EditText(edit).size(), 255u);
}

// Three passes through the same dialog, ended by the button, by Esc and by an empty OK. After
// each, the old window must be gone before the next is looked for, or the wait could return the
// one that is just closing.
TEST(FirstRun, CancelEscAndAnEmptyOkAskAgainAndWriteNothing) {
  MildanRun run;
  HWND setup = WaitSetupDialog(run);
  PostClick(WaitChild(setup, {.className = L"Button", .text = Wide("キャンセル")}));
  WaitGone(setup);
  setup = WaitSetupDialog(run);
  EXPECT_EQ(EditText(EditOf(setup)), L"");
  EnterText(setup, L"", VK_ESCAPE);
  WaitGone(setup);
  setup = WaitSetupDialog(run);
  EnterText(setup, L"");
  WaitGone(setup);
  setup = WaitSetupDialog(run);
  EXPECT_EQ(EditText(EditOf(setup)), L"");
  EXPECT_FALSE(run.IniExists()) << "a cancelled or empty pass writes nothing";
}

TEST(FirstRun, BlanksAloneAreAPasswordStoredAsAVerifierThenStartupIsOffered) {
  MildanRun run;
  HWND question = ChoosePassword(run, L"   ");
  const MessageBoxContent content = ReadMessageBox(question);
  EXPECT_FALSE(content.hasIcon);
  EXPECT_EQ(content.buttons.size(), 2u);
  // Read while the question is still open: the verifier has to be in the file before the Startup
  // answer is given, whatever that answer is.
  const std::string ini = run.IniBytes();
  EXPECT_TRUE(ini.starts_with("[Setting]\r\nPassword=\xA2$pbkdf2-sha256$600000$")) << ini;
  EXPECT_TRUE(ini.ends_with("\xA3\r\n")) << ini;
  EXPECT_EQ(ini.find("   "), std::string::npos) << "the password is not stored in the clear";

  PressButton(question, IDNO);
  HWND dialog = WaitUnlockDialog(run);
  WaitForFocus(EditOf(dialog));
  EnterText(dialog, L"   ");
  ExpectUnlock(run, "認証に成功しました。");
}

TEST(FirstRun, YesSavesTheStartupShortcut) {
  testing_support::TempDir startup;
  testing_support::ShellFoldersGuard guard;
  const std::string folder = startup.Path().substr(0, startup.Path().size() - 1);
  // The registry stores REG_SZ data with its terminating null, which a std::string's size leaves
  // out, so it is appended by hand.
  ASSERT_TRUE(testing_support::SetStartupValue(REG_SZ, folder + '\0'));
  MildanRun run;
  PressButton(ChoosePassword(run, L"パスワード"), IDYES);
  // The unlock dialog follows the handling of the answer, so once it is up the shortcut can be
  // checked without polling.
  HWND dialog = WaitUnlockDialog(run);
  EXPECT_TRUE(testing_support::FileExists(startup / "mildan.lnk"));
  EnterText(dialog, L"パスワード");
  ExpectUnlock(run, "認証に成功しました。");
}

// Yes writes the shortcut to this copy over another copy's, and turns Windows' Startup apps on.
TEST(FirstRun, YesOverAnotherCopysShortcutAndAStartupAppsValueThatIsOff) {
  testing_support::TempDir startup;
  testing_support::ShellFoldersGuard guard;
  const testing_support::StartupApprovedGuard approvedGuard;
  ASSERT_TRUE(testing_support::SetStartupFolder(startup.WidePath().substr(0, startup.WidePath().size() - 1)));
  ASSERT_TRUE(testing_support::SetStartupApproved(REG_BINARY, testing_support::StartupApprovedRecord('\x07')));
  const std::wstring shortcut = startup / L"mildan.lnk";
  WriteShortcut(shortcut, startup / L"old\\mildan.exe");
  MildanRun run;
  PressButton(ChoosePassword(run, L"パスワード"), IDYES);
  HWND dialog = WaitUnlockDialog(run);
  EXPECT_TEXT_EQ(ReadShortcut(shortcut).target, run.WideExePath());
  const testing_support::StartupApprovedValue value = testing_support::StartupApproved();
  EXPECT_TRUE(value.type == REG_NONE || (!value.data.empty() && !(value.data[0] & 1))) << "still off";
  EnterText(dialog, L"パスワード");
  ExpectUnlock(run, "認証に成功しました。");
}

TEST(FirstRun, AShortcutErrorIsShownThenTheUnlockDialogComesUp) {
  testing_support::ShellFoldersGuard guard;
  // A value of the wrong type makes the shortcut step fail. The explicit length 4 keeps the zero
  // bytes: without it the string would end at the first of them and hold one byte.
  ASSERT_TRUE(testing_support::SetStartupValue(REG_DWORD, std::string("\x01\x00\x00\x00", 4)));
  MildanRun run;
  PressButton(ChoosePassword(run, L"secret"), IDYES);
  HWND error = ExpectMessageBox(run, "ミルダン", "'Startup' のデータ型が不正です");
  EXPECT_TRUE(ReadMessageBox(error).hasIcon);
  PressButton(error, IDOK);
  HWND dialog = WaitUnlockDialog(run);
  EnterText(dialog, L"secret");
  ExpectUnlock(run, "認証に成功しました。");
}

TEST(FirstRun, ASettingsFileThatCannotBeWrittenIsReportedThenTheDialogComesUp) {
  MildanRun run;
  HWND setup = WaitSetupDialog(run);
  // A folder where the file should be: the write fails.
  ASSERT_TRUE(CreateDirectoryA(run.IniPath().c_str(), nullptr));
  // The folder was made only once the setup was on screen, so the program started with nothing at
  // that path and fails first at the write.
  EnterText(setup, L"chosen");
  HWND error = ExpectMessageBox(run, "ミルダン", run.IniPath() + " に書き込めません");
  EXPECT_TRUE(ReadMessageBox(error).hasIcon);
  PressButton(error, IDOK);
  // No Startup question after the error; the unlock dialog, where the chosen password and the
  // master code both work for this run.
  HWND dialog = WaitUnlockDialog(run);
  EXPECT_EQ(FindMessageBox(run.ProcessId()), nullptr);
  EnterText(dialog, L"chosen");
  ExpectUnlock(run, "認証に成功しました。");
}

TEST(FirstRun, TheSessionEndingDuringTheSetupEndsTheProgramWritingNothing) {
  MildanRun run;
  WaitSetupDialog(run);
  // The program's own end: without the watcher, which would show the taskbar after any end.
  StopWatcher(run);
  EXPECT_FALSE(TaskbarVisible());
  HWND application = run.WaitWindow({.className = L"TApplication"});
  // Both messages go to one window's queue, so the question is handled before the end, in the
  // order Windows uses at a real logoff.
  PostMessageW(application, WM_QUERYENDSESSION, 0, ENDSESSION_LOGOFF);
  PostMessageW(application, WM_ENDSESSION, TRUE, ENDSESSION_LOGOFF);
  EXPECT_EQ(run.WaitForExit(), 0u);
  EXPECT_FALSE(run.IniExists());
  EXPECT_TRUE(TaskbarVisible());
}

// Here a settings file does exist, yet the setup must still come: having a file with a stored
// value is not enough to skip it.
TEST(FirstRun, AStoredMasterCodeCountsAsNoPassword) {
  MildanRun run({.ini = IniWith("736041")});
  EXPECT_TRUE(WaitSetupDialog(run));
}

}  // namespace
