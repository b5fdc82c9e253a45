// A folder of the current user's shell as Explorer's "Shell Folders" key names it ("Startup",
// "Programs"), so that mildan's shortcuts go where Explorer looks for them.
#pragma once

#include <string>

// A value of the key with its errors' texts: "'<value>' の取得に失敗しました" for a value that
// cannot be read, "'<value>' のデータ型が不正です" for one that is no text.
struct ShellFolderValue {
  const wchar_t* name;
  const char* readError;
  const char* typeError;
};

// The path of a file in the folder that the value names; empty when it names none (no key, no
// value, an empty one). Raises the value's errors.
std::wstring FileInShellFolder(const ShellFolderValue& value, const wchar_t* fileName);

// The same for a file to be written: a value that names no folder raises its read error.
std::wstring FileToWriteInShellFolder(const ShellFolderValue& value, const wchar_t* fileName);
