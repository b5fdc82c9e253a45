// A text label; with AutoSize it takes its caption's drawn size in its font, the left edge staying.
#pragma once

#include "Control.h"

namespace toolkit {

class TLabel : public TControl {
 public:
  explicit TLabel(TComponent* owner);

  void SetCaption(const std::string& caption) override;
  void SetProperty(std::string_view name, const PropertyValue& value) override;
  void ScaleBy(int multiplier, int divisor) override;
  void Loaded() override;

 protected:
  void FillCreateParams(WindowSpec& params) override;
  void AfterCreateHandle() override { AdjustSize(); }

 private:
  void AdjustSize();
  bool autoSize_ = true;
};

}  // namespace toolkit
