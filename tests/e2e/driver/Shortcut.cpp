#include "Shortcut.h"

#include <windows.h>
#include <objbase.h>
#include <shlobj.h>

#include <cstdio>

#include "DriverError.h"
#include "Text.h"
#include "toolkit/Raii.h"

namespace e2e {
namespace {

void Check(HRESULT result, const std::string& what) {
  // Success codes other than S_OK pass too, such as S_FALSE.
  if (FAILED(result)) {
    char code[16];
    std::snprintf(code, sizeof code, "0x%08lX", static_cast<unsigned long>(result));
    throw DriverError(what + " failed: " + code);
  }
}

// COM for this call alone, or the apartment the thread already has.
class ComForCall {
 public:
  ComForCall() : result_(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)) {}
  ~ComForCall() {
    // S_FALSE (COM already initialised) must also be balanced. On failure, such as
    // RPC_E_CHANGED_MODE, there is nothing to undo.
    if (SUCCEEDED(result_)) CoUninitialize();
  }
  ComForCall(const ComForCall&) = delete;
  ComForCall& operator=(const ComForCall&) = delete;

 private:
  HRESULT result_;
};

void MakeLink(toolkit::ComPtr<IShellLinkW>& link, toolkit::ComPtr<IPersistFile>& file) {
  Check(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW, link.ReceiveVoid()),
        "CoCreateInstance(CLSID_ShellLink)");
  Check(link->QueryInterface(IID_IPersistFile, file.ReceiveVoid()), "IShellLinkW::QueryInterface(IPersistFile)");
}

}  // namespace

ShortcutContent ReadShortcut(const std::wstring& path) {
  const ComForCall com;
  toolkit::ComPtr<IShellLinkW> link;
  toolkit::ComPtr<IPersistFile> file;
  MakeLink(link, file);
  Check(file->Load(path.c_str(), STGM_READ), "IPersistFile::Load(" + Utf8(path) + ")");
  ShortcutContent content;
  wchar_t text[32768] = L"";
  Check(link->GetPath(text, static_cast<int>(std::size(text)), nullptr, SLGP_RAWPATH), "IShellLinkW::GetPath");
  content.target = text;
  text[0] = L'\0';
  Check(link->GetWorkingDirectory(text, static_cast<int>(std::size(text))), "IShellLinkW::GetWorkingDirectory");
  content.workingDirectory = text;
  Check(link->GetHotkey(&content.hotKey), "IShellLinkW::GetHotkey");
  return content;
}

void WriteShortcut(const std::wstring& path, const std::wstring& target, WORD hotKey) {
  const ComForCall com;
  toolkit::ComPtr<IShellLinkW> link;
  toolkit::ComPtr<IPersistFile> file;
  MakeLink(link, file);
  Check(link->SetPath(target.c_str()), "IShellLinkW::SetPath");
  if (hotKey) Check(link->SetHotkey(hotKey), "IShellLinkW::SetHotkey");
  Check(file->Save(path.c_str(), FALSE), "IPersistFile::Save(" + Utf8(path) + ")");
}

}  // namespace e2e
