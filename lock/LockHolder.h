// What holds the desktop locked once the lock screen has locked it: the displays to cover and
// their covers' places, the display the dialogs stand on, the taskbars hidden and kept hidden, the
// watcher that shows them again after a kill, and the periodic check that puts back what changed
// without a message. The lock
// screen's form drives it from its events and lays itself and the covers out where it is told.
#pragma once

#include <windows.h>

#include <optional>
#include <vector>

#include "Displays.h"
#include "Taskbar.h"
#include "TaskbarRestore.h"
#include "WatcherStart.h"
#include "toolkit/Screen.h"

class LockHolder {
 public:
  // The lock screen, as the holder sees it.
  class Surface {
   public:
    virtual bool Shown() const = 0;
    // Over the primary display, with one cover over each of these areas (in order) and no other.
    virtual void LayOut(const std::vector<RECT>& otherDisplays) = 0;
    // The lock screen and the covers behind every dialog and box that is up.
    virtual void SendCoversBack() = 0;

   protected:
    ~Surface() = default;
  };

  explicit LockHolder(Surface& surface) : surface_(surface) {}
  LockHolder(const LockHolder&) = delete;
  LockHolder& operator=(const LockHolder&) = delete;

  // At the program's start: the watcher's process comes up while the rest does.
  void Prepare() noexcept { watcher_.Begin(); }
  // The lock: the displays covered, the watcher told, the taskbars hidden.
  void Hold(DisplayCoverage displays);

  // The announcements: a display changed; the shell made new taskbars (a restart).
  void DisplaysChanged();
  void TaskbarsCreated();

  // One tick of the check, twice a second. True when the lock screen, shown, has waited too long
  // for its activation: the form then locks as its activation would, once.
  bool Check();

  // The lock screen's end, however the message loop ended: the taskbars shown again.
  void Release();

 private:
  HiddenTaskbars Hidden() const;
  // After the lock's first hide: only those visible are hidden, none is shown first.
  void HideTaskbarsShownAgain();
  void LayOut();
  void FollowDisplays();
  // Where the dialogs and boxes come up: with every display covered, on the one under the pointer.
  std::optional<RECT> DisplayUnderPointer() const;
  void PlaceDialogs();

  // The check's parts.
  bool ActivationOverdue();
  void RestoreWhatWasMinimised();
  void RetryWatcher();
  void KeepTaskbarsHidden();
  void FollowUnannouncedDisplayChange();
  void FollowPointer();

  Surface& surface_;
  bool held_ = false;
  DisplayCoverage displays_ = DisplayCoverage::Primary;
  std::vector<toolkit::Screen::Monitor> monitors_;  // as last laid out
  SecondaryTaskbarsHidden secondaryTaskbars_;
  WatcherStart watcher_;
  int unactivatedTicks_ = 0;
  bool lockedByTheRule_ = false;
  int ticksSinceDisplaysSeen_ = 0;
  std::optional<RECT> pointerSeenOn_;  // at the check's last tick
};
