#include "Unit2.h"

#include <windows.h>

#include <optional>

#include "Unit1.h"
#include "lock/MasterCode.h"
#include "lock/PasswordVerifier.h"
#include "toolkit/Application.h"
#include "toolkit/Secret.h"

using toolkit::Application;

TInputForm* InputForm = nullptr;

void TInputForm::FormCreate(toolkit::TComponent*) { SetActiveControl(MaskEdit); }

void TInputForm::BitBtn1Click(toolkit::TComponent*) {
  // No entry when the box holds a character that code page 932 cannot hold: it matches nothing.
  std::optional<std::string> entry = MaskEdit->Text();
  const bool matchable = entry.has_value();
  if (!matchable) entry.emplace();
  toolkit::WipedOnExit wipe(*entry);

  if (matchable && MasterCodeMatches(*entry, Form1->StoredMasterCode)) {
    Unlock("裏パスワードにて認証しました。");
  } else if (matchable && PasswordMatches(*entry, Form1->StoredPassword)) {
    Unlock("認証に成功しました。");
  } else {
    Application->MessageBox("パスワードが一致しません", "ミルダン  認証失敗", MB_OK);
    MaskEdit->SetText("");
    MaskEdit->SetFocus();
  }
}

void TInputForm::Unlock(const std::string& message) {
  Application->MessageBox(message, "ミルダン  認証成功", MB_OK);
  // The lock screen shows the taskbars as it goes, at this end as at every other.
  Form1->Close();
  Close();
}

void TInputForm::FormCloseQuery(toolkit::TComponent*, bool& canClose) {
  // Only an unlock, which ends the application, takes the dialog away: a close request from the
  // window system (Alt+F4) leaves it up, so the user is never left without the check.
  canClose = Application->Terminating();
}
