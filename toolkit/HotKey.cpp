#include "HotKey.h"

#include <commctrl.h>

namespace toolkit {

THotKey::THotKey(TComponent* owner) : TControl(owner) { SetColor(kSystemColor | COLOR_WINDOW); }

void THotKey::FillCreateParams(WindowSpec& params) {
  const INITCOMMONCONTROLSEX classes{sizeof classes, ICC_HOTKEY_CLASS};
  InitCommonControlsEx(&classes);
  params.systemClass = HOTKEY_CLASSW;
  params.style |= WS_TABSTOP;
  params.exStyle |= WS_EX_CLIENTEDGE;
}

void THotKey::AfterCreateHandle() {
  SendMessageW(Handle(), HKM_SETRULES, HKCOMB_NONE | HKCOMB_S | HKCOMB_C | HKCOMB_A, HOTKEYF_CONTROL | HOTKEYF_ALT);
  SendMessageW(Handle(), HKM_SETHOTKEY, hotKey_, 0);
}

WORD THotKey::HotKey() const {
  return HandleAllocated() ? LOWORD(SendMessageW(Handle(), HKM_GETHOTKEY, 0, 0)) : hotKey_;
}

void THotKey::SetHotKey(WORD key) {
  hotKey_ = key;
  if (HandleAllocated()) SendMessageW(Handle(), HKM_SETHOTKEY, key, 0);
}

}  // namespace toolkit
