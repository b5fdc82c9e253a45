// The system's hot key control (msctls_hotkey32), the one of a shortcut's properties: a key
// pressed with fewer modifiers than Ctrl+Alt, Shift+Ctrl or Shift+Alt is taken with Ctrl+Alt, as
// Explorer takes shortcut keys. Backspace empties it.
#pragma once

#include "Control.h"

namespace toolkit {

class THotKey : public TControl {
 public:
  explicit THotKey(TComponent* owner);

  // The key in IShellLink::SetHotkey's form: the virtual key in the low byte, HOTKEYF_* in the
  // high one; 0 when empty.
  WORD HotKey() const;
  void SetHotKey(WORD key);

 protected:
  void FillCreateParams(WindowSpec& params) override;
  void AfterCreateHandle() override;

 private:
  WORD hotKey_ = 0;  // until the window is made
};

}  // namespace toolkit
