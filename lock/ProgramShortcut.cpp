#include "ProgramShortcut.h"

#include <objbase.h>
#include <shlobj.h>

#include "text/PathParts.h"
#include "toolkit/Cp932.h"
#include "toolkit/Exception.h"
#include "toolkit/ExecutablePath.h"
#include "toolkit/Raii.h"
#include "toolkit/SystemErrorText.h"

namespace {

// Declared in reverse order of release: IPersistFile, then IShellLinkW, then the object itself.
struct LinkObject {
  toolkit::ComPtr<IUnknown> object;
  toolkit::ComPtr<IShellLinkW> link;
  toolkit::ComPtr<IPersistFile> file;
};

void MakeLinkObject(LinkObject& made) {
  const HRESULT created = CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER | CLSCTX_LOCAL_SERVER,
                                           IID_IUnknown, made.object.ReceiveVoid());
  if (FAILED(created)) {
    const auto code = static_cast<unsigned long>(created);
    if (auto text = toolkit::SystemMessage(code)) throw toolkit::Exception(*text);
    throw toolkit::Exception("OLE エラー " + toolkit::EightHexDigits(code));
  }
  if (made.object->QueryInterface(IID_IShellLinkW, made.link.ReceiveVoid()) != S_OK ||
      made.object->QueryInterface(IID_IPersistFile, made.file.ReceiveVoid()) != S_OK) {
    throw toolkit::Exception("Interface はサポートされていません");
  }
}

}  // namespace

void SaveProgramShortcut(const std::wstring& path, WORD hotKey) {
  LinkObject shortcut;
  MakeLinkObject(shortcut);
  // A target or directory the link refuses still leaves a shortcut worth saving.
  const std::wstring executable = toolkit::ExecutablePath();
  shortcut.link->SetPath(executable.c_str());
  shortcut.link->SetWorkingDirectory(text::DirectoryPart(executable).c_str());
  if (hotKey) shortcut.link->SetHotkey(hotKey);
  // Save gives S_FALSE, not a failure code, when it wrote nothing.
  if (shortcut.file->Save(path.c_str(), FALSE) != S_OK) {
    throw toolkit::Exception(path + toolkit::WideFromCp932(" に書き込めません"));
  }
}

ShortcutTarget ReadProgramShortcut(const std::wstring& path) {
  LinkObject shortcut;
  MakeLinkObject(shortcut);
  ShortcutTarget target;
  if (shortcut.file->Load(path.c_str(), STGM_READ) != S_OK) return target;
  target.found = true;
  // The item list holds the target whole; Wine's own path of it keeps only what the saving
  // program's code page holds.
  PIDLIST_ABSOLUTE items = nullptr;
  wchar_t found[MAX_PATH] = L"";
  if (shortcut.link->GetIDList(&items) == S_OK && items) {
    SHGetPathFromIDListW(items, found);
    CoTaskMemFree(items);
  }
  target.path = found;
  shortcut.link->GetHotkey(&target.hotKey);
  target.thisExecutable = CompareStringOrdinal(found, -1, toolkit::ExecutablePath().c_str(), -1, TRUE) == CSTR_EQUAL;
  return target;
}

void DeleteShortcutFile(const std::wstring& path) {
  if (DeleteFileW(path.c_str())) return;
  const DWORD error = GetLastError();
  if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND) return;
  throw toolkit::Exception(path + toolkit::WideFromCp932(" を削除できません"));
}
