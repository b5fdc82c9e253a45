/*
 * Keeps one choice per group among the radio buttons of the same parent. The checked_ member is
 * the truth and the window's check mark follows it, so the state also holds before a window
 * exists. A click arrives in HandleCommand and an arrow key in WindowMessage, which calls Choose;
 * both go through SetChecked, which clears the rest of the group, and then raise Click, so a click
 * handler already sees the new state.
 */
#include "RadioButton.h"

#include <algorithm>
#include <vector>

#include "Properties.h"

namespace toolkit {

TRadioButton::TRadioButton(TComponent* owner) : TControl(owner) { parentColor_ = true; }

void TRadioButton::FillCreateParams(WindowSpec& params) {
  params.systemClass = L"Button";
  // Not the automatic kind: the group is ours (GroupIndex), not the window order's.
  params.style |= WS_TABSTOP | BS_RADIOBUTTON;
}

void TRadioButton::AfterCreateHandle() {
  SubclassWindow(Handle());
  SendMessageW(Handle(), BM_SETCHECK, checked_ ? BST_CHECKED : BST_UNCHECKED, 0);
}

void TRadioButton::SetChecked(bool checked) {
  checked_ = checked;
  if (HandleAllocated()) SendMessageW(Handle(), BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
  // Unchecking stops here, so the calls made below for the siblings go no deeper.
  if (!checked || !Parent()) return;
  for (TControl* sibling : Parent()->Controls()) {
    auto* radio = dynamic_cast<TRadioButton*>(sibling);
    if (radio && radio != this && radio->groupIndex_ == groupIndex_ && radio->checked_) radio->SetChecked(false);
  }
}

void TRadioButton::HandleCommand(WORD code) {
  if (code != BN_CLICKED) return;
  // The button is not of the automatic kind, so the system does not move the check mark on a
  // click.
  SetChecked(true);
  Click();
}

// Needs a parent, which WindowMessage checks before calling. Disabled and hidden buttons are
// skipped.
void TRadioButton::Choose(int step) {
  std::vector<TRadioButton*> group;
  for (TControl* sibling : Parent()->Controls()) {
    auto* radio = dynamic_cast<TRadioButton*>(sibling);
    if (radio && radio->groupIndex_ == groupIndex_ && radio->Enabled() && radio->Visible()) group.push_back(radio);
  }
  const auto at = std::find(group.begin(), group.end(), this);
  if (at == group.end()) return;
  const auto size = static_cast<std::ptrdiff_t>(group.size());
  // Adding the size keeps the remainder from going negative, so the choice wraps: in a group of
  // three, -1 from the first gives (0 - 1 + 3) % 3 = 2, and +1 from the last gives (2 + 1 + 3) % 3
  // = 0.
  TRadioButton* next = group[static_cast<size_t>(((at - group.begin()) + step + size) % size)];
  next->SetChecked(true);
  next->SetFocus();
  next->Click();
}

LRESULT TRadioButton::WindowMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_KEYDOWN && Parent()) {
    switch (wParam) {
      case VK_LEFT:
      case VK_UP:
        Choose(-1);
        return 0;
      case VK_RIGHT:
      case VK_DOWN:
        Choose(1);
        return 0;
    }
  }
  return TControl::WindowMessage(window, message, wParam, lParam);
}

void TRadioButton::SetProperty(std::string_view name, const PropertyValue& value) {
  if (name == "Checked") {
    SetChecked(PropertyAs<bool>(name, value));
  } else if (name == "GroupIndex") {
    groupIndex_ = PropertyAs<int>(name, value);
  } else {
    TControl::SetProperty(name, value);
  }
}

}  // namespace toolkit
