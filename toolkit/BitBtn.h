// A push button with a picture beside its caption. Kind bkOK gives the caption "OK", a green
// check mark (greyed when disabled) and makes it the default button.
#pragma once

#include "Button.h"

namespace toolkit {

enum TBitBtnKind : int { bkCustom, bkOK };

class TBitBtn : public TButton {
 public:
  explicit TBitBtn(TComponent* owner);

  void SetProperty(std::string_view name, const PropertyValue& value) override;
  void HandleDrawItem(const DRAWITEMSTRUCT& item) override;

 protected:
  void FillCreateParams(WindowSpec& params) override;

 private:
  TBitBtnKind kind_ = bkCustom;
  TBrush outline_;
};

}  // namespace toolkit
