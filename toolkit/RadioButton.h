// A radio button: one choice of a group (the radio buttons of a form with the same GroupIndex),
// of which one is checked. Tab reaches a group at its checked button; the arrow keys move the
// choice within the group.
#pragma once

#include "Control.h"

namespace toolkit {

class TRadioButton : public TControl {
 public:
  explicit TRadioButton(TComponent* owner);

  bool Checked() const { return checked_; }
  // Checking one unchecks the others of its group.
  void SetChecked(bool checked);
  int GroupIndex() const { return groupIndex_; }

  bool TabStop() const override { return checked_ && TControl::TabStop(); }
  void SetProperty(std::string_view name, const PropertyValue& value) override;
  LRESULT WindowMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;
  void HandleCommand(WORD code) override;

 protected:
  void FillCreateParams(WindowSpec& params) override;
  void AfterCreateHandle() override;

 private:
  void Choose(int step);

  bool checked_ = false;
  int groupIndex_ = 0;
};

}  // namespace toolkit
