// The display cover's form description.
#include "Unit3.h"

using namespace toolkit;

const FormDescription<TCoverForm>& TCoverForm::Description() {
  static const FormDescription<TCoverForm> description{
      "TCoverForm",
      "CoverForm",
      {
          {"BorderStyle", bsNone},
          {"Caption", "CoverForm"},
          {"Color", clBlack},
          {"Enabled", false},
      },
      {},
      {},
  };
  return description;
}
