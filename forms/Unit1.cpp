#include "Unit1.h"

#include <windows.h>

#include "Unit2.h"
#include "lock/LockSettings.h"
#include "lock/PasswordVerifier.h"
#include "lock/StartupShortcut.h"
#include "toolkit/Application.h"
#include "toolkit/Cp932.h"
#include "toolkit/DialogPlacement.h"
#include "toolkit/Exception.h"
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
  // All read first: whatever fails later, no entry matches what could not be read.
  const LockSettings settings = ReadLockSettings(*IniGT);
  StoredPassword = settings.password;
  StoredMasterCode = settings.masterCode;
  settingsUnread_ = settings.unreadable;
  const std::optional<DisplayCoverage> coverage = ParseDisplays(settings.displays);
  // When in doubt, a lock covers more.
  holder_.Hold(coverage.value_or(DisplayCoverage::All));
  if (!coverage) {
    Application->HandleException(toolkit::Exception(
        IniGT->IniFile().FileName() +
        toolkit::WideFromCp932(" の " + kDisplaysKey + " の値「" + settings.displays + "」は使えません。すべてのディスプレイを覆います")));
  }
  if (!settings.problem.empty()) throw toolkit::Exception(settings.problem);
  if (settings.firstRun) SetUpPassword();
}

void TForm1::Loaded() {
  TForm::Loaded();
  // Its window is made where it is shown: nothing is moved or stretched before its first frame.
  PlaceOverPrimaryDisplay();
}

void TForm1::FormCreate(toolkit::TComponent*) {
  // Again at the DPI its window took, where that is not the system's.
  PlaceOverPrimaryDisplay();
  holder_.Prepare();
}

void TForm1::PlaceOverPrimaryDisplay() {
  // Laid out step by step, moved and drawn once.
  toolkit::LayoutHeld layout(*this);
  // Read once for the whole layout: each reading goes through the system's list of displays.
  const int width = Screen::Width(), height = Screen::Height();
  SetTop(0);
  SetLeft(0);
  SetWidth(width);
  SetHeight(height);
  // The offsets are designed at 96 pixels per inch, like the labels they place.
  Label1->SetTop(height - Scaled(130));
  Label1->SetLeft(width - Label1->Width());
  Label2->SetTop(height - Scaled(100));
  Label2->SetLeft(width - Label2->Width());
}

void TForm1::LayOut(const std::vector<RECT>& otherDisplays) {
  PlaceOverPrimaryDisplay();
  while (covers_.size() > otherDisplays.size()) {
    delete covers_.back();
    covers_.pop_back();
  }
  while (covers_.size() < otherDisplays.size()) {
    covers_.push_back(new TCoverForm(this));
    toolkit::LoadForm(*covers_.back(), TCoverForm::Description());
    covers_.back()->CreateHandle();
  }
  for (size_t i = 0; i < otherDisplays.size(); ++i) {
    const RECT& area = otherDisplays[i];
    covers_[i]->SetBounds(area.left, area.top, area.right - area.left, area.bottom - area.top);
    covers_[i]->SetVisible(true);
  }
}

void TForm1::SendCoversBack() {
  std::vector<HWND> covers{Handle()};
  for (const TCoverForm* cover : covers_) covers.push_back(cover->Handle());
  toolkit::KeepBehindDialogs(covers);
}

void TForm1::FormDisplayChange(toolkit::TComponent*) { holder_.DisplaysChanged(); }

void TForm1::CheckTimerTimer(toolkit::TComponent*) {
  if (Application->Terminating()) return;  // the end shows the taskbars
  if (holder_.Check()) LockWithoutActivation();
  if (settingsUnread_) ReadSettingsAgain();
}

void TForm1::ReadSettingsAgain() {
  const LockSettings settings = ReadLockSettings(*IniGT, toolkit::BusyFileRead::kNoWait);
  if (settings.unreadable) return;
  // Nothing is reported again: the start told of the file. The displays stay covered as locked.
  settingsUnread_ = false;
  StoredPassword = settings.password;
  StoredMasterCode = settings.masterCode;
}

void TForm1::LockWithoutActivation() {
  // Locked as its activation would lock it, and a later activation does not lock again.
  Application->SetActiveForm(this);
  Application->RequestAttention();
  FormActivate(this);
}

void TForm1::SetUpPassword() {
  for (;;) {
    std::string answer;
    toolkit::WipedOnExit wipe(answer);
    const bool confirmed =
        toolkit::InputQuery("ミルダン初期設定(パスワード)", "パスワードを設定してください（空白無効）", answer,
                            toolkit::InputKind::kSecret);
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
    Application->InitializeCom();
    CreateStartupShortcut();
  }
}

void TForm1::FormDestroy(toolkit::TComponent*) {
  // Whatever ended the message loop (the unlock, a close request, the session's end, a quit), the
  // taskbars come back.
  CheckTimer->SetEnabled(false);
  holder_.Release();
}

LRESULT TForm1::WindowMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (IsTaskbarCreatedMessage(message)) holder_.TaskbarsCreated();
  return TForm::WindowMessage(window, message, wParam, lParam);
}
