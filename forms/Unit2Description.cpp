// The unlock dialog's form description.
#include <windows.h>

#include "Unit2.h"

using namespace toolkit;

const FormDescription<TInputForm>& TInputForm::Description() {
  static constexpr FormDescription<TInputForm> description{
      "TInputForm",
      "InputForm",
      {
          {"Left", 251},
          {"Top", 116},
          {"BorderIcons", 0},
          {"BorderStyle", bsDialog},
          {"Caption", "ミルダン"},
          {"ClientHeight", 114},
          {"ClientWidth", 240},
          {"Color", clBtnFace},
          {"Font.Charset", SHIFTJIS_CHARSET},
          {"Font.Color", clWindowText},
          {"Font.Height", -12},
          {"Font.Name", "ＭＳ Ｐゴシック"},
          {"Font.Style", fsRegular},
          {"Position", poScreenCenter},
      },
      {Event("OnCreate", &TInputForm::FormCreate), CloseQueryEvent(&TInputForm::FormCloseQuery)},
      {
          {Child<&TInputForm::Label1>,
           "Label1",
           {
               {"Left", 24},
               {"Top", 12},
               {"Caption", "ミルダンのパスワードを入力してください。"},
               {"FocusControl", "MaskEdit"},
           }},
          {Child<&TInputForm::BitBtn1>,
           "BitBtn1",
           {
               {"Left", 80},
               {"Top", 76},
               {"Width", 75},
               {"Height", 25},
               {"TabOrder", 0},
               {"Kind", bkOK},
           },
           {Event("OnClick", &TInputForm::BitBtn1Click)}},
          {Child<&TInputForm::MaskEdit>,
           "MaskEdit",
           {
               {"Left", 24},
               {"Top", 42},
               {"Width", 185},
               {"Height", 20},
               {"TabOrder", 1},
               {"PasswordChar", "*"},
           }},
      },
  };
  return description;
}
