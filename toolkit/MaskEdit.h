// A single-line edit box; with a password character it shows that for every character typed.
// A box with a password character, or with CanCopy off, gives nothing to copy or cut; with
// ImeMode imDisable it takes no input method.
#pragma once

#include <optional>

#include "Control.h"

namespace toolkit {

// imDisable: no input method in the box (as a password box has none): only what a password box
// can take later can be typed into it.
enum TImeMode : int { imDontCare, imDisable };

class TMaskEdit : public TControl {
 public:
  explicit TMaskEdit(TComponent* owner);

  // What was typed, as code page 932 bytes; nothing when it holds a character that code page 932
  // cannot hold (so that such an entry matches no text).
  std::optional<std::string> Text() const;
  void SetText(const std::string& text);
  void SelectAll();
  // Both take effect when the window is made.
  void SetCanCopy(bool canCopy) { canCopy_ = canCopy; }
  void SetImeMode(TImeMode mode) { imeMode_ = mode; }

  void SetProperty(std::string_view name, const PropertyValue& value) override;
  LRESULT WindowMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;

 protected:
  void FillCreateParams(WindowSpec& params) override;
  void AfterCreateHandle() override;

 private:
  char passwordChar_ = '\0';
  int maxLength_ = 0;  // 0: no limit of its own
  bool canCopy_ = true;
  TImeMode imeMode_ = imDontCare;
};

}  // namespace toolkit
