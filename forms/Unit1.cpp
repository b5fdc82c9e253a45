#include "Unit1.h"

#include <windows.h>

#include "Unit2.h"
#include "lock/LockSettings.h"
#include "lock/MasterCode.h"
#include "lock/PasswordVerifier.h"
#include "lock/StartupShortcut.h"
#include "lock/Taskbar.h"
#include "toolkit/Application.h"
#include "toolkit/InputQuery.h"
#include "toolkit/Screen.h"
#include "toolkit/Secret.h"

using toolkit::Application;
namespace Screen = toolkit::Screen;

TForm1* Form1 = nullptr;

void TForm1::FormActivate(toolkit::TComponent*) {
  try {
    Lock();
  } catch (const std::exception& error) {
    // The user must always reach the check: report the error, then show the dialog all the same.
    Application->HandleException(error);
  }
  if (!Application->Terminating()) InputForm->Show();
}

void TForm1::Lock() {
  SetTop(0);
  SetLeft(0);
  SetWidth(Screen::Width());
  SetHeight(Screen::Height());
  // The offsets are designed at 96 pixels per inch, like the labels they place.
  Label1->SetTop(Screen::Height() - Scaled(130));
  Label1->SetLeft(Screen::Width() - Label1->Width());
  Label2->SetTop(Screen::Height() - Scaled(100));
  Label2->SetLeft(Screen::Width() - Label2->Width());
  HideTaskbar();

  StoredPassword = IniGT->ReadSetting(kSettingSection, kPasswordKey, DefaultMasterCode);
  StoredMasterCode = IniGT->ReadSetting(kSettingSection, kMasterCodeKey, DefaultMasterCode);
  if (StoredPassword == DefaultMasterCode) SetUpPassword();
}

void TForm1::SetUpPassword() {
  for (;;) {
    std::string answer;
    toolkit::WipedOnExit wipe(answer);
    const bool confirmed =
        toolkit::InputQuery("ミルダン初期設定(パスワード)", "パスワードを設定してください（空白無効）", answer);
    if (Application->Terminating()) return;  // told to end (log-off): nothing is written
    if (confirmed && !answer.empty()) {
      // Kept before it is written, so that the password just chosen unlocks even if the write fails.
      StoredPassword = MakePasswordVerifier(answer);
      IniGT->WriteSetting(kSettingSection, kPasswordKey, StoredPassword);
      break;
    }
  }
  if (Application->MessageBox("スタートアップに登録しますか？", "ミルダン初期設定(スタートアップ)", MB_YESNO) ==
      IDYES) {
    CreateStartupShortcut();
  }
}

void TForm1::FormDestroy(toolkit::TComponent*) {
  // Whatever ended the message loop, the taskbar comes back (the unlock has shown it already).
  ShowTaskbar();
}

LRESULT TForm1::WindowMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  // A restarted shell brings a new taskbar, visible: hidden again while the lock holds.
  if (IsTaskbarCreatedMessage(message) && Visible() && !Application->Terminating()) HideTaskbar();
  return TForm::WindowMessage(window, message, wParam, lParam);
}
