// The display cover's form description.
#include "CoverForm.h"

#include "toolkit/Application.h"

using namespace toolkit;

void TCoverForm::FormCloseQuery(TComponent*, bool& canClose) { canClose = Application->Terminating(); }

const FormDescription<TCoverForm>& TCoverForm::Description() {
  static constexpr FormDescription<TCoverForm> description{
      "TCoverForm",
      "CoverForm",
      {
          {"BorderStyle", bsNone},
          {"Caption", "CoverForm"},
          {"Color", clBlack},
          {"Enabled", false},
      },
      {CloseQueryEvent(&TCoverForm::FormCloseQuery)},
      {},
  };
  return description;
}
