// What the monkey knows of the settings file and of the settings dialog from what it wrote, typed
// and saw: the entries that open the dialog, the displays a lock covers, what an OK of the dialog
// does, and whether the file holds exactly what a confirmed write makes of the old one. Its own
// reading of the file, not the program's: the files it makes are simple.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace monkey {

// A secret box as the monkey typed into it.
struct BoxKnowledge {
  std::wstring text;
  bool known = true;  // false: the box shows another length than typed (keys that went elsewhere)
};

// The settings dialog as an OK takes it: the four boxes (nullopt: not known) and the choices seen.
struct DialogChoices {
  std::optional<std::wstring> password, passwordAgain, masterCode, masterCodeAgain;
  enum class MasterCode { kKeep, kNew, kNone } masterCodeChoice = MasterCode::kKeep;
  bool allDisplays = false;
};

// What an OK of the choices does: refuses them with one of three messages, or writes.
enum class OkOutcome { kPasswordMismatch, kMasterCodeMismatch, kMasterCodeEmpty, kWrite, kNotKnown };
OkOutcome OutcomeOf(const DialogChoices& choices);

// A value that a write must leave in [Setting]: exactly a text, or a verifier of a secret.
struct WrittenValue {
  std::string key;
  std::string text;      // the value, or the secret (code page 932) of the verifier
  bool verifier = false;
  bool secretKnown = true;  // false: some verifier of what the monkey could not follow
  bool optional = false;    // it may not have been written (the boxes were not followed)
};
using SettingsWrite = std::vector<WrittenValue>;
// The values an OK that writes gives, in the order it writes them.
SettingsWrite WriteOf(const DialogChoices& choices);

// Code page 932 bytes of text the monkey typed (each character it types has them).
std::string Cp932(const std::wstring& text);

// A key's value in [Setting] as the program reads it: blanks around it and the marks taken off.
// nullopt: no such key (or no file).
std::optional<std::string> SettingOf(const std::optional<std::string>& ini, const std::string& key);

// The entries that open the settings (the password, the master code) of the file, as far as the
// monkey knows the texts of the verifiers it holds: all false when one is not known.
struct Entries {
  std::vector<std::string> right;
  bool all = true;
};
Entries RightEntries(const std::optional<std::string>& ini, const std::map<std::string, std::string>& verifiers);
// Whether a lock started on this file covers every display: Displays=All, or another value than Primary.
bool CoversAll(const std::optional<std::string>& ini);
// Whether a lock started on this file runs its first-run setup: no password set.
bool NeedsSetup(const std::optional<std::string>& ini);

// "" when written is old with the values written into [Setting] and every other byte as it was;
// else what differs. The texts of the verifiers checked go into verifiers.
std::string WriteMismatch(const std::string& written, const std::optional<std::string>& old, const SettingsWrite& values,
                          std::map<std::string, std::string>& verifiers);

// Whether text is a verifier "$pbkdf2-sha256$ROUNDS$SALT$CHECKSUM" (ROUNDS 1 to 10000000, SALT and
// CHECKSUM in adapted base64, a 32-byte checksum); one that is not (a blank more, say) matches nothing.
bool IsWholeVerifier(const std::string& text);
// Whether text is a verifier of the secret: PBKDF2-HMAC-SHA256 of the secret's bytes, derived here.
bool IsVerifierOf(const std::string& text, const std::string& secret);

}  // namespace monkey
