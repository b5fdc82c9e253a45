#include "StartMenuShortcut.h"

#include <shlobj.h>

#include <string>

#include "ProgramShortcut.h"
#include "ShellFolder.h"

namespace {

constexpr ShellFolderValue kPrograms{L"Programs", "'Programs' の取得に失敗しました", "'Programs' のデータ型が不正です"};
constexpr wchar_t kShortcutName[] = L"ミルダン.lnk";

}  // namespace

WORD StartMenuShortcutKey() {
  const std::wstring file = FileInShellFolder(kPrograms, kShortcutName);
  if (file.empty()) return 0;
  const ShortcutTarget target = ReadProgramShortcut(file);
  return target.thisExecutable ? target.hotKey : 0;
}

void SetStartMenuShortcutKey(WORD key) {
  const std::wstring file = FileToWriteInShellFolder(kPrograms, kShortcutName);
  LONG change = SHCNE_DELETE;
  if (key) {
    change = GetFileAttributesW(file.c_str()) == INVALID_FILE_ATTRIBUTES ? SHCNE_CREATE : SHCNE_UPDATEITEM;
    SaveProgramShortcut(file, key);
  } else {
    if (!ReadProgramShortcut(file).thisExecutable) return;
    DeleteShortcutFile(file);
  }
  // Explorer reads the keys of its shortcuts at its start and when told of a change.
  SHChangeNotify(change, SHCNF_PATHW, file.c_str(), nullptr);
}
