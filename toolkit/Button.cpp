#include "Button.h"

#include "Properties.h"

namespace toolkit {

TButton::TButton(TComponent* owner) : TControl(owner) {}

void TButton::Click() {
  // The base's click runs before the result reaches the form.
  TControl::Click();
  if (modalResult_ == mrNone) return;
  // The nearest form up the parent chain gets the result, however deeply the button is nested.
  for (TControl* parent = Parent(); parent; parent = parent->Parent()) {
    if (auto* form = dynamic_cast<TForm*>(parent)) {
      form->SetModalResult(modalResult_);
      return;
    }
  }
}

void TButton::SetProperty(std::string_view name, const PropertyValue& value) {
  if (name == "Default") {
    default_ = PropertyAs<bool>(name, value);
  } else if (name == "Cancel") {
    cancel_ = PropertyAs<bool>(name, value);
  } else if (name == "ModalResult") {
    modalResult_ = static_cast<TModalResult>(PropertyAs<int>(name, value));
  } else {
    TControl::SetProperty(name, value);
  }
}

bool TButton::IsDialogButton(DialogButton kind) const {
  return kind == DialogButton::Default ? default_ : cancel_;
}

void TButton::FillCreateParams(WindowSpec& params) {
  params.systemClass = L"Button";
  params.style |= WS_TABSTOP | (default_ ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON);
}

void TButton::HandleCommand(WORD code) {
  if (code == BN_CLICKED) Click();
}

}  // namespace toolkit
