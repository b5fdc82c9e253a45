#include "IniGT.h"

#include "text/SettingMarks.h"
#include "toolkit/Cp932.h"
#include "toolkit/ExecutablePath.h"
#include "text/PathParts.h"
#include "toolkit/Properties.h"
#include "toolkit/WindowsDirectory.h"

TIniGT::TIniGT(toolkit::TComponent* owner)
    : TComponent(owner), FIniFile(std::make_unique<toolkit::TIniFile>(L"")) {}

TIniGT::~TIniGT() = default;

void TIniGT::SetDefaultDir(TIniGTDefaultDir value) {
  FDefaultDir = value;
  // Resolved again from the stored name, so the two properties can be set in either order.
  SetFileName(FFileName);
}

void TIniGT::SetFileName(const std::string& value) {
  FFileName = value;
  Resolve(toolkit::WideFromCp932(FFileName));
}

void TIniGT::Resolve(const std::wstring& name) {
  // In UTF-16 a "\" is always one: no second byte of a double-byte character is taken for one.
  std::wstring path;
  // A name with a directory of its own ignores DefaultDir: under ddWindows, "a.ini" goes to the
  // Windows directory, "C:\x\a.ini" stays as it is.
  if (!text::DirectoryPart(name).empty()) {
    path = name;
  } else {
    switch (FDefaultDir) {
      case ddApplication: path = text::DirectoryPart(toolkit::ExecutablePath()) + name; break;
      case ddWindows: path = toolkit::WindowsDirectory() + L"\\" + name; break;
      case ddNone: path = name; break;
    }
  }
  // The old object dies here: a reference taken from IniFile() before this call dangles after it.
  FIniFile = std::make_unique<toolkit::TIniFile>(path);
}

void TIniGT::Loaded() {
  TComponent::Loaded();
  if (FFileName.empty() && !HasState(toolkit::ComponentState::Designing)) {
    const std::wstring name = text::ChangeExtension(text::FileNamePart(toolkit::ExecutablePath()), L".ini");
    // An executable's name that code page 932 cannot hold still names the file; FileName stays empty.
    FFileName = toolkit::Cp932FromWide(name).value_or(std::string());
    Resolve(name);
  }
}

void TIniGT::SetProperty(std::string_view name, const toolkit::PropertyValue& value) {
  if (name == "DefaultDir") {
    SetDefaultDir(static_cast<TIniGTDefaultDir>(toolkit::PropertyAs<int>(name, value)));
  } else if (name == "FileName") {
    SetFileName(toolkit::PropertyAs<std::string>(name, value));
  } else {
    TComponent::SetProperty(name, value);
  }
}

std::string TIniGT::Settings::ReadSetting(const std::string& section, const std::string& key,
                                          const std::string& defaultValue) const {
  return text::UnwrapSetting(contents_.ReadString(section, key, text::WrapSetting(defaultValue)));
}

TIniGT::Settings TIniGT::ReadSettings(toolkit::BusyFileRead busy) const { return Settings(FIniFile->Read(busy)); }

std::string TIniGT::ReadSetting(const std::string& section, const std::string& key,
                                const std::string& defaultValue) {
  return ReadSettings().ReadSetting(section, key, defaultValue);
}

void TIniGT::WriteSetting(const std::string& section, const std::string& key, const std::string& value) {
  FIniFile->WriteString(section, key, text::WrapSetting(value));
}

void TIniGT::WriteSettings(const std::string& section,
                           const std::vector<std::pair<std::string, std::string>>& values) {
  std::vector<std::pair<std::string, std::string>> wrapped;
  for (const auto& [key, value] : values) wrapped.emplace_back(key, text::WrapSetting(value));
  FIniFile->WriteStrings(section, wrapped);
}
