/*
 * Turns Windows error codes into exceptions with readable text; GetLastError() is read before
 * string work can change it.
 */
#include "DriverError.h"

#include "Text.h"
#include "toolkit/SystemErrorText.h"

namespace e2e {

std::string SystemErrorUtf8(DWORD code) { return Utf8(Wide(toolkit::SystemErrorText(code))); }

void ThrowLastError(const std::string& what) {
  const DWORD code = GetLastError();
  throw DriverError(what + ": " + SystemErrorUtf8(code));
}

}  // namespace e2e
