// Every form description of the program loads: a misspelt property or event, or a value of the
// wrong type, fails here rather than when that form is first made at run time.
#include <gtest/gtest.h>

#include "forms/Unit1.h"
#include "forms/Unit2.h"
#include "forms/CoverForm.h"
#include "forms/SettingsPasswordForm.h"
#include "forms/SettingsForm.h"
#include "toolkit/Application.h"
#include "toolkit/InputQuery.h"

namespace {

template <typename Form>
void ExpectLoads(const char* what) {
  Form form(nullptr);
  try {
    toolkit::LoadForm(form, Form::Description());
  } catch (const std::exception& error) {
    ADD_FAILURE() << what << ": " << error.what();
  }
}

TEST(FormDescriptions, EveryFormOfTheProgramLoads) {
  toolkit::TApplication application;
  application.Initialize();
  ExpectLoads<TForm1>("TForm1");
  ExpectLoads<TInputForm>("TInputForm");
  ExpectLoads<TCoverForm>("TCoverForm");
  ExpectLoads<TSettingsPasswordForm>("TSettingsPasswordForm");
  ExpectLoads<TSettingsForm>("TSettingsForm");
  ExpectLoads<toolkit::TInputQueryForm>("TInputQueryForm");
}

}  // namespace
