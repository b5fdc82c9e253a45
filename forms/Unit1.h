// The lock screen: a black, disabled window over the primary display (with covers of its own
// over the others when the settings ask for every display). Its activation locks the desktop,
// sets the password up on the first run and shows the unlock dialog.
#pragma once

#include <string>
#include <vector>

#include "CoverForm.h"
#include "components/IniGT.h"
#include "lock/LockHolder.h"
#include "toolkit/Form.h"
#include "toolkit/FormDescription.h"
#include "toolkit/Label.h"
#include "toolkit/Timer.h"

class TForm1 : public toolkit::TForm, private LockHolder::Surface {
 public:
  explicit TForm1(toolkit::TComponent* owner) : TForm(owner), holder_(*this) {}
  static const toolkit::FormDescription<TForm1>& Description();

  toolkit::TLabel* Label1 = nullptr;
  toolkit::TLabel* Label2 = nullptr;
  TIniGT* IniGT = nullptr;
  // Ticks all along: before the lock, to lock when the lock screen was shown but not activated;
  // while locked, the backstop for what comes without a notification: taskbars shown again,
  // windows minimised, displays changed.
  toolkit::TTimer* CheckTimer = nullptr;

  void FormCreate(toolkit::TComponent* sender);
  void FormActivate(toolkit::TComponent* sender);
  void FormDestroy(toolkit::TComponent* sender);
  void FormDisplayChange(toolkit::TComponent* sender);
  void CheckTimerTimer(toolkit::TComponent* sender);

  void Loaded() override;
  LRESULT WindowMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;

  // Read by the unlock dialog at each check: the password's verifier in force, and the master
  // code setting.
  std::string StoredPassword;
  std::string StoredMasterCode;

 private:
  void Lock();
  // The lock screen over the primary display with its labels at the lower right.
  void PlaceOverPrimaryDisplay();
  void SetUpPassword();
  // What the lock screen's activation does, when it was shown but never activated.
  void LockWithoutActivation();
  // A settings file that could not be read at the lock is tried again at each tick, once and
  // without waiting; once it reads, its own secrets replace the built-in master code.
  void ReadSettingsAgain();

  // LockHolder::Surface
  bool Shown() const override { return Visible(); }
  void LayOut(const std::vector<RECT>& otherDisplays) override;
  void SendCoversBack() override;

  bool settingsUnread_ = false;
  std::vector<TCoverForm*> covers_;  // owned as components
  LockHolder holder_;
};

extern TForm1* Form1;
