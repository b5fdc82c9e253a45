// A push button with a picture beside its caption. Kind bkOK gives the caption "OK", a green
// check mark (greyed when disabled) and makes it the default button.
#pragma once

#include "Button.h"
#include "Dpi.h"

namespace toolkit {

enum TBitBtnKind : int { bkCustom, bkOK };

class TBitBtn : public TButton {
 public:
  explicit TBitBtn(TComponent* owner);

  void SetProperty(std::string_view name, const PropertyValue& value) override;
  void HandleDrawItem(const DRAWITEMSTRUCT& item) override;
  // Its picture, spacing, outline and focus rectangle are drawn at the DPI it is laid out at.
  void ScaleToDpi(int dpi) override;

 protected:
  void FillCreateParams(WindowSpec& params) override;

 private:
  TBitBtnKind kind_ = bkCustom;
  int dpi_ = kDesignDpi;
  TBrush outline_;
};

}  // namespace toolkit
