#include "IniGT.h"

#include "SettingMarks.h"
#include "toolkit/ExecutablePath.h"
#include "toolkit/PathParts.h"
#include "toolkit/Properties.h"
#include "toolkit/WindowsDirectory.h"

TIniGT::TIniGT(toolkit::TComponent* owner)
    : TComponent(owner), FIniFile(std::make_unique<toolkit::TIniFile>("")) {}

TIniGT::~TIniGT() = default;

void TIniGT::SetDefaultDir(TIniGTDefaultDir value) {
  FDefaultDir = value;
  SetFileName(FFileName);
}

void TIniGT::SetFileName(const std::string& value) {
  FFileName = value;
  std::string path;
  if (!toolkit::DirectoryPart(FFileName).empty()) {
    path = FFileName;
  } else {
    switch (FDefaultDir) {
      case ddApplication: path = toolkit::DirectoryPart(toolkit::ExecutablePath()) + FFileName; break;
      case ddWindows: path = toolkit::WindowsDirectory() + "\\" + FFileName; break;
      case ddNone: path = FFileName; break;
    }
  }
  FIniFile = std::make_unique<toolkit::TIniFile>(path);
}

void TIniGT::Loaded() {
  TComponent::Loaded();
  if (FFileName.empty() && !HasState(toolkit::ComponentState::Designing)) {
    SetFileName(toolkit::ChangeExtension(toolkit::FileNamePart(toolkit::ExecutablePath()), ".ini"));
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

std::string TIniGT::ReadSetting(const std::string& section, const std::string& key,
                                const std::string& defaultValue) {
  return UnwrapSetting(FIniFile->ReadString(section, key, WrapSetting(defaultValue)));
}

void TIniGT::WriteSetting(const std::string& section, const std::string& key, const std::string& value) {
  FIniFile->WriteString(section, key, WrapSetting(value));
}
