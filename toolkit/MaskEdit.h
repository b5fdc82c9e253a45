// A single-line edit box; with a password character it shows that for every character typed.
// A box with a password character, or with CanCopy off, gives nothing to copy or cut.
#pragma once

#include <optional>

#include "Control.h"

namespace toolkit {

class TMaskEdit : public TControl {
 public:
  explicit TMaskEdit(TComponent* owner);

  // What was typed, as code page 932 bytes; nothing when it holds a character that code page 932
  // cannot hold (so that such an entry matches no text).
  std::optional<std::string> Text() const;
  void SetText(const std::string& text);
  void SelectAll();

  void SetProperty(std::string_view name, const PropertyValue& value) override;
  LRESULT WindowMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;

 protected:
  void FillCreateParams(WindowSpec& params) override;
  void AfterCreateHandle() override;

 private:
  char passwordChar_ = '\0';
  int maxLength_ = 0;  // 0: no limit of its own
  bool canCopy_ = true;
};

}  // namespace toolkit
