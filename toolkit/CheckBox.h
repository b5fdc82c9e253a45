// A check box: a choice that is on or off.
#pragma once

#include "Control.h"

namespace toolkit {

class TCheckBox : public TControl {
 public:
  explicit TCheckBox(TComponent* owner);

  // The box as the user left it.
  bool Checked() const;
  void SetChecked(bool checked);

  void SetProperty(std::string_view name, const PropertyValue& value) override;
  void HandleCommand(WORD code) override;

 protected:
  void FillCreateParams(WindowSpec& params) override;
  void AfterCreateHandle() override;

 private:
  bool checked_ = false;  // until the window is made
};

}  // namespace toolkit
