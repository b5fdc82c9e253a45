// At the lock's start, the settings file's replacement that a write cut short left alone takes the
// settings file's place, when it is whole.
#pragma once

namespace toolkit {
class TIniFile;
}

// Renames "<settings file>.new" into place where no settings file is there and the replacement's
// Password reads back as a whole verifier; any other replacement stays as it is. Raises
// Exception "<replacement's path> を読み込めません" for one that cannot be read, and
// "<settings file's path> に書き込めません" when the rename fails.
void TakeLeftSettingsFile(const toolkit::TIniFile& settings);
