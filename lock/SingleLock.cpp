#include "SingleLock.h"

#include <windows.h>

namespace {
// In the session's own namespace: another user's lock in another session is not ours.
constexpr wchar_t kMarkName[] = L"Local\\mildan.lock";
}  // namespace

SingleLock::SingleLock() : mark_(CreateMutexW(nullptr, FALSE, kMarkName)) {
  // Without the mark (an object of another kind under the name) this copy locks: a second lock is
  // better than none.
  markHeld_ = mark_ && GetLastError() == ERROR_ALREADY_EXISTS;
}
