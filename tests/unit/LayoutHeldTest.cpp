// Bounds set while a form's layout is held reach its windows when the hold ends, not before.
#include "toolkit/Control.h"

#include <windows.h>

#include <gtest/gtest.h>

#include "toolkit/Application.h"
#include "toolkit/Form.h"
#include "toolkit/Button.h"

namespace {

// GetWindowRect gives the outer frame in screen pixels, so the width taken from it compares
// directly with the value given to SetWidth.
RECT ScreenRect(HWND window) {
  RECT rect;
  GetWindowRect(window, &rect);
  return rect;
}

// A child's rectangle in its parent's client coordinates.
RECT ClientRect(HWND child) {
  RECT rect = ScreenRect(child);
  // A null source window means screen coordinates, and the count of 2 has the rectangle converted
  // as its two corner points.
  MapWindowPoints(nullptr, GetParent(child), reinterpret_cast<POINT*>(&rect), 2);
  return rect;
}

class LayoutHeldTest : public testing::Test {
 protected:
  void SetUp() override {
    application_.Initialize();
    form_ = new toolkit::TForm(&application_);
    form_->SetBounds(40, 30, 200, 100);
    child_ = new toolkit::TButton(form_);
    child_->SetParent(form_);
    child_->SetBounds(5, 6, 50, 20);
    // The bounds are set before the windows are made, so every test starts with the form at left
    // 40, 200 wide, and the button at 5, 6.
    form_->CreateHandle();
  }

  toolkit::TApplication application_;
  toolkit::TForm* form_ = nullptr;
  toolkit::TButton* child_ = nullptr;  // a control with a window of its own
};

TEST_F(LayoutHeldTest, WindowsKeepTheirPlacesUntilTheHoldEnds) {
  {
    // The hold lasts as long as this object: what is checked inside the braces sees the old
    // windows, what follows them the new.
    toolkit::LayoutHeld layout(*form_);
    form_->SetLeft(0);
    form_->SetTop(0);
    form_->SetWidth(300);
    child_->SetLeft(100);
    EXPECT_EQ(form_->Width(), 300) << "the values change at once";
    EXPECT_EQ(child_->Left(), 100);
    const RECT form = ScreenRect(form_->Handle());
    EXPECT_EQ(form.left, 40);
    EXPECT_EQ(form.right - form.left, 200);
    // Only the form is held by name, yet its button stays at 5 too, although Left() already gives
    // 100.
    EXPECT_EQ(ClientRect(child_->Handle()).left, 5);
  }
  const RECT form = ScreenRect(form_->Handle());
  EXPECT_EQ(form.left, 0);
  EXPECT_EQ(form.top, 0);
  EXPECT_EQ(form.right - form.left, 300);
  const RECT child = ClientRect(child_->Handle());
  EXPECT_EQ(child.left, 100);
  // The top was never set during the hold, so ending it must leave the button at 6.
  EXPECT_EQ(child.top, 6);
}

TEST_F(LayoutHeldTest, NestedHoldsEndWithTheOutermost) {
  {
    toolkit::LayoutHeld outer(*form_);
    {
      toolkit::LayoutHeld inner(*child_);
      child_->SetTop(50);
    }
    EXPECT_EQ(ClientRect(child_->Handle()).top, 6) << "the form's hold still holds its child";
  }
  EXPECT_EQ(ClientRect(child_->Handle()).top, 50);
  child_->SetTop(60);
  EXPECT_EQ(ClientRect(child_->Handle()).top, 60) << "without a hold, bounds apply at once";
}

}  // namespace
