/*
 * Wraps the system's edit control and carries its text between UTF-16 in the window and code page
 * 932 outside. The settings are kept in members and applied when the window is made, in
 * FillCreateParams and AfterCreateHandle; a later change to a member does not reach an existing
 * window. A box that must not give its text away is subclassed, so that WindowMessage sees its
 * messages first and drops those that copy or cut.
 */
#include "MaskEdit.h"

#include <imm.h>

#include "Cp932.h"
#include "Keyboard.h"
#include "Properties.h"
#include "Secret.h"

namespace toolkit {

TMaskEdit::TMaskEdit(TComponent* owner) : TControl(owner) { SetColor(kSystemColor | COLOR_WINDOW); }

void TMaskEdit::FillCreateParams(WindowSpec& params) {
  params.systemClass = L"Edit";
  params.style |= WS_TABSTOP | ES_AUTOHSCROLL | (passwordChar_ ? ES_PASSWORD : 0);
  params.exStyle |= WS_EX_CLIENTEDGE;
}

namespace {

// Copy and cut in every form the edit control knows: the messages, Ctrl+C, Ctrl+X, Ctrl+Insert,
// Shift+Delete, and the context menu (whose commands the control carries out without a message).
bool CopiesOrCuts(UINT message, WPARAM wParam) {
  switch (message) {
    case WM_COPY:
    case WM_CUT:
    case WM_CONTEXTMENU:
      return true;
    case WM_CHAR:
      return wParam == 0x03 || wParam == 0x18;  // Ctrl+C, Ctrl+X
    case WM_KEYDOWN:
      // Shift+Delete cuts whether or not Ctrl is down too, while Insert counts only with Ctrl and
      // without Shift, as Shift+Insert pastes.
      return (wParam == VK_INSERT && KeyDown(VK_CONTROL) && !KeyDown(VK_SHIFT)) ||
             (wParam == VK_DELETE && KeyDown(VK_SHIFT));
  }
  return false;
}

}  // namespace

LRESULT TMaskEdit::WindowMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  // Tests no setting itself: it relies on AfterCreateHandle subclassing the box only when copying
  // is refused.
  if (CopiesOrCuts(message, wParam)) return 0;
  return TControl::WindowMessage(window, message, wParam, lParam);
}

void TMaskEdit::AfterCreateHandle() {
  // Password boxes of the system's refuse copying, but not on every platform: refused here.
  if (passwordChar_ || !canCopy_) SubclassWindow(Handle());
  // Through unsigned char, so that a byte of 0x80 or more is not sign-extended: 0xA5 is sent as
  // 165, not as a huge value.
  if (passwordChar_) SendMessageW(Handle(), EM_SETPASSWORDCHAR, static_cast<unsigned char>(passwordChar_), 0);
  // A limit of 0 makes the edit control use its own maximum.
  SendMessageW(Handle(), EM_SETLIMITTEXT, maxLength_, 0);
  if (imeMode_ == imDisable) ImmAssociateContext(Handle(), nullptr);
}

std::optional<std::string> TMaskEdit::Text() const {
  if (!HandleAllocated()) return std::string();
  const int length = GetWindowTextLengthW(Handle());
  std::wstring text(static_cast<size_t>(length) + 1, L'\0');
  // Declared after the text, so it wipes the buffer before the string frees it, on every way out.
  WipedOnExit wipe(text);
  // The buffer has room for the terminator, which the resize drops: for three characters it is 4
  // long, then 3.
  text.resize(static_cast<size_t>(GetWindowTextW(Handle(), text.data(), length + 1)));
  return Cp932FromWide(text);
}

void TMaskEdit::SetText(const std::string& text) {
  if (HandleAllocated()) SetWindowTextW(Handle(), WideFromCp932(text).c_str());
}

void TMaskEdit::SelectAll() {
  if (HandleAllocated()) SendMessageW(Handle(), EM_SETSEL, 0, -1);
}

void TMaskEdit::SetProperty(std::string_view name, const PropertyValue& value) {
  if (name == "PasswordChar") {
    const std::string& text = PropertyAs<std::string>(name, value);
    // Only the first byte counts; an empty string turns the masking off.
    passwordChar_ = text.empty() ? '\0' : text[0];
  } else if (name == "MaxLength") {
    maxLength_ = PropertyAs<int>(name, value);
  } else if (name == "CanCopy") {
    canCopy_ = PropertyAs<bool>(name, value);
  } else if (name == "ImeMode") {
    imeMode_ = static_cast<TImeMode>(PropertyAs<int>(name, value));
  } else {
    TControl::SetProperty(name, value);
  }
}

}  // namespace toolkit
