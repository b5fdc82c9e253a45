// The settings dialog's form description.
#include <windows.h>

#include "Unit5.h"

using namespace toolkit;

namespace {

// A box for a secret typed twice, as the setup's: masked, no input method, at most 255
// characters, nothing to copy.
std::vector<StoredProperty> SecretBox(int left, int top, int tabOrder, bool enabled = true) {
  // The master code boxes pass false for enabled, because the form starts with KeepMasterCode
  // chosen; MasterCodeChoiceClick then enables or disables both together. At Left 130 a box ends
  // at 130 + 230 = 360, inside the client width of 376, so a much wider box needs a wider form.
  return {
      {"Left", left},       {"Top", top},         {"Width", 230},         {"Height", 20},
      {"TabOrder", tabOrder}, {"Enabled", enabled}, {"PasswordChar", "*"}, {"MaxLength", 255},
      {"CanCopy", false},   {"ImeMode", imDisable},
  };
}

// In the dark blue of the system's own settings pages: a bold face this small is drawn thin.
std::vector<StoredProperty> Heading(int top, const char* caption) {
  // The colour holds its bytes in the order blue, green, red: 0x99 blue, 0x33 green, no red. Taken
  // as red first it would be a brown.
  return {{"Left", 12}, {"Top", top}, {"Caption", caption}, {"Font.Color", 0x993300}};
}

// The box is given by its name as text, so renaming a box means changing it here as well as in its
// own Child entry. Callers pass a top 4 greater than the box's, such as 37 beside a box at 33,
// which puts the caption below the box's upper edge.
std::vector<StoredProperty> BoxLabel(int left, int top, const char* caption, const char* box) {
  return {{"Left", left}, {"Top", top}, {"Caption", caption}, {"FocusControl", box}};
}

// The group number tells apart the two sets of radio buttons on the form: 0 for the master code, 1
// for the displays. Callers pass checked for one button in each group, so that neither starts
// without a choice.
std::vector<StoredProperty> Choice(int left, int top, int width, int tabOrder, int group, const char* caption,
                                   bool checked = false) {
  // The width must leave room for the next button in the row: at top 156 the three run from 24 to
  // 114, 120 to 220 and 230 to 330.
  return {{"Left", left},         {"Top", top},         {"Width", width},     {"Height", 17},
          {"TabOrder", tabOrder}, {"GroupIndex", group}, {"Caption", caption}, {"Checked", checked}};
}

}  // namespace

// OKButton has no ModalResult, since OKButtonClick may return early with the dialog still open and
// sets mrOk itself after the write; CancelButton carries mrCancel and needs no handler. The three
// master code choices share MasterCodeChoiceClick, which looks at NewMasterCode and not at the
// sender. MasterCodeState's empty caption and PrimaryDisplay's tick are starting values until
// ReadSettings applies the file's. TabOrder runs from 0 to 11 down the form, so a control put in
// between needs the later numbers moved up.
const FormDescription<TSettingsForm>& TSettingsForm::Description() {
  // Built once, on the first call, from the lists that the helpers above return.
  static const FormDescription<TSettingsForm> description{
      "TSettingsForm",
      "SettingsForm",
      {
          {"BorderIcons", biSystemMenu},
          {"BorderStyle", bsDialog},
          {"Caption", "ミルダン  設定"},
          {"ClientHeight", 384},
          {"ClientWidth", 376},
          {"Color", clBtnFace},
          {"Font.Charset", SHIFTJIS_CHARSET},
          {"Font.Color", clWindowText},
          {"Font.Height", -12},
          {"Font.Name", "ＭＳ Ｐゴシック"},
          {"Font.Style", fsRegular},
          {"Position", poScreenCenter},
      },
      {Event("OnCreate", &TSettingsForm::FormCreate)},
      {
          Child(&TSettingsForm::PasswordHeading, "PasswordHeading", Heading(12, "パスワード")),
          Child(&TSettingsForm::NewPasswordLabel, "NewPasswordLabel",
                BoxLabel(24, 37, "新しいパスワード", "NewPassword")),
          Child(&TSettingsForm::NewPassword, "NewPassword", SecretBox(130, 33, 0)),
          Child(&TSettingsForm::PasswordAgainLabel, "PasswordAgainLabel",
                BoxLabel(24, 63, "もう一度入力", "PasswordAgain")),
          Child(&TSettingsForm::PasswordAgain, "PasswordAgain", SecretBox(130, 59, 1)),
          Child(&TSettingsForm::PasswordNote, "PasswordNote",
                {{"Left", 130}, {"Top", 84}, {"Caption", "空欄のままなら変わりません。"}}),

          Child(&TSettingsForm::MasterCodeHeading, "MasterCodeHeading", Heading(112, "マスター コード")),
          Child(&TSettingsForm::MasterCodeState, "MasterCodeState", {{"Left", 24}, {"Top", 134}, {"Caption", ""}}),
          Child(&TSettingsForm::KeepMasterCode, "KeepMasterCode", Choice(24, 156, 90, 2, 0, "変えない", true),
                {Event("OnClick", &TSettingsForm::MasterCodeChoiceClick)}),
          Child(&TSettingsForm::NewMasterCode, "NewMasterCode", Choice(120, 156, 100, 3, 0, "新しくする"),
                {Event("OnClick", &TSettingsForm::MasterCodeChoiceClick)}),
          Child(&TSettingsForm::NoMasterCode, "NoMasterCode", Choice(230, 156, 100, 4, 0, "使わない"),
                {Event("OnClick", &TSettingsForm::MasterCodeChoiceClick)}),
          Child(&TSettingsForm::MasterCodeLabel, "MasterCodeLabel", BoxLabel(40, 185, "新しいコード", "MasterCode")),
          Child(&TSettingsForm::MasterCode, "MasterCode", SecretBox(130, 181, 5, false)),
          Child(&TSettingsForm::MasterCodeAgainLabel, "MasterCodeAgainLabel",
                BoxLabel(40, 211, "もう一度入力", "MasterCodeAgain")),
          Child(&TSettingsForm::MasterCodeAgain, "MasterCodeAgain", SecretBox(130, 207, 6, false)),

          Child(&TSettingsForm::DisplaysHeading, "DisplaysHeading", Heading(240, "覆うディスプレイ")),
          Child(&TSettingsForm::PrimaryDisplay, "PrimaryDisplay",
                Choice(24, 262, 170, 7, 1, "プライマリ ディスプレイだけ", true)),
          Child(&TSettingsForm::AllDisplays, "AllDisplays", Choice(200, 262, 160, 8, 1, "すべてのディスプレイ")),

          Child(&TSettingsForm::StartupHeading, "StartupHeading", Heading(292, "スタートアップ")),
          Child(&TSettingsForm::StartupShortcut, "StartupShortcut",
                {{"Left", 24},
                 {"Top", 314},
                 {"Width", 336},
                 {"Height", 17},
                 {"TabOrder", 9},
                 {"Caption", "サインインしたらミルダンを起動する"}}),

          Child(&TSettingsForm::OKButton, "OKButton",
                {{"Left", 205},
                 {"Top", 347},
                 {"Width", 75},
                 {"Height", 25},
                 {"TabOrder", 10},
                 {"Caption", "OK"},
                 {"Default", true}},
                {Event("OnClick", &TSettingsForm::OKButtonClick)}),
          Child(&TSettingsForm::CancelButton, "CancelButton",
                {{"Left", 289},
                 {"Top", 347},
                 {"Width", 75},
                 {"Height", 25},
                 {"TabOrder", 11},
                 {"Caption", "キャンセル"},
                 {"Cancel", true},
                 {"ModalResult", mrCancel}}),
          Child(&TSettingsForm::IniGT, "IniGT",
                {
                    {"DefaultDir", ddApplication},
                    {"FileName", "mildan.ini"},
                }),
      },
  };
  return description;
}
