// A push button with a picture beside its caption. Kind bkOK gives the caption "OK", a green
// check mark (greyed when disabled) and makes it the default button.
#pragma once

#include "Control.h"

namespace toolkit {

enum TBitBtnKind : int { bkCustom, bkOK };

class TBitBtn : public TControl {
 public:
  explicit TBitBtn(TComponent* owner);

  void SetProperty(std::string_view name, const PropertyValue& value) override;
  bool IsDialogButton(DialogButton kind) const override;
  void HandleCommand(WORD code) override;
  void HandleDrawItem(const DRAWITEMSTRUCT& item) override;

 protected:
  void FillCreateParams(CreateParams& params) override;

 private:
  TBitBtnKind kind_ = bkCustom;
  bool default_ = false;
  bool cancel_ = false;
};

}  // namespace toolkit
