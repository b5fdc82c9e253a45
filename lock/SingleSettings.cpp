#include "SingleSettings.h"

#include <windows.h>

namespace {
constexpr wchar_t kMarkName[] = L"Local\\mildan.settings";
}  // namespace

SingleSettings::SingleSettings() : mark_(CreateMutexW(nullptr, FALSE, kMarkName)) {
  // Without the mark (an object of another kind under the name) this copy opens its dialog: two
  // dialogs are better than none.
  markHeld_ = mark_ && GetLastError() == ERROR_ALREADY_EXISTS;
}
