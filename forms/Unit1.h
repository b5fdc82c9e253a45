// The lock screen: a black, disabled window over the primary display. Its activation locks the
// desktop, sets the password up on the first run and shows the unlock dialog.
#pragma once

#include <string>

#include "components/IniGT.h"
#include "toolkit/Form.h"
#include "toolkit/FormDescription.h"
#include "toolkit/Label.h"

class TForm1 : public toolkit::TForm {
 public:
  explicit TForm1(toolkit::TComponent* owner) : TForm(owner) {}
  static const toolkit::FormDescription<TForm1>& Description();

  toolkit::TLabel* Label1 = nullptr;
  toolkit::TLabel* Label2 = nullptr;
  TIniGT* IniGT = nullptr;

  void FormActivate(toolkit::TComponent* sender);
  void FormDestroy(toolkit::TComponent* sender);

  LRESULT WindowMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;

  // Read by the unlock dialog at each check: the password's verifier in force, and the master
  // code setting.
  std::string StoredPassword;
  std::string StoredMasterCode;

 private:
  void Lock();
  void SetUpPassword();
};

extern TForm1* Form1;
