#include "SettingsPasswordForm.h"

#include <windows.h>

#include <optional>
#include <string>

#include "SettingsForm.h"
#include "lock/MasterCode.h"
#include "lock/PasswordVerifier.h"
#include "toolkit/Application.h"
#include "toolkit/Secret.h"

using toolkit::Application;

TSettingsPasswordForm* SettingsPasswordForm = nullptr;

void TSettingsPasswordForm::FormCreate(toolkit::TComponent*) { SetActiveControl(MaskEdit); }

void TSettingsPasswordForm::BitBtn1Click(toolkit::TComponent*) {
  // As the unlock dialog checks: the master code first, then the password; an entry that code
  // page 932 cannot hold matches nothing.
  std::optional<std::string> entry = MaskEdit->Text();
  const bool matchable = entry.has_value();
  if (!matchable) entry.emplace();
  toolkit::WipedOnExit wipe(*entry);
  if (!matchable || (!MasterCodeMatches(*entry, SettingsForm->StoredMasterCode) &&
                     !PasswordMatches(*entry, SettingsForm->StoredPassword))) {
    Application->MessageBox("パスワードが一致しません", "ミルダン  認証失敗", MB_OK);
    MaskEdit->SetText("");
    MaskEdit->SetFocus();
    return;
  }
  MaskEdit->SetText("");
  Hide();
  SettingsForm->ShowModal();
  Close();
}

void TSettingsPasswordForm::CancelButtonClick(toolkit::TComponent*) { Close(); }
