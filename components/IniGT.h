// The settings file component: where the settings file lies (a name and a base directory),
// and string values stored between the marks 0xA2 and 0xA3 so that blanks at their ends survive.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "toolkit/Component.h"
#include "toolkit/IniFile.h"

enum TIniGTDefaultDir : std::uint8_t { ddApplication, ddWindows, ddNone };

class TIniGT : public toolkit::TComponent {
 public:
  explicit TIniGT(toolkit::TComponent* owner);
  ~TIniGT() override;

  TIniGTDefaultDir DefaultDir() const { return FDefaultDir; }
  void SetDefaultDir(TIniGTDefaultDir value);

  const std::string& FileName() const { return FFileName; }
  void SetFileName(const std::string& value);

  // The settings of one moment, from one read of the file.
  class Settings {
   public:
    explicit Settings(toolkit::TIniFile::Contents contents) : contents_(std::move(contents)) {}
    // The value under section/key, or defaultValue exactly when there is none.
    std::string ReadSetting(const std::string& section, const std::string& key, const std::string& defaultValue) const;

   private:
    toolkit::TIniFile::Contents contents_;
  };
  // Raises the profile file's read error.
  Settings ReadSettings(toolkit::BusyFileRead busy = toolkit::BusyFileRead::kWait) const;

  // One value of ReadSettings().
  std::string ReadSetting(const std::string& section, const std::string& key, const std::string& defaultValue);
  // Raises the profile file's write error.
  void WriteSetting(const std::string& section, const std::string& key, const std::string& value);
  // Several values (key, value) in one write of the file: all of them or none.
  void WriteSettings(const std::string& section, const std::vector<std::pair<std::string, std::string>>& values);

  void Loaded() override;
  void SetProperty(std::string_view name, const toolkit::PropertyValue& value) override;

  // The profile file on the resolved path (not a published property).
  const toolkit::TIniFile& IniFile() const { return *FIniFile; }

 private:
  void Resolve(const std::wstring& name);

  std::unique_ptr<toolkit::TIniFile> FIniFile;
  TIniGTDefaultDir FDefaultDir = ddApplication;
  std::string FFileName;
};
