/*
 * Makes a copy of a program whose embedded manifest names the wanted code page. The plain file
 * copy comes first; the manifest is then read back from the copy, edited as text and written into
 * it as a resource. The source program is not changed.
 */
#include "CodePageCopy.h"

#include <optional>

#include "DriverError.h"
#include "Text.h"
#include "Wait.h"
#include "support/Owners.h"

namespace e2e {
namespace {

const WORD kManifestId = 1;

struct Manifest {
  std::string text;
  WORD language = MAKELANGID(LANG_NEUTRAL, SUBLANG_NEUTRAL);
};

// Writes through found, which carries the address of ReadManifest()'s optional, and ends the
// enumeration at the first language.
BOOL CALLBACK TakeLanguage(HMODULE, LPCWSTR, LPCWSTR, WORD language, LONG_PTR found) {
  *reinterpret_cast<std::optional<WORD>*>(found) = language;
  return FALSE;
}

// nullopt means there is no manifest with this id, and the caller then builds one; a manifest that
// exists but cannot be read throws.
std::optional<Manifest> ReadManifest(const std::wstring& exe) {
  const testing_support::ModuleHandle module(
      LoadLibraryExW(exe.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE));
  if (!module) ThrowLastError("cannot load the resources of " + Utf8(exe));
  std::optional<WORD> language;
  EnumResourceLanguagesW(module.Get(), MAKEINTRESOURCEW(24), MAKEINTRESOURCEW(kManifestId), TakeLanguage,
                         reinterpret_cast<LONG_PTR>(&language));
  if (!language) return std::nullopt;
  HRSRC found = FindResourceExW(module.Get(), MAKEINTRESOURCEW(24), MAKEINTRESOURCEW(kManifestId), *language);
  HGLOBAL loaded = found ? LoadResource(module.Get(), found) : nullptr;
  const void* bytes = loaded ? LockResource(loaded) : nullptr;
  if (!bytes) ThrowLastError("cannot read the manifest of " + Utf8(exe));
  // The bytes lie inside the loaded module, so they are copied while module is still in scope.
  return Manifest{std::string(static_cast<const char*>(bytes), SizeofResource(module.Get(), found)), *language};
}

// Makes the smallest addition that fits: the element goes into existing windowsSettings, else a
// whole application block goes before the assembly's closing tag, else a new document is built. An
// empty string holds neither closing tag and takes the last way.
std::string WithActiveCodePage(const std::string& manifest, UINT codePage) {
  const std::string element = "<activeCodePage xmlns=\"http://schemas.microsoft.com/SMI/2019/WindowsSettings\">" +
                              ActiveCodePageName(codePage) + "</activeCodePage>";
  const std::string settings = "<windowsSettings>" + element + "</windowsSettings>";
  const std::string application = "<application xmlns=\"urn:schemas-microsoft-com:asm.v3\">" + settings +
                                  "</application>";
  std::string text = manifest;
  if (const size_t at = text.find("</windowsSettings>"); at != std::string::npos) return text.insert(at, element);
  if (const size_t at = text.find("</assembly>"); at != std::string::npos) return text.insert(at, application);
  return "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>"
         "<assembly xmlns=\"urn:schemas-microsoft-com:asm.v1\" manifestVersion=\"1.0\">" +
         application + "</assembly>";
}

}  // namespace

std::string ActiveCodePageName(UINT codePage) {
  switch (codePage) {
    case 932: return "ja-JP";
    case 1252: return "en-US";
    case CP_UTF8: return "UTF-8";
    default: throw DriverError("no manifest setting for code page " + std::to_string(codePage));
  }
}

void CopyProgram(const std::wstring& from, const std::wstring& to) {
  const ULONGLONG until = GetTickCount64() + kDefaultTimeout;
  // Overwrites an existing target. A sharing violation is retried until the deadline; other errors
  // throw at once.
  while (!CopyFileW(from.c_str(), to.c_str(), FALSE)) {
    if (GetLastError() != ERROR_SHARING_VIOLATION || GetTickCount64() > until) {
      ThrowLastError("cannot copy " + Utf8(from) + " to " + Utf8(to));
    }
    Sleep(kPollInterval);
  }
}

void CopyWithCodePage(const std::wstring& from, const std::wstring& to, UINT codePage) {
  CopyProgram(from, to);
  const std::optional<Manifest> manifest = ReadManifest(to);
  // An unsupported code page throws here, before an update handle is open.
  const std::string text = WithActiveCodePage(manifest ? manifest->text : std::string(), codePage);
  HANDLE update = BeginUpdateResourceW(to.c_str(), FALSE);
  if (!update) ThrowLastError("cannot change the resources of " + Utf8(to));
  // The language is that of the manifest found, so the update replaces it; another language would
  // add a second manifest beside it.
  if (!UpdateResourceW(update, MAKEINTRESOURCEW(24), MAKEINTRESOURCEW(kManifestId),
                       manifest ? manifest->language : MAKELANGID(LANG_NEUTRAL, SUBLANG_NEUTRAL),
                       const_cast<char*>(text.data()), static_cast<DWORD>(text.size()))) {
    const DWORD error = GetLastError();
    // TRUE discards the update. This call may change the last error, hence the saved code.
    EndUpdateResourceW(update, TRUE);
    SetLastError(error);
    ThrowLastError("cannot set the manifest of " + Utf8(to));
  }
  if (!EndUpdateResourceW(update, FALSE)) ThrowLastError("cannot write the manifest of " + Utf8(to));
}

}  // namespace e2e
