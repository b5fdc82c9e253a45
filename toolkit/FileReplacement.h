// A file's new bytes put in its place in one step, so that a crash leaves the old file or the new
// one, never a mix; the file keeps what it was (attributes, permissions).
#pragma once

#include <windows.h>

#include <string>
#include <string_view>

namespace toolkit {

// Writes the bytes beside the file ("<path>.new") and puts them in its place: where the file
// exists, by ReplaceFileW, which keeps its attributes and permissions; elsewhere by a rename. A
// file that another program holds is waited out (BusyFile.h). Raises Exception
// "<path> に書き込めません"; the old file is then as it was, and where there was none, the new
// one may stay beside it, whole.
void ReplaceFileWithBytes(const std::wstring& path, std::string_view bytes);

// Whether a ReplaceFileW that failed with this error leaves the rename to put the new file in place.
bool RenameInsteadOfReplace(DWORD replaceError);

}  // namespace toolkit
