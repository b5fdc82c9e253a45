// The lock screen's form description.
#include <windows.h>

#include "Unit1.h"
#include "Version.h"

using namespace toolkit;

const FormDescription<TForm1>& TForm1::Description() {
  static constexpr FormDescription<TForm1> description{
      "TForm1",
      "Form1",
      {
          {"Left", 319},
          {"Top", 53},
          {"BorderStyle", bsNone},
          {"Caption", "Form1"},
          {"ClientHeight", 453},
          {"ClientWidth", 688},
          {"Color", clBlack},
          {"Enabled", false},
          {"Font.Charset", SHIFTJIS_CHARSET},
          {"Font.Color", clWindowText},
          {"Font.Height", -12},
          {"Font.Name", "ＭＳ Ｐゴシック"},
          {"Font.Style", fsRegular},
      },
      {Event("OnCreate", &TForm1::FormCreate), Event("OnActivate", &TForm1::FormActivate),
       Event("OnDisplayChange", &TForm1::FormDisplayChange), Event("OnDestroy", &TForm1::FormDestroy)},
      {
          {Child<&TForm1::Label1>,
           "Label1",
           {
               {"Left", 416},
               {"Top", 304},
               {"Width", 227},
               {"Height", 24},
               {"Caption", "ミルダン　ｆｏｒ　ｗｉｎｄｏｗｓ"},
               {"Color", clBlack},
               {"Font.Charset", SHIFTJIS_CHARSET},
               {"Font.Color", clLime},
               {"Font.Height", -24},
               {"Font.Name", "ＭＳ Ｐゴシック"},
               {"Font.Style", fsBold},
           }},
          {Child<&TForm1::Label2>,
           "Label2",
           {
               {"Left", 496},
               {"Top", 344},
               {"Width", 124},
               {"Height", 19},
               {"Caption", "Ｖｅｒｓｉｏｎ " MILDAN_PRODUCT_VERSION_TEXT},
               {"Font.Charset", SHIFTJIS_CHARSET},
               {"Font.Color", clAqua},
               {"Font.Height", -19},
               {"Font.Name", "ＭＳ Ｐゴシック"},
               {"Font.Style", fsBold},
           }},
          {Child<&TForm1::IniGT>,
           "IniGT",
           {
               {"DefaultDir", ddApplication},
               {"FileName", "mildan.ini"},
           }},
          {Child<&TForm1::CheckTimer>,
           "CheckTimer",
           {
               {"Enabled", true},
               {"Interval", 500},
               {"Tolerance", 100},
           },
           {Event("OnTimer", &TForm1::CheckTimerTimer)}},
      },
  };
  return description;
}
