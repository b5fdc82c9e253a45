#include "Unit1.h"

#include <windows.h>

#include "Unit2.h"
#include "lock/LockSettings.h"
#include "lock/PasswordVerifier.h"
#include "lock/StartupShortcut.h"
#include "lock/Taskbar.h"
#include "lock/TaskbarRestore.h"
#include "toolkit/Application.h"
#include "toolkit/Cp932.h"
#include "toolkit/DialogPlacement.h"
#include "toolkit/Exception.h"
#include "toolkit/InputQuery.h"
#include "toolkit/Screen.h"
#include "toolkit/Secret.h"

using toolkit::Application;
namespace Screen = toolkit::Screen;

TForm1* Form1 = nullptr;

namespace {
// Ticks of CheckTimer (500 ms) that a shown lock screen may wait for its activation: refused the
// foreground (another program holds it at sign-in), it would never be activated.
constexpr int kActivationTicks = 2;
// Ticks of CheckTimer between two looks at the displays for a change that came without a message.
constexpr int kTicksBetweenDisplayChecks = 6;
// Starts of the watcher's process tried after the one at start-up before a failure is reported,
// half a second apart (WatcherTimer).
constexpr int kWatcherAttempts = 2;
}  // namespace

void TForm1::FormActivate(toolkit::TComponent*) {
  try {
    Lock();
  } catch (const std::exception& error) {
    // The user must always reach the check: report the error, then show the dialog all the same.
    Application->HandleException(error);
  }
  if (!Application->Terminating()) InputForm->Show();
}

void TForm1::Lock() {
  locked_ = true;
  // All read first: whatever fails later, no entry matches what could not be read.
  const LockSettings settings = ReadLockSettings(*IniGT);
  StoredPassword = settings.password;
  StoredMasterCode = settings.masterCode;
  const std::optional<DisplayCoverage> coverage = ParseDisplays(settings.displays);
  // When in doubt, a lock covers more.
  displays_ = coverage.value_or(DisplayCoverage::All);
  LayOut();
  // The watcher runs before anything is hidden; if it could not be started, it is tried again.
  if (!watcher_ || !watcher_->WillHide(HiddenByThisLock())) WatcherTimer->SetEnabled(true);
  ShowHiddenTaskbarsOnFault(HiddenByThisLock());
  HideTaskbars();
  if (!coverage) {
    Application->HandleException(toolkit::Exception(
        IniGT->IniFile().FileName() +
        toolkit::WideFromCp932(" の " + kDisplaysKey + " の値「" + settings.displays + "」は使えません。すべてのディスプレイを覆います")));
  }
  if (!settings.problem.empty()) throw toolkit::Exception(settings.problem);
  if (settings.firstRun) SetUpPassword();
}

void TForm1::FormCreate(toolkit::TComponent*) {
  // Shown at its place from its first frame, not at its designed size and then stretched.
  PlaceOverPrimaryDisplay();
  // Its process starts while the rest of the program comes up. What fails here is tried again
  // (and reported) at the lock.
  try {
    watcher_ = std::make_unique<TaskbarWatcher>();
    watcher_->StartInBackground();
  } catch (const std::exception&) {
    watcher_.reset();
  }
}

void TForm1::PlaceOverPrimaryDisplay() {
  // Laid out step by step, moved and drawn once.
  toolkit::LayoutHeld layout(*this);
  SetTop(0);
  SetLeft(0);
  SetWidth(Screen::Width());
  SetHeight(Screen::Height());
  // The offsets are designed at 96 pixels per inch, like the labels they place.
  Label1->SetTop(Screen::Height() - Scaled(130));
  Label1->SetLeft(Screen::Width() - Label1->Width());
  Label2->SetTop(Screen::Height() - Scaled(100));
  Label2->SetLeft(Screen::Width() - Label2->Width());
}

void TForm1::LayOut() {
  PlaceOverPrimaryDisplay();
  monitors_ = Screen::Monitors();
  const std::vector<RECT> areas = OtherDisplayCovers(monitors_, displays_);
  while (covers_.size() > areas.size()) {
    delete covers_.back();
    covers_.pop_back();
  }
  while (covers_.size() < areas.size()) {
    covers_.push_back(new TCoverForm(this));
    toolkit::LoadForm(*covers_.back(), TCoverForm::Description());
    covers_.back()->CreateHandle();
  }
  for (size_t i = 0; i < areas.size(); ++i) {
    const RECT& area = areas[i];
    covers_[i]->SetBounds(area.left, area.top, area.right - area.left, area.bottom - area.top);
    covers_[i]->SetVisible(true);
  }
}

HiddenTaskbars TForm1::HiddenByThisLock() const {
  return displays_ == DisplayCoverage::All ? HiddenTaskbars::All : HiddenTaskbars::Primary;
}

void TForm1::WatcherTimerTimer(toolkit::TComponent*) {
  WatcherTimer->SetEnabled(false);
  if (Application->Terminating()) return;
  try {
    if (!watcher_) {
      auto watcher = std::make_unique<TaskbarWatcher>();
      watcher->WillHide(HiddenByThisLock());
      watcher_ = std::move(watcher);
    }
    watcher_->Start();
  } catch (const std::exception& error) {
    // A process can fail to start for a moment while the system starts another: tried again a
    // little later, and reported when it keeps failing.
    if (++watcherAttempts_ < kWatcherAttempts) {
      WatcherTimer->SetEnabled(true);
      return;
    }
    // Reported, and the lock goes on: without the watcher only a kill leaves the taskbar hidden.
    Application->HandleException(error);
  }
}

void TForm1::HideTaskbars() {
  HideTaskbar();
  if (displays_ == DisplayCoverage::All) secondaryTaskbars_.HideVisible();
}

void TForm1::FormDisplayChange(toolkit::TComponent*) {
  if (locked_) FollowDisplays();
}

void TForm1::FollowDisplays() {
  LayOut();
  HideTaskbars();
  toolkit::CentreCutDialogs(RECT{0, 0, Screen::Width(), Screen::Height()});
}

void TForm1::CheckTimerTimer(toolkit::TComponent*) {
  if (Application->Terminating()) return;  // the end shows the taskbars
  // Minimising the application (Win+M) hides its forms and boxes; another program may minimise
  // one: either would uncover a display or leave the user no window to answer, at any moment.
  Application->Restore();
  if (!locked_) {
    LockIfShownButNotActivated();
    return;
  }
  if (!Visible()) return;
  KeepTaskbarsHidden();
  // Display changes come as messages; looked at here too, less often, for one that came without.
  if (++ticksSinceDisplaysSeen_ >= kTicksBetweenDisplayChecks) {
    ticksSinceDisplaysSeen_ = 0;
    if (!Screen::MonitorsAre(monitors_)) FollowDisplays();
  }
}

void TForm1::KeepTaskbarsHidden() {
  // The shell shows its taskbars again on its own (notifications, its re-layouts, a display
  // change). Nothing is allocated when all is as it was.
  HideTaskbarIfShown();
  if (displays_ == DisplayCoverage::All) secondaryTaskbars_.HideVisible();
}

void TForm1::LockIfShownButNotActivated() {
  if (!Visible() || Application->Minimized()) {
    unactivatedTicks_ = 0;
    return;
  }
  if (++unactivatedTicks_ < kActivationTicks) return;
  // Locked as its activation would lock it, and a later activation does not lock again.
  Application->SetActiveForm(this);
  Application->RequestAttention();
  FormActivate(this);
}

void TForm1::SetUpPassword() {
  for (;;) {
    std::string answer;
    toolkit::WipedOnExit wipe(answer);
    const bool confirmed =
        toolkit::InputQuery("ミルダン初期設定(パスワード)", "パスワードを設定してください（空白無効）", answer,
                            toolkit::InputKind::kSecret);
    if (Application->Terminating()) return;  // told to end (log-off): nothing is written
    if (confirmed && !answer.empty()) {
      // Kept before it is written, so that the password just chosen unlocks even if the write fails.
      StoredPassword = MakePasswordVerifier(answer);
      IniGT->WriteSetting(kSettingSection, kPasswordKey, StoredPassword);
      break;
    }
  }
  if (Application->MessageBox("スタートアップに登録しますか？", "ミルダン初期設定(スタートアップ)", MB_YESNO) ==
      IDYES) {
    Application->InitializeCom();
    CreateStartupShortcut();
  }
}

void TForm1::FormDestroy(toolkit::TComponent*) {
  // Whatever ended the message loop (the unlock, a close request, the session's end, a quit), the
  // taskbars come back.
  CheckTimer->SetEnabled(false);
  ShowTaskbar();
  secondaryTaskbars_.ShowAgain();
}

LRESULT TForm1::WindowMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  // A restarted shell brings new taskbars, visible: hidden again while the lock holds.
  if (IsTaskbarCreatedMessage(message) && Visible() && !Application->Terminating()) HideTaskbars();
  return TForm::WindowMessage(window, message, wParam, lParam);
}
