// The bench itself: a broken locale or a missing taskbar would make every other result meaningless.
#include <windows.h>

#include <gtest/gtest.h>

TEST(WineBench, AnsiCodePageIs932) { EXPECT_EQ(GetACP(), 932u); }

TEST(WineBench, DesktopHasVisibleTaskbar) {
  HWND taskbar = FindWindowA("Shell_TrayWnd", nullptr);
  ASSERT_NE(taskbar, nullptr);
  EXPECT_TRUE(IsWindowVisible(taskbar));
  EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 1024);
  EXPECT_EQ(GetSystemMetrics(SM_CYSCREEN), 768);
}
