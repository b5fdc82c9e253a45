#include "SettingsForm.h"

#include <windows.h>

#include <exception>
#include <optional>
#include <utility>
#include <vector>

#include "lock/Displays.h"
#include "lock/LockSettings.h"
#include "lock/MasterCode.h"
#include "lock/PasswordVerifier.h"
#include "lock/StartMenuShortcut.h"
#include "toolkit/Application.h"
#include "toolkit/Cp932.h"
#include "toolkit/Exception.h"
#include "toolkit/Secret.h"

using toolkit::Application;

TSettingsForm* SettingsForm = nullptr;

namespace {

constexpr char kCaption[] = "ミルダン  設定";

std::string MasterCodeStateText(const std::string& masterCode) {
  if (text::IsDamagedVerifier(masterCode)) return "いまの値は壊れていて使えません。";
  if (masterCode.empty()) return "いまは使わない設定です。";
  if (masterCode == DefaultMasterCode) return "いまは既定の 736041 です（誰でも知っています）。";
  return "いまは独自のコードです。";
}

// What was typed the same into both boxes, into typed. Else the user is told why, both boxes are
// emptied and the first has the focus.
bool TypedTwice(toolkit::TMaskEdit& box, toolkit::TMaskEdit& again, std::string& typed, const char* mismatch,
                const char* unusable) {
  std::optional<std::string> first = box.Text(), second = again.Text();
  std::string none;
  toolkit::WipedOnExit wipeFirst(first ? *first : none), wipeSecond(second ? *second : none);
  const char* problem = !first || !second ? unusable : *first != *second ? mismatch : nullptr;
  if (!problem) {
    typed = *first;
    return true;
  }
  Application->MessageBox(problem, kCaption, MB_OK);
  box.SetText("");
  again.SetText("");
  box.SetFocus();
  return false;
}

}  // namespace

void TSettingsForm::FormCreate(toolkit::TComponent*) { SetActiveControl(NewPassword); }

bool TSettingsForm::ReadSettings() {
  const LockSettings settings = ReadLockSettings(*IniGT);
  // A damaged verifier is reported as the lock reports it; the other value still opens the dialog.
  if (!settings.problem.empty()) Application->HandleException(toolkit::Exception(settings.problem));
  if (settings.unreadable) return false;
  StoredPassword = settings.password;
  StoredMasterCode = settings.masterCode;
  MasterCodeState->SetCaption(MasterCodeStateText(settings.masterCode));
  // As the lock takes it: a value it cannot use covers every display.
  const DisplayCoverage displays = ParseDisplays(settings.displays).value_or(DisplayCoverage::All);
  (displays == DisplayCoverage::All ? AllDisplays : PrimaryDisplay)->SetChecked(true);
  // Reported and shown as off: nothing is done about the shortcuts unless they are chosen.
  Application->InitializeCom();
  try {
    startup_ = ReadStartupRegistration();
    startupRead_ = true;
    ShowStartup(startup_);
    shortcutKey_ = StartMenuShortcutKey();
    ShortcutKey->SetHotKey(shortcutKey_);
  } catch (const std::exception& error) {
    Application->HandleException(error);
  }
  return true;
}

void TSettingsForm::ShowStartup(const StartupRegistration& startup) {
  StartupShortcut->SetChecked(startup.kind == StartupRegistration::kThisCopy);
  // A path that code page 932 cannot hold is left out.
  if (startup.kind == StartupRegistration::kOtherCopy) {
    StartupNote->SetCaption("別のミルダンが登録されています: " + toolkit::Cp932FromWide(startup.otherCopy).value_or(""));
  }
  if (startup.kind == StartupRegistration::kTurnedOff) {
    StartupNote->SetCaption("Windows のスタートアップ アプリでオフにされています。");
  }
}

// The shortcuts before the file: when they fail, nothing has changed. Once done, a second OK
// (after a failed write) does not do them again.
void TSettingsForm::SaveShortcuts() {
  const bool ticked = StartupShortcut->Checked();
  if (ticked && startup_.kind != StartupRegistration::kThisCopy) CreateStartupShortcut();
  // Another copy's shortcut stays: RemoveStartupShortcut leaves it.
  if (!ticked && startupRead_ && startup_.kind != StartupRegistration::kNone) RemoveStartupShortcut();
  startup_ = {ticked ? StartupRegistration::kThisCopy : StartupRegistration::kNone, {}};
  const WORD key = ShortcutKey->HotKey();
  if (key != shortcutKey_) SetStartMenuShortcutKey(key);
  shortcutKey_ = key;
}

void TSettingsForm::MasterCodeChoiceClick(toolkit::TComponent*) {
  const bool typing = NewMasterCode->Checked();
  MasterCode->SetEnabled(typing);
  MasterCodeAgain->SetEnabled(typing);
  if (!typing) {
    MasterCode->SetText("");
    MasterCodeAgain->SetText("");
  }
}

void TSettingsForm::OKButtonClick(toolkit::TComponent*) {
  std::string password, masterCode;
  toolkit::WipedOnExit wipePassword(password), wipeMasterCode(masterCode);
  if (!TypedTwice(*NewPassword, *PasswordAgain, password, "新しいパスワードと、もう一度入力したパスワードが一致しません。",
                  "新しいパスワードに使えない文字が含まれています。")) {
    return;
  }
  if (NewMasterCode->Checked()) {
    if (!TypedTwice(*MasterCode, *MasterCodeAgain, masterCode,
                    "新しいマスター コードと、もう一度入力したコードが一致しません。",
                    "新しいマスター コードに使えない文字が含まれています。")) {
      return;
    }
    if (masterCode.empty()) {
      Application->MessageBox("新しいマスター コードを入力してください。", kCaption, MB_OK);
      MasterCode->SetFocus();
      return;
    }
  }

  std::vector<std::pair<std::string, std::string>> values;
  // An empty box keeps the password; blanks alone are a password, as the setup takes them.
  if (!password.empty()) values.emplace_back(kPasswordKey, MakePasswordVerifier(password));
  if (NewMasterCode->Checked()) values.emplace_back(kMasterCodeKey, MakePasswordVerifier(masterCode));
  if (NoMasterCode->Checked()) values.emplace_back(kMasterCodeKey, "");  // an empty value turns it off
  values.emplace_back(kDisplaysKey, AllDisplays->Checked() ? "All" : "Primary");

  SaveShortcuts();
  IniGT->WriteSettings(kSettingSection, values);
  Application->MessageBox("設定を保存しました。", kCaption, MB_OK);
  SetModalResult(toolkit::mrOk);
}
