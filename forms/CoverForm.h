// The cover of a display other than the primary: black, disabled, borderless, without labels.
// The lock screen owns the covers, so they go with it.
#pragma once

#include "toolkit/Form.h"
#include "toolkit/FormDescription.h"

class TCoverForm : public toolkit::TForm {
 public:
  explicit TCoverForm(toolkit::TComponent* owner) : TForm(owner) {}
  static const toolkit::FormDescription<TCoverForm>& Description();

  // Only the end of the application takes a cover away: a close request leaves it up.
  void FormCloseQuery(toolkit::TComponent* sender, bool& canClose);
};
