// A push button: a click runs OnClick and gives the form its modal result; Default makes Enter
// click it, Cancel makes Esc click it.
#pragma once

#include "Control.h"
#include "Form.h"

namespace toolkit {

class TButton : public TControl {
 public:
  explicit TButton(TComponent* owner);

  void Click() override;
  void SetProperty(std::string_view name, const PropertyValue& value) override;
  bool IsDialogButton(DialogButton kind) const override;
  bool IsPushButton() const override { return true; }
  void HandleCommand(WORD code) override;

 protected:
  void FillCreateParams(WindowSpec& params) override;
  bool Default() const { return default_; }
  void SetDefault(bool value) { default_ = value; }

 private:
  bool default_ = false;
  bool cancel_ = false;
  TModalResult modalResult_ = mrNone;
};

}  // namespace toolkit
