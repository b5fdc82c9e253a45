// The settings dialog: a new password, the master code, the displays to cover, the Startup
// shortcut and the key of the Start menu's shortcut, in place of editing mildan.ini. OK writes them
// in one replacement of the file; キャンセル writes nothing.
#pragma once

#include <string>

#include "components/IniGT.h"
#include "lock/StartupShortcut.h"
#include "toolkit/Button.h"
#include "toolkit/CheckBox.h"
#include "toolkit/Form.h"
#include "toolkit/FormDescription.h"
#include "toolkit/HotKey.h"
#include "toolkit/Label.h"
#include "toolkit/MaskEdit.h"
#include "toolkit/RadioButton.h"

class TSettingsForm : public toolkit::TForm {
 public:
  explicit TSettingsForm(toolkit::TComponent* owner) : TForm(owner) {}
  static const toolkit::FormDescription<TSettingsForm>& Description();

  toolkit::TLabel* PasswordHeading = nullptr;
  toolkit::TLabel* NewPasswordLabel = nullptr;
  toolkit::TMaskEdit* NewPassword = nullptr;
  toolkit::TLabel* PasswordAgainLabel = nullptr;
  toolkit::TMaskEdit* PasswordAgain = nullptr;
  toolkit::TLabel* PasswordNote = nullptr;
  toolkit::TLabel* MasterCodeHeading = nullptr;
  toolkit::TLabel* MasterCodeState = nullptr;
  toolkit::TRadioButton* KeepMasterCode = nullptr;
  toolkit::TRadioButton* NewMasterCode = nullptr;
  toolkit::TRadioButton* NoMasterCode = nullptr;
  toolkit::TLabel* MasterCodeLabel = nullptr;
  toolkit::TMaskEdit* MasterCode = nullptr;
  toolkit::TLabel* MasterCodeAgainLabel = nullptr;
  toolkit::TMaskEdit* MasterCodeAgain = nullptr;
  toolkit::TLabel* DisplaysHeading = nullptr;
  toolkit::TRadioButton* PrimaryDisplay = nullptr;
  toolkit::TRadioButton* AllDisplays = nullptr;
  toolkit::TLabel* StartupHeading = nullptr;
  toolkit::TCheckBox* StartupShortcut = nullptr;
  toolkit::TLabel* StartupNote = nullptr;  // why the box is not ticked, when a shortcut is there
  toolkit::TLabel* ShortcutKeyHeading = nullptr;
  toolkit::TLabel* ShortcutKeyLabel = nullptr;
  toolkit::THotKey* ShortcutKey = nullptr;
  toolkit::TButton* OKButton = nullptr;
  toolkit::TButton* CancelButton = nullptr;
  TIniGT* IniGT = nullptr;

  void FormCreate(toolkit::TComponent* sender);
  void MasterCodeChoiceClick(toolkit::TComponent* sender);
  void OKButtonClick(toolkit::TComponent* sender);

  // Reads the settings in force into the dialog, reporting what the lock would report. False
  // when the file is there but cannot be read (reported): nothing can be changed then.
  bool ReadSettings();

  // Read by the settings' password check: the password's verifier and the master code setting.
  std::string StoredPassword;
  std::string StoredMasterCode;

 private:
  void ShowStartup(const StartupRegistration& startup);
  void SaveShortcuts();

  // As read when the dialog opened, then as saved.
  StartupRegistration startup_;
  bool startupRead_ = false;
  WORD shortcutKey_ = 0;
};

extern TSettingsForm* SettingsForm;
