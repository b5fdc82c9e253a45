// A timer component: OnTimer every Interval milliseconds while Enabled. It ticks on the
// application's window, so modal loops (message boxes, dialogs) run it too.
#pragma once

#include <windows.h>

#include "Component.h"

namespace toolkit {

class TTimer : public TComponent {
 public:
  explicit TTimer(TComponent* owner) : TComponent(owner) {}
  ~TTimer() override;

  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  unsigned Interval() const { return interval_; }
  void SetInterval(unsigned milliseconds);
  // How late a tick may come, so that the system can wake the processor once for several timers
  // (on battery above all); 0: the system's default.
  void SetTolerance(unsigned milliseconds);

  TNotifyEvent OnTimer;

  void SetProperty(std::string_view name, const PropertyValue& value) override;
  void SetEvent(std::string_view name, TNotifyEvent handler) override;
  void Loaded() override;

 private:
  static void CALLBACK TimerProc(HWND window, UINT message, UINT_PTR id, DWORD time);
  void Update();

  bool enabled_ = true;
  unsigned interval_ = 1000;
  unsigned tolerance_ = 0;
  HWND window_ = nullptr;  // the window the running timer ticks on, if any
};

}  // namespace toolkit
