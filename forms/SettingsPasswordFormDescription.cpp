// The settings' password check's form description: the unlock dialog's, with a close box and
// キャンセル.
#include <windows.h>

#include "SettingsPasswordForm.h"

using namespace toolkit;

const FormDescription<TSettingsPasswordForm>& TSettingsPasswordForm::Description() {
  static constexpr FormDescription<TSettingsPasswordForm> description{
      "TSettingsPasswordForm",
      "SettingsPasswordForm",
      {
          {"Left", 251},
          {"Top", 116},
          {"BorderIcons", biSystemMenu},
          {"BorderStyle", bsDialog},
          {"Caption", "ミルダン  設定"},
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
      {Event("OnCreate", &TSettingsPasswordForm::FormCreate)},
      {
          {Child<&TSettingsPasswordForm::Label1>,
           "Label1",
           {
               {"Left", 24},
               {"Top", 12},
               {"Caption", "ミルダンのパスワードを入力してください。"},
               {"FocusControl", "MaskEdit"},
           }},
          {Child<&TSettingsPasswordForm::BitBtn1>,
           "BitBtn1",
           {
               {"Left", 41},
               {"Top", 76},
               {"Width", 75},
               {"Height", 25},
               {"TabOrder", 0},
               {"Kind", bkOK},
           },
           {Event("OnClick", &TSettingsPasswordForm::BitBtn1Click)}},
          {Child<&TSettingsPasswordForm::CancelButton>,
           "CancelButton",
           {
               {"Left", 124},
               {"Top", 76},
               {"Width", 75},
               {"Height", 25},
               {"TabOrder", 1},
               {"Caption", "キャンセル"},
               {"Cancel", true},
           },
           {Event("OnClick", &TSettingsPasswordForm::CancelButtonClick)}},
          {Child<&TSettingsPasswordForm::MaskEdit>,
           "MaskEdit",
           {
               {"Left", 24},
               {"Top", 42},
               {"Width", 185},
               {"Height", 20},
               {"TabOrder", 2},
               {"PasswordChar", "*"},
           }},
      },
  };
  return description;
}
