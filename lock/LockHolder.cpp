#include "LockHolder.h"

#include <exception>

#include "toolkit/Application.h"
#include "toolkit/DialogPlacement.h"

using toolkit::Application;
namespace Screen = toolkit::Screen;

namespace {
// Ticks of the check (500 ms) that a shown lock screen may wait for its activation: refused the
// foreground (another program holds it at sign-in), it would never be activated.
constexpr int kActivationTicks = 2;
// Ticks of the check between two looks at the displays for a change that came without a message.
constexpr int kTicksBetweenDisplayChecks = 6;
}  // namespace

void LockHolder::Hold(DisplayCoverage displays) {
  held_ = true;
  displays_ = displays;
  LayOut();
  if (displays_ == DisplayCoverage::All) PlaceDialogs();
  // The watcher runs before anything is hidden; if it could not be started, it is tried again.
  watcher_.WillHide(Hidden());
  ShowHiddenTaskbarsOnFault(Hidden());
  HideTaskbar();
  if (displays_ == DisplayCoverage::All) secondaryTaskbars_.HideVisible();
}

HiddenTaskbars LockHolder::Hidden() const {
  return displays_ == DisplayCoverage::All ? HiddenTaskbars::All : HiddenTaskbars::Primary;
}

void LockHolder::HideTaskbarsShownAgain() {
  HideTaskbarIfShown();
  if (displays_ == DisplayCoverage::All) secondaryTaskbars_.HideVisible();
}

void LockHolder::LayOut() {
  monitors_ = Screen::Monitors();
  surface_.LayOut(OtherDisplayCovers(monitors_, displays_));
  // A cover made or shown now would be in front of the dialog, hiding it on that display.
  surface_.SendCoversBack();
}

void LockHolder::DisplaysChanged() {
  if (held_) FollowDisplays();
}

void LockHolder::FollowDisplays() {
  LayOut();
  HideTaskbarsShownAgain();
  PlaceDialogs();
}

std::optional<RECT> LockHolder::DisplayUnderPointer() const {
  const std::optional<POINT> pointer = Screen::Pointer();
  if (!pointer) return std::nullopt;
  for (const Screen::Monitor& monitor : monitors_) {
    if (PtInRect(&monitor.bounds, *pointer)) return monitor.bounds;
  }
  return std::nullopt;
}

void LockHolder::PlaceDialogs() {
  // A dark primary display (a projector switched off, a monitor on another input) must not hide
  // the prompt: with every display covered, the user looks where the pointer is.
  if (displays_ == DisplayCoverage::All) {
    Application->SetDialogDisplay(DisplayUnderPointer().value_or(Screen::Primary()));
  } else {
    toolkit::CentreCutDialogs(Screen::Primary());
  }
}

void LockHolder::TaskbarsCreated() {
  // A restarted shell brings new taskbars, visible: hidden again while the lock screen is up.
  if (surface_.Shown() && !Application->Terminating()) HideTaskbarsShownAgain();
}

bool LockHolder::Check() {
  RestoreWhatWasMinimised();
  if (!held_) return ActivationOverdue();
  RetryWatcher();
  if (!surface_.Shown()) return false;
  KeepTaskbarsHidden();
  FollowUnannouncedDisplayChange();
  FollowPointer();
  return false;
}

bool LockHolder::ActivationOverdue() {
  if (lockedByTheRule_ || !surface_.Shown() || Application->Minimized()) {
    unactivatedTicks_ = 0;
    return false;
  }
  if (++unactivatedTicks_ < kActivationTicks) return false;
  lockedByTheRule_ = true;
  return true;
}

void LockHolder::RestoreWhatWasMinimised() {
  // Minimising the application (Win+M) hides its forms and boxes; another program may minimise
  // one: either would uncover a display or leave the user no window to answer, at any moment.
  Application->Restore();
}

void LockHolder::RetryWatcher() {
  try {
    watcher_.Tick();
  } catch (const std::exception& error) {
    // Reported, and the lock goes on: without the watcher only a kill leaves the taskbar hidden.
    Application->HandleException(error);
  }
}

void LockHolder::KeepTaskbarsHidden() {
  // The shell shows its taskbars again on its own (notifications, its re-layouts, a display
  // change). Nothing is allocated when all is as it was.
  HideTaskbarsShownAgain();
}

void LockHolder::FollowUnannouncedDisplayChange() {
  // Display changes come as messages; looked at here too, less often, for one that came without.
  if (++ticksSinceDisplaysSeen_ < kTicksBetweenDisplayChecks) return;
  ticksSinceDisplaysSeen_ = 0;
  if (!Screen::MonitorsAre(monitors_)) FollowDisplays();
}

void LockHolder::FollowPointer() {
  // The dialogs move to another display once the pointer rests there: seen on it at two ticks in a
  // row, not while it passes over. They keep the focus and what was typed.
  if (displays_ != DisplayCoverage::All) return;
  const std::optional<RECT> under = DisplayUnderPointer();
  const bool rests = under && pointerSeenOn_ && EqualRect(&*under, &*pointerSeenOn_);
  pointerSeenOn_ = under;
  const RECT current = Application->DialogDisplay();
  if (!rests || EqualRect(&*under, &current)) return;
  Application->SetDialogDisplay(*under);
  surface_.SendCoversBack();
}

void LockHolder::Release() {
  ShowTaskbar();
  secondaryTaskbars_.ShowAgain();
}
