#include "CheckBox.h"

#include "Properties.h"

namespace toolkit {

TCheckBox::TCheckBox(TComponent* owner) : TControl(owner) { parentColor_ = true; }

void TCheckBox::FillCreateParams(WindowSpec& params) {
  params.systemClass = L"Button";
  params.style |= WS_TABSTOP | BS_AUTOCHECKBOX;
}

void TCheckBox::AfterCreateHandle() {
  SendMessageW(Handle(), BM_SETCHECK, checked_ ? BST_CHECKED : BST_UNCHECKED, 0);
}

bool TCheckBox::Checked() const {
  // BS_AUTOCHECKBOX makes the window toggle itself on a click, and checked_ is not updated then,
  // so an existing window has to be asked.
  return HandleAllocated() ? SendMessageW(Handle(), BM_GETCHECK, 0, 0) == BST_CHECKED : checked_;
}

void TCheckBox::SetChecked(bool checked) {
  checked_ = checked;
  if (HandleAllocated()) SendMessageW(Handle(), BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
}

void TCheckBox::HandleCommand(WORD code) {
  if (code == BN_CLICKED) Click();
}

void TCheckBox::SetProperty(std::string_view name, const PropertyValue& value) {
  if (name == "Checked") {
    SetChecked(PropertyAs<bool>(name, value));
  } else {
    TControl::SetProperty(name, value);
  }
}

}  // namespace toolkit
