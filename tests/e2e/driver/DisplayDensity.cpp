/*
 * Sets LogPixels under the current user's desktop settings and puts the earlier state back on
 * destruction. Whether the value existed is kept apart from its number, so that an absent value
 * becomes absent again.
 */
#include "DisplayDensity.h"

#include "DriverError.h"

namespace e2e {

DisplayDensity::DisplayDensity(DWORD dpi) {
  if (const LSTATUS status = RegCreateKeyExW(HKEY_CURRENT_USER, L"Control Panel\\Desktop", 0, nullptr, 0,
                                             KEY_ALL_ACCESS, nullptr, key_.Receive(), nullptr);
      status != ERROR_SUCCESS) {
    throw DriverError("cannot open the desktop's settings: " + SystemErrorUtf8(static_cast<DWORD>(status)));
  }
  // Must be read before the write below, which replaces it.
  DWORD size = sizeof previous_;
  hadValue_ = RegQueryValueExW(key_.Get(), L"LogPixels", nullptr, nullptr, reinterpret_cast<BYTE*>(&previous_),
                               &size) == ERROR_SUCCESS;
  if (const LSTATUS status =
          RegSetValueExW(key_.Get(), L"LogPixels", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&dpi), sizeof dpi);
      status != ERROR_SUCCESS) {
    throw DriverError("cannot set LogPixels: " + SystemErrorUtf8(static_cast<DWORD>(status)));
  }
}

// The key is still open here, since members are destroyed only after this body. Failures are
// ignored: a destructor must not throw.
DisplayDensity::~DisplayDensity() {
  if (hadValue_) {
    RegSetValueExW(key_.Get(), L"LogPixels", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&previous_),
                   sizeof previous_);
  } else {
    RegDeleteValueW(key_.Get(), L"LogPixels");
  }
}

}  // namespace e2e
