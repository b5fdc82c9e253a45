#include "IniGT.h"

#include "toolkit/ExecutablePath.h"
#include "toolkit/PathParts.h"
#include "toolkit/Properties.h"
#include "toolkit/WindowsDirectory.h"

namespace {

constexpr char kOpenMark = '\xA2';
constexpr char kCloseMark = '\xA3';

std::string Wrap(const std::string& value) { return kOpenMark + value + kCloseMark; }

// Takes off one layer: the marks, or the quotation marks that the profile read left.
std::string Unwrap(std::string text) {
  if (text.size() >= 2 && ((text.front() == '"' && text.back() == '"') ||
                           (text.front() == kOpenMark && text.back() == kCloseMark))) {
    return text.substr(1, text.size() - 2);
  }
  return text;
}

}  // namespace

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
  return Unwrap(FIniFile->ReadString(section, key, Wrap(defaultValue)));
}

void TIniGT::WriteSetting(const std::string& section, const std::string& key, const std::string& value) {
  FIniFile->WriteString(section, key, Wrap(value));
}
