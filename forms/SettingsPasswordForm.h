// The settings' password check: asks for the password (or the master code) in the unlock dialog's
// form before the settings dialog opens. It locks nothing: キャンセル, Esc and the close box end
// the program with nothing changed.
#pragma once

#include "toolkit/BitBtn.h"
#include "toolkit/Button.h"
#include "toolkit/Form.h"
#include "toolkit/FormDescription.h"
#include "toolkit/Label.h"
#include "toolkit/MaskEdit.h"

class TSettingsPasswordForm : public toolkit::TForm {
 public:
  explicit TSettingsPasswordForm(toolkit::TComponent* owner) : TForm(owner) {}
  static const toolkit::FormDescription<TSettingsPasswordForm>& Description();

  toolkit::TBitBtn* BitBtn1 = nullptr;
  toolkit::TButton* CancelButton = nullptr;
  toolkit::TLabel* Label1 = nullptr;
  toolkit::TMaskEdit* MaskEdit = nullptr;

  void BitBtn1Click(toolkit::TComponent* sender);
  void CancelButtonClick(toolkit::TComponent* sender);
  void FormCreate(toolkit::TComponent* sender);
};

extern TSettingsPasswordForm* SettingsPasswordForm;
