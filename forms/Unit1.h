// The lock screen: a black, disabled window over the primary display (with covers of its own
// over the others when the settings ask for every display). Its activation locks the desktop,
// sets the password up on the first run and shows the unlock dialog.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Unit3.h"
#include "components/IniGT.h"
#include "lock/Displays.h"
#include "lock/Taskbar.h"
#include "lock/TaskbarRestore.h"
#include "lock/TaskbarWatcher.h"
#include "toolkit/Form.h"
#include "toolkit/FormDescription.h"
#include "toolkit/Label.h"
#include "toolkit/Screen.h"
#include "toolkit/Timer.h"

class TForm1 : public toolkit::TForm {
 public:
  explicit TForm1(toolkit::TComponent* owner) : TForm(owner) {}
  static const toolkit::FormDescription<TForm1>& Description();

  toolkit::TLabel* Label1 = nullptr;
  toolkit::TLabel* Label2 = nullptr;
  TIniGT* IniGT = nullptr;
  // Ticks all along: before the lock, to lock when the lock screen was shown but not activated;
  // while locked, the backstop for what comes without a notification: taskbars shown again,
  // windows minimised, displays changed.
  toolkit::TTimer* CheckTimer = nullptr;
  // Only when the watcher (which shows the taskbars if the process is killed) could not be started
  // before the lock: tries again.
  toolkit::TTimer* WatcherTimer = nullptr;

  void FormCreate(toolkit::TComponent* sender);
  void FormActivate(toolkit::TComponent* sender);
  void FormDestroy(toolkit::TComponent* sender);
  void FormDisplayChange(toolkit::TComponent* sender);
  void CheckTimerTimer(toolkit::TComponent* sender);
  void WatcherTimerTimer(toolkit::TComponent* sender);

  LRESULT WindowMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;

  // Read by the unlock dialog at each check: the password's verifier in force, and the master
  // code setting.
  std::string StoredPassword;
  std::string StoredMasterCode;

 private:
  void Lock();
  // The lock screen over the primary display with its labels at the lower right.
  void PlaceOverPrimaryDisplay();
  // That, and the covers.
  void LayOut();
  HiddenTaskbars HiddenByThisLock() const;
  void HideTaskbars();
  void FollowDisplays();
  void SetUpPassword();
  void LockIfShownButNotActivated();
  void KeepTaskbarsHidden();

  bool locked_ = false;
  DisplayCoverage displays_ = DisplayCoverage::Primary;
  std::vector<TCoverForm*> covers_;  // owned as components
  SecondaryTaskbarsHidden secondaryTaskbars_;
  std::vector<toolkit::Screen::Monitor> monitors_;  // as last laid out
  int ticksSinceDisplaysSeen_ = 0;
  int unactivatedTicks_ = 0;
  std::unique_ptr<TaskbarWatcher> watcher_;  // none when it could not be made
  int watcherAttempts_ = 0;
};

extern TForm1* Form1;
