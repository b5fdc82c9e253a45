// The setup's input box takes no input method, as the password box does not on Windows: what a
// user chooses there can be typed again into the unlock dialog.
#include <windows.h>
#include <imm.h>

#include <gtest/gtest.h>

#include "toolkit/Application.h"
#include "toolkit/InputQuery.h"
#include "toolkit/MaskEdit.h"

namespace {

bool HasInputContext(HWND window) {
  const HIMC context = ImmGetContext(window);
  if (context) ImmReleaseContext(window, context);
  return context != nullptr;
}

TEST(InputMethod, TheInputDialogsBoxHasNoInputContextAPlainBoxHasOne) {
  toolkit::TApplication application;
  application.Initialize();

  toolkit::TInputQueryForm query(nullptr);
  toolkit::LoadForm(query, toolkit::TInputQueryForm::Description());
  query.CreateHandle();
  EXPECT_FALSE(HasInputContext(query.Edit->Handle()));

  // The same kind of box without the setting: the platform gives it one, so the check means something.
  toolkit::TForm form(nullptr);
  auto* plain = new toolkit::TMaskEdit(&form);
  plain->SetParent(&form);
  form.CreateHandle();
  EXPECT_TRUE(HasInputContext(plain->Handle()));
}

}  // namespace
