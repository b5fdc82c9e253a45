// The unlock dialog: asks for the password and, on the master code or the right password, ends
// the program, which brings the taskbar back.
#pragma once

#include <string>

#include "toolkit/BitBtn.h"
#include "toolkit/Form.h"
#include "toolkit/FormDescription.h"
#include "toolkit/Label.h"
#include "toolkit/MaskEdit.h"

class TInputForm : public toolkit::TForm {
 public:
  explicit TInputForm(toolkit::TComponent* owner) : TForm(owner) {}
  static const toolkit::FormDescription<TInputForm>& Description();

  toolkit::TBitBtn* BitBtn1 = nullptr;
  toolkit::TLabel* Label1 = nullptr;
  toolkit::TMaskEdit* MaskEdit = nullptr;

  void BitBtn1Click(toolkit::TComponent* sender);
  void FormCreate(toolkit::TComponent* sender);
  void FormCloseQuery(toolkit::TComponent* sender, bool& canClose);

 private:
  void Unlock(const std::string& message);
};

extern TInputForm* InputForm;
