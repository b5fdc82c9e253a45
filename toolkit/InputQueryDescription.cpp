// The input dialog's form description.
#include <windows.h>

#include "InputQuery.h"

namespace toolkit {

// Gives the form's stored layout as one table: the form's own properties first, then its four
// children, each with the member it fills, its name and its properties. The names are data that
// must agree with each other: Prompt's FocusControl repeats the edit's name, and a label whose
// FocusControl matches no sibling raises when it is loaded.
const FormDescription<TInputQueryForm>& TInputQueryForm::Description() {
  // Built at compile time and static, so the returned reference stays good for the whole run. The
  // positions add up by hand: Prompt and Edit span 12 + 276 = 288, leaving a margin of 12 in the
  // width of 300; OK ends at 130 + 75 = 205, and Cancel starts 8 further on at 213 and ends at 288
  // too.
  static constexpr FormDescription<TInputQueryForm> description{
      "TInputQuery",
      "InputQueryForm",
      {
          {"BorderIcons", biSystemMenu},
          {"BorderStyle", bsDialog},
          {"ClientHeight", 106},
          {"ClientWidth", 300},
          {"Color", clBtnFace},
          {"Font.Charset", SHIFTJIS_CHARSET},
          {"Font.Color", clWindowText},
          {"Font.Height", -12},
          {"Font.Name", "ＭＳ Ｐゴシック"},
          {"Font.Style", fsRegular},
          {"Position", poScreenCenter},
      },
      {},
      {
          {Child<&TInputQueryForm::Prompt>,
           "Prompt",
           {
               {"AutoSize", false},
               {"FocusControl", "Edit"},
               {"Left", 12},
               {"Top", 12},
               {"Width", 276},
               {"Height", 18},
           }},
          {Child<&TInputQueryForm::Edit>,
           "Edit",
           {
               {"Left", 12},
               {"Top", 34},
               {"Width", 276},
               {"Height", 22},
               {"MaxLength", 255},
               {"TabOrder", 0},
           }},
          {Child<&TInputQueryForm::OKButton>,
           "OKButton",
           {
               {"Left", 130},
               {"Top", 70},
               {"Width", 75},
               {"Height", 25},
               {"Caption", "OK"},
               {"Default", true},
               {"ModalResult", mrOk},
               {"TabOrder", 1},
           }},
          {Child<&TInputQueryForm::CancelButton>,
           "CancelButton",
           {
               {"Left", 213},
               {"Top", 70},
               {"Width", 75},
               {"Height", 25},
               {"Caption", "キャンセル"},
               {"Cancel", true},
               {"ModalResult", mrCancel},
               {"TabOrder", 2},
           }},
      },
  };
  return description;
}

}  // namespace toolkit
