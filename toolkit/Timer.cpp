/*
 * Runs at most one system timer per component. The setters, Loaded and the destructor all go
 * through Update, which kills the running timer and starts another if the settings allow, so
 * changing a setting also restarts the interval. Ticks come in through TimerProc, which gets the
 * component back from the timer id.
 */
#include "Timer.h"

#include "Application.h"
#include "Properties.h"
#include "Window.h"

namespace toolkit {

TTimer::~TTimer() {
  // With enabled_ off, Update kills the timer and starts none.
  enabled_ = false;
  Update();
}

void TTimer::SetEnabled(bool enabled) {
  enabled_ = enabled;
  Update();
}

void TTimer::SetInterval(unsigned milliseconds) {
  interval_ = milliseconds;
  Update();
}

void TTimer::SetTolerance(unsigned milliseconds) {
  tolerance_ = milliseconds;
  Update();
}

void TTimer::Update() {
  if (window_) {
    // Killed on the window it was started on, which window_ remembers.
    KillTimer(window_, reinterpret_cast<UINT_PTR>(this));
    window_ = nullptr;
  }
  // An interval of 0 means no ticks. Properties set while Loading start nothing; Loaded calls
  // Update again.
  if (!enabled_ || interval_ == 0 || HasState(ComponentState::Loading) || !Application || !Application->Handle()) {
    return;
  }
  // The timer's id is the component itself; killing it stops the ticks that are not yet fetched.
  const ULONG tolerance = tolerance_ ? tolerance_ : TIMERV_DEFAULT_COALESCING;
  if (SetCoalescableTimer(Application->Handle(), reinterpret_cast<UINT_PTR>(this), interval_, TimerProc, tolerance)) {
    window_ = Application->Handle();
  }
}

void CALLBACK TTimer::TimerProc(HWND, UINT, UINT_PTR id, DWORD) {
  auto* timer = reinterpret_cast<TTimer*>(id);
  CallGuarded([timer] {
    if (timer->OnTimer) timer->OnTimer(timer);
  });
}

void TTimer::SetProperty(std::string_view name, const PropertyValue& value) {
  if (name == "Enabled") {
    SetEnabled(PropertyAs<bool>(name, value));
  } else if (name == "Interval") {
    SetInterval(static_cast<unsigned>(PropertyAs<int>(name, value)));
  } else if (name == "Tolerance") {
    SetTolerance(static_cast<unsigned>(PropertyAs<int>(name, value)));
  } else {
    TComponent::SetProperty(name, value);
  }
}

void TTimer::SetEvent(std::string_view name, TNotifyEvent handler) {
  if (name == "OnTimer") {
    OnTimer = std::move(handler);
  } else {
    TComponent::SetEvent(name, std::move(handler));
  }
}

void TTimer::Loaded() {
  TComponent::Loaded();
  Update();
}

}  // namespace toolkit
