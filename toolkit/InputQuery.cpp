/*
 * Runs the input dialog from loading its form to handing the text back, writing to the caller's
 * value only as the last step before success.
 */
#include "InputQuery.h"

#include <optional>

#include "Application.h"

namespace toolkit {

bool InputQuery(const std::string& caption, const std::string& prompt, std::string& value, InputKind kind) {
  if (Application->Terminating()) return false;
  // No owner, because this object lives on the stack and must not be deleted by one.
  TInputQueryForm form(nullptr);
  LoadForm(form, TInputQueryForm::Description());
  form.SetCaption(caption);
  form.Prompt->SetCaption(prompt);
  if (kind == InputKind::kSecret) {
    form.Edit->SetCanCopy(false);
    form.Edit->SetImeMode(imDisable);
  }
  form.CreateHandle();
  form.Edit->SetText(value);
  form.Edit->SelectAll();
  form.SetActiveControl(form.Edit);
  if (form.ShowModal() != mrOk) return false;
  std::optional<std::string> text = form.Edit->Text();
  if (!text) return false;
  value = std::move(*text);
  return true;
}

}  // namespace toolkit
