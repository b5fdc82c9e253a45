// The application's window carries the executable's main icon (this test is linked with the
// program's own resources).
#include <windows.h>

#include <gtest/gtest.h>

#include "toolkit/Application.h"

TEST(ApplicationIcon, TheApplicationWindowCarriesMainIcon) {
  toolkit::TApplication application;
  application.Initialize();
  const auto icon = reinterpret_cast<HICON>(GetClassLongPtrW(application.Handle(), GCLP_HICON));
  ASSERT_NE(icon, nullptr);
  EXPECT_EQ(icon, LoadIconW(GetModuleHandleW(nullptr), L"MAINICON"));
  EXPECT_NE(icon, LoadIconW(nullptr, MAKEINTRESOURCEW(32512))) << "not the system's default icon";
}
