// Which failed file operations are tried again, and for how long.
#include "toolkit/BusyFile.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(BusyFile, HeldOrDeniedIsTriedAgainForTwoSecondsAndNothingElseIs) {
  const struct {
    DWORD error;
    ULONGLONG elapsed;
    bool tried;
  } cases[] = {
      {ERROR_SHARING_VIOLATION, 0, true},
      {ERROR_SHARING_VIOLATION, 1999, true},
      {ERROR_SHARING_VIOLATION, 2000, false},
      {ERROR_SHARING_VIOLATION, 60000, false},
      {ERROR_LOCK_VIOLATION, 0, true},
      {ERROR_LOCK_VIOLATION, 1999, true},
      {ERROR_LOCK_VIOLATION, 2000, false},
      {ERROR_ACCESS_DENIED, 0, true},
      {ERROR_ACCESS_DENIED, 1999, true},
      {ERROR_ACCESS_DENIED, 2000, false},
      {ERROR_UNABLE_TO_REMOVE_REPLACED, 100, true},
      {ERROR_UNABLE_TO_REMOVE_REPLACED, 2000, false},
      {ERROR_FILE_NOT_FOUND, 0, false},
      {ERROR_PATH_NOT_FOUND, 0, false},
      {ERROR_DISK_FULL, 0, false},
      {ERROR_WRITE_PROTECT, 0, false},
      {ERROR_UNABLE_TO_MOVE_REPLACEMENT, 0, false},
      {ERROR_INVALID_PARAMETER, 0, false},
      {ERROR_SUCCESS, 0, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(toolkit::TriedAgain(c.error, c.elapsed), c.tried) << c.error << " after " << c.elapsed << " ms";
  }
}

// Attempts that fail as scripted: the retry stops at the first success or at the first failure
// that is not tried again, and leaves that failure's error.
TEST(BusyFile, TheRetryStopsAtSuccessOrAtAnErrorNotTriedAgain) {
  const struct {
    const char* name;
    std::vector<DWORD> errors;  // of the attempts in turn; ERROR_SUCCESS succeeds
    bool succeeds;
    size_t attempts;
  } cases[] = {
      {"at once", {ERROR_SUCCESS}, true, 1},
      {"held, then written", {ERROR_SHARING_VIOLATION, ERROR_ACCESS_DENIED, ERROR_SUCCESS}, true, 3},
      {"not found", {ERROR_FILE_NOT_FOUND, ERROR_SUCCESS}, false, 1},
      {"held, then not found", {ERROR_LOCK_VIOLATION, ERROR_PATH_NOT_FOUND, ERROR_SUCCESS}, false, 2},
  };
  for (const auto& c : cases) {
    size_t attempts = 0;
    const bool succeeded = toolkit::RetriedWhileBusy([&] {
      const DWORD error = c.errors[attempts++];
      SetLastError(error);
      return error == ERROR_SUCCESS;
    });
    const DWORD lastError = GetLastError();
    EXPECT_EQ(succeeded, c.succeeds) << c.name;
    EXPECT_EQ(attempts, c.attempts) << c.name;
    if (!c.succeeds) {
      EXPECT_EQ(lastError, c.errors[attempts - 1]) << c.name;
    }
  }
}

}  // namespace
