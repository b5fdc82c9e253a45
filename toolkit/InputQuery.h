// The one-line input dialog: modal, centred on the screen, a prompt, an edit box of at most 255
// characters that starts with the value all selected, "OK" (default) and "キャンセル" (cancel).
#pragma once

#include <string>

#include "Button.h"
#include "Form.h"
#include "FormDescription.h"
#include "Label.h"
#include "MaskEdit.h"

namespace toolkit {

// True when "OK" was pressed; value is then the edit box's text. False for "キャンセル", Esc and
// the close box, for a text that code page 932 cannot hold, and at once once the application
// has been told to end; value is then unchanged.
// A secret is not copied out of the box, and is typed without an input method (as a password box
// takes none): what is chosen here can be typed again into a password box.
enum class InputKind { kText, kSecret };
bool InputQuery(const std::string& caption, const std::string& prompt, std::string& value,
                InputKind kind = InputKind::kText);

// The input dialog's form.
class TInputQueryForm : public TForm {
 public:
  explicit TInputQueryForm(TComponent* owner) : TForm(owner) {}
  static const FormDescription<TInputQueryForm>& Description();

  TLabel* Prompt = nullptr;
  TMaskEdit* Edit = nullptr;
  TButton* OKButton = nullptr;
  TButton* CancelButton = nullptr;
};

}  // namespace toolkit
