// What must hold after every event, judged from outside.
#include <algorithm>

#include "Outside.h"
#include "World.h"

namespace monkey {
namespace {

using namespace e2e;

// Describing the windows asks the window server much more than the check itself: done only for
// the look that reports (the last before the limit), not for each look while waiting.
template <typename Text>
std::string Detail(bool describe, Text text) {
  // The text comes as a callable so that its window queries run only here; a quick look still
  // reports the same rule, with a shorter text.
  return describe ? text() : std::string();
}

bool Contains(const std::wstring& text, const char* cp932) { return text.find(Wide(cp932)) != std::wstring::npos; }

// Every box the lock may show, and whether the events so far explain it; notes the boxes that say
// how far the program has come.
std::optional<Violation> ExplainBox(World& world, HWND box) {
  LockRun& lock = *world.lock;
  const BoxText shown = TextOf(box);
  if (shown.caption == Wide("ミルダン  認証失敗") && shown.text == Wide("パスワードが一致しません")) return std::nullopt;
  if (shown.caption == Wide("ミルダン  認証成功")) {
    // Both flags are read elsewhere: successSeen lets CheckEnded accept that the program ended
    // without a close request, and setupEnded lets CheckSettingsFile accept the password that the
    // setup wrote.
    lock.successSeen = true;
    lock.setupEnded = true;
    return std::nullopt;
  }
  if (shown.caption == Wide("ミルダン初期設定(スタートアップ)")) {
    lock.setupEnded = true;
    return std::nullopt;
  }
  if (shown.caption == Wide("ミルダン")) {
    // The reports about the file share one caption, so the text decides, and each needs its own
    // flag in world. With the flag unset the same box falls through to the violation below.
    if (world.readErrorExplained && Contains(shown.text, "を読み込めません")) return std::nullopt;
    if (world.writeErrorExplained && Contains(shown.text, "に書き込めません")) return std::nullopt;
    if (world.damagedExplained && Contains(shown.text, "が壊れています")) return std::nullopt;
  }
  return Violation{"explained-box", "a box that no event explains: " + Quoted(shown.caption) + " " + Quoted(shown.text)};
}

// The right entries are kept as byte strings, so the typed text is converted before the
// comparison, which is exact.
bool IsRight(const SettingsRun& settings, const std::wstring& entry) {
  const std::vector<std::string>& right = settings.entries.right;
  return std::find(right.begin(), right.end(), Cp932(entry)) != right.end();
}

const char* OutcomeText(OkOutcome outcome) {
  switch (outcome) {
    case OkOutcome::kPasswordMismatch: return "新しいパスワードと、もう一度入力したパスワードが一致しません。";
    case OkOutcome::kMasterCodeMismatch: return "新しいマスター コードと、もう一度入力したコードが一致しません。";
    case OkOutcome::kMasterCodeEmpty: return "新しいマスター コードを入力してください。";
    case OkOutcome::kWrite: return "設定を保存しました。";
    case OkOutcome::kNotKnown: break;
  }
  return "";
}

// Every box the settings may show: each the answer to what the monkey typed and chose before it
// came up (the password check's entry, the dialog's boxes and choices), or a report of the file.
std::optional<Violation> ExplainSettingsBox(World& world, HWND box) {
  SettingsRun& settings = *world.settings;
  const BoxText shown = TextOf(box);
  const auto unexplained = [&](const std::string& why) {
    return Violation{"settings-explained-box",
                     "the settings' box " + Quoted(shown.caption) + " " + Quoted(shown.text) + ": " + why};
  };
  if (shown.caption == Wide("ミルダン  認証失敗") && shown.text == Wide("パスワードが一致しません")) {
    // One of the entries found at a press since the last refusal was refused.
    const auto& entries = settings.checkEntries;
    // The refusal is a violation only when every noted entry is known and right. One wrong entry,
    // or one that could not be read (no value), explains it: wrong then right passes, right alone
    // does not. The test for an empty list is needed because all_of holds for one, and back()
    // below needs an element.
    if (!entries.empty() && std::all_of(entries.begin(), entries.end(), [&](const auto& entry) {
          return entry && IsRight(settings, *entry);
        })) {
      return unexplained("the check refused a right entry, " + Quoted(*entries.back()));
    }
    // The refusal uses these entries up; left in place, an old wrong entry would explain a later
    // refusal of a right one.
    settings.checkEntries.clear();
    return std::nullopt;
  }
  if (shown.caption != Wide("ミルダン  設定")) return unexplained("no such box");
  if (world.readErrorExplained && shown.text == world.IniPath() + Wide(" を読み込めません")) return std::nullopt;
  if (world.damagedExplained && Contains(shown.text, "が壊れています")) return std::nullopt;
  // Past this point every answer is judged by the choices noted from the dialog, so without them
  // only the reports above can be explained.
  if (!settings.dialog) return unexplained("the dialog was not up");
  const OkOutcome outcome = OutcomeOf(*settings.dialog);
  const bool refused = shown.text == Wide(OutcomeText(OkOutcome::kPasswordMismatch)) ||
                       shown.text == Wide(OutcomeText(OkOutcome::kMasterCodeMismatch)) ||
                       shown.text == Wide(OutcomeText(OkOutcome::kMasterCodeEmpty));
  if (refused) {
    // When the outcome cannot be told from the choices, any of the three refusals passes;
    // otherwise the text must be the very one the choices call for.
    if (outcome == OkOutcome::kNotKnown || shown.text == Wide(OutcomeText(outcome))) return std::nullopt;
    return unexplained(std::string("the entries typed call for ") + Quoted(Wide(OutcomeText(outcome))));
  }
  // An unknown outcome counts as a possible write too, so neither a saved box nor a write error is
  // held against it.
  const bool writes = outcome == OkOutcome::kWrite || outcome == OkOutcome::kNotKnown;
  // Held by the monkey, the file cannot be replaced: the write is reported and the dialog stays;
  // but values that the file holds already (no new verifier among them) need no write.
  const SettingsWrite values = WriteOf(*settings.dialog);
  // The trial comparison below gets a map of its own, which keeps it away from world.verifiers.
  std::map<std::string, std::string> unused;
  // Comparing the present file with itself asks whether it already holds the chosen values: an
  // empty mismatch means nothing has to be replaced. The order matters, since the test of
  // world.ini comes before it is dereferenced. For example, with the file held but not
  // exclusively, unchanged choices and no new password give false, so the saved box is expected
  // and a write error is the violation.
  const bool replaces = world.heldExclusive || !world.ini ||
                        std::any_of(values.begin(), values.end(), [](const WrittenValue& v) { return v.verifier; }) ||
                        !WriteMismatch(*world.ini, world.ini, values, unused).empty();
  const bool refusedWrite = world.held && replaces;
  if (shown.text == world.IniPath() + Wide(" に書き込めません")) {
    if (writes && refusedWrite) return std::nullopt;
    return unexplained(!writes ? "the entries typed call for a refusal" : "the file can be written");
  }
  if (shown.text == Wide(OutcomeText(OkOutcome::kWrite))) {
    if (!writes) return unexplained(std::string("the entries typed call for ") + Quoted(Wide(OutcomeText(outcome))));
    if (refusedWrite) return unexplained("saved through a file that the monkey holds");
    // Only notes what was confirmed. CheckSettingsFile compares the file with it at the end of the
    // pass, or in a later pass if another violation returns first.
    settings.writePending = *settings.dialog;
    return std::nullopt;
  }
  return unexplained("no event explains it");
}

std::string Describe(const std::optional<std::string>& bytes) {
  return bytes ? std::to_string(bytes->size()) + " bytes " + Quoted(Wide(*bytes)) : "no file";
}

std::string DescribeList(const std::vector<HWND>& windows) {
  std::string text;
  for (HWND window : windows) text += "\n  " + e2e::Describe(window);
  return text.empty() ? " none" : text;
}

// Holds the file to world.ini, the content expected so far, where no value means no file. Just two
// events may move that expectation: a save confirmed by the settings' box and a completed setup.
// Any other difference, a file that appeared or vanished included, is a violation.
std::optional<Violation> CheckSettingsFile(World& world) {
  const std::optional<std::string> now = world.ReadIni();
  if (world.settings && world.settings->writePending) {
    // Confirmed as saved: the file is the old one with what was typed and chosen, whole.
    const DialogChoices& choices = *world.settings->writePending;
    // The comparison needs the old content in world.ini as well as the new, so world.ini is
    // replaced only after it has passed.
    const std::string mismatch = now ? WriteMismatch(*now, world.ini, WriteOf(choices), world.verifiers) : "no file";
    if (!mismatch.empty()) {
      return Violation{"settings-saved",
                       "saved, but mildan.ini is " + Describe(now) + " over " + Describe(world.ini) + ": " + mismatch};
    }
    world.ini = now;
    // An empty password in the dialog leaves the known one as it was.
    if (choices.password && !choices.password->empty()) world.passwordSet = *choices.password;
    // Without the reset, the next look would compare the same choices again, now over the new
    // file, and count the save twice.
    world.settings->writePending.reset();
    ++world.settingsSaved;
    return std::nullopt;
  }
  if (now == world.ini) return std::nullopt;
  // A completed setup writes over the old file its password's verifier, made at the default cost.
  const auto writtenBySetup = [&] {
    std::map<std::string, std::string> unknown;
    // The order of the two tests matters: SettingOf's result is dereferenced without a check of
    // its own and relies on the comparison having accepted the Password line first.
    return WriteMismatch(*now, world.ini, {{"Password", "", true, false}}, unknown).empty() &&
           SettingOf(now, "Password")->starts_with("$pbkdf2-sha256$600000$");
  };
  // The test of now must stay ahead of writtenBySetup, which dereferences it. setupEnded is set by
  // CheckLocked or ExplainBox, so those have to run earlier in the pass.
  if (world.lock && world.lock->setupWritePending && world.lock->setupEnded && now && writtenBySetup()) {
    // The monkey's keys in the setup are not followed: the password is known when it is the usual one.
    if (const std::string verifier = *SettingOf(now, "Password"); IsVerifierOf(verifier, "password")) {
      world.verifiers[verifier] = "password";
    }
    world.ini = now;
    world.lock->setupWritePending = false;
    return std::nullopt;
  }
  return Violation{"settings-file", "mildan.ini is " + Describe(now) + "; it should be " + Describe(world.ini)};
}

std::optional<Violation> CheckSecondStarts(World& world, bool describe) {
  for (const auto& program : world.secondSettings) {
    // A second start that is still on its way out also lands here, so this violation is normal in
    // a look made while waiting and counts only if it lasts. The exit code is read after this
    // test, as it means something only once the program has ended.
    if (program->Running()) {
      return Violation{"second-start-ends", Detail(describe, [&] {
                         return "a second start of the settings still runs; its windows:" +
                                DescribeWindowsOf(program->ProcessId());
                       })};
    }
    if (program->ExitCode() != 0) {
      return Violation{"second-start-exit-code",
                       "a second start of the settings ended with " + std::to_string(program->ExitCode())};
    }
  }
  for (const auto& process : world.secondStarts) {
    DWORD code = 0;
    GetExitCodeProcess(process.Get(), &code);
    // These are bare process handles, so the code STILL_ACTIVE does the work that Running does for
    // the programs above.
    if (code == STILL_ACTIVE) {
      return Violation{"second-start-ends", Detail(describe, [&] {
                         return "a second start still runs; its windows:" +
                                DescribeWindowsOf(GetProcessId(process.Get()));
                       })};
    }
    if (code != 0) return Violation{"second-start-exit-code", "a second start ended with " + std::to_string(code)};
  }
  return std::nullopt;
}

std::optional<Violation> CheckEnded(World& world) {
  const LockRun& lock = *world.lock;
  const DWORD code = lock.program->ExitCode();
  // An end that nothing explains is reported ahead of a bad exit code, which the message carries
  // anyway.
  if (!lock.successSeen && !lock.closeRequested) {
    return Violation{"alive", "mildan ended (exit code " + std::to_string(code) + ") with no unlock and no close request"};
  }
  if (code != 0) return Violation{"exit-code", "mildan ended with exit code " + std::to_string(code)};
  if (!IsWindowVisible(Taskbar())) return Violation{"taskbar-back", "mildan ended and the taskbar is still hidden"};
  return std::nullopt;
}

// With no lock running: nothing of a lock on the desktop, every taskbar shown, the lock's mark free.
std::optional<Violation> CheckNoLock(World& world, const Look& look) {
  // look.taskbars holds the ones that are shown. Empty is a violation only if the shell has a
  // taskbar window at all; a desktop without one has nothing to bring back.
  if (look.taskbars.empty() && FindWindowW(L"Shell_TrayWnd", nullptr)) {
    return Violation{"no-lock-taskbar", "no lock runs and the taskbar is hidden"};
  }
  if (world.standInTaskbar && !IsWindowVisible(world.standInTaskbar)) {
    return Violation{"no-lock-taskbar", "no lock runs and the second display's taskbar is hidden"};
  }
  // Opening, unlike creating, succeeds only while some process still has the mutex, so the check
  // does not make the mark it looks for.
  const toolkit::KernelHandle mark(OpenMutexW(SYNCHRONIZE, FALSE, L"Local\\mildan.lock"));
  if (mark) return Violation{"no-lock-mark", "no lock runs and the lock's mark (Local\\mildan.lock) is held"};
  return std::nullopt;
}

// A cover must be disabled and match the display to the pixel: after a change from 1920x1080 to
// 1280x720, a cover still at the old size does not count.
bool Covers(HWND window, const RECT& display) {
  const RECT r = WindowRect(window);
  return !IsWindowEnabled(window) && EqualRect(&r, &display);
}

std::optional<Violation> KeyboardIn(const MildanWindows& windows, DWORD thread, bool describe) {
  // The callers must have made sure that there is a usable window, since front() on an empty list
  // is undefined.
  HWND usable = windows.usable.front();
  HWND focus = FocusOf(thread);
  // The focus usually sits in a child control, such as an edit box, so its root window is what
  // gets compared with the usable one.
  const bool keyboard = GetForegroundWindow() == usable && focus && GetAncestor(focus, GA_ROOT) == usable;
  if (keyboard) return std::nullopt;
  return Violation{"keyboard-back", "switched to mildan, the keyboard is not in its usable window" +
                                        Detail(describe, [&] {
                                          return " " + e2e::Describe(usable) + "; the foreground: " +
                                                 e2e::Describe(GetForegroundWindow()) + "; the focus: " +
                                                 (focus ? e2e::Describe(focus) : "none");
                                        })};
}

std::optional<Violation> CheckLocked(World& world, const Look& look, bool describe) {
  LockRun& lock = *world.lock;
  const MildanWindows& windows = world.windows;
  for (const SeenWindow& window : windows.all) {
    // Seeing the password form also proves that the setup is over, even when its closing box came
    // and went between two looks.
    if (window.visible && window.className == L"TInputForm") lock.setupEnded = true;
  }
  // A box that stays up is explained anew at each look. That does no harm here because ExplainBox
  // only sets flags; the settings' boxes need a list of those seen.
  for (HWND box : windows.messageBoxes) {
    if (auto violation = ExplainBox(world, box)) return violation;
  }
  const std::vector<RECT> displays = Displays();
  // The first display must be covered in any case, the others only with coversAll: of three
  // displays, just the first is checked when it is false.
  for (std::size_t i = 0; i < displays.size() && (i == 0 || lock.coversAll); ++i) {
    bool covered = false;
    for (HWND cover : windows.covers) covered = covered || Covers(cover, displays[i]);
    if (!covered) {
      const RECT& d = displays[i];
      return Violation{"covered", "display " + std::to_string(i) + " (" + std::to_string(d.right - d.left) + "x" +
                                      std::to_string(d.bottom - d.top) + ") is not covered; the covers:" +
                                      Detail(describe, [&] { return DescribeList(windows.covers); })};
    }
  }
  // The other displays' taskbars stay when only the primary display is covered.
  std::vector<HWND> shown = look.taskbars;
  if (lock.coversAll) shown.insert(shown.end(), look.secondaryTaskbars.begin(), look.secondaryTaskbars.end());
  if (!shown.empty()) {
    return Violation{"taskbar-hidden",
                     "a taskbar is shown while locked:" + Detail(describe, [&] { return DescribeList(shown); })};
  }
  if (windows.usable.size() != 1) {
    return Violation{"one-usable-window", std::to_string(windows.usable.size()) + " usable windows:" +
                                              Detail(describe, [&] {
                                                return DescribeList(windows.usable) + "\n the process has:" +
                                                       DescribeWindowsOf(world.LockId());
                                              })};
  }
  // The keyboard is demanded only after a switch to the lock; otherwise another window may rightly
  // be in front. The count above guarantees the one window that KeyboardIn takes.
  if (world.switched == World::Switched::kLock) return KeyboardIn(windows, lock.program->MainThreadId(), describe);
  return std::nullopt;
}

// The settings' run: none of the lock's windows, its boxes explained, the dialog opened by a right
// entry alone, one window in use unless the monkey minimised it.
std::optional<Violation> CheckSettings(World& world, bool describe) {
  SettingsRun& settings = *world.settings;
  const MildanWindows& windows = world.settingsWindows;
  if (!windows.covers.empty()) {
    return Violation{"settings-locks-nothing",
                     "the settings show a cover:" + Detail(describe, [&] { return DescribeList(windows.covers); })};
  }
  for (HWND box : windows.messageBoxes) {
    // Each box is explained once, because the explanation changes state: a saved box judged again
    // at the next look would set writePending again and be counted as a second save.
    if (std::find(settings.boxesSeen.begin(), settings.boxesSeen.end(), box) != settings.boxesSeen.end()) continue;
    if (auto violation = ExplainSettingsBox(world, box)) return violation;
    // Noted only after it was explained, so a box without an explanation is reported again at
    // every look while it stays up.
    settings.boxesSeen.push_back(box);
  }
  const bool dialogShown = std::any_of(windows.all.begin(), windows.all.end(), [](const SeenWindow& window) {
    return window.visible && window.className == L"TSettingsForm";
  });
  if (dialogShown && !settings.dialogSeen) {
    const auto& entries = settings.checkEntries;
    // none_of holds for an empty list, so a dialog that opens with no press at all is caught too.
    // An entry that could not be read counts as possibly right and excuses the opening.
    if (settings.entries.all && std::none_of(entries.begin(), entries.end(), [&](const auto& entry) { return !entry || IsRight(settings, *entry); })) {
      std::string typed;
      // Every entry has a value here, as one without would have made the condition above false.
      for (const auto& entry : entries) typed += " " + Quoted(*entry);
      return Violation{"settings-opened-by-a-right-entry",
                       "the settings dialog opened; the check's entries at each press:" + (typed.empty() ? " none" : typed)};
    }
    // The entries are judged at the first sight of the dialog only, and settingsOpened grows once
    // for each run.
    settings.dialogSeen = true;
    ++world.settingsOpened;
  }
  // Minimised by the monkey, they are excused only while they are seen so: the program may bring
  // itself back (under Wine the minimised application is activated), and then holds to the rule.
  const bool seenMinimised =
      std::any_of(windows.all.begin(), windows.all.end(), [](const SeenWindow& window) { return window.iconic; });
  // Both must hold to excuse the count: minimised by the monkey and still seen iconic. Once no
  // window is iconic, exactly one usable window is required again, even if the flag is still set.
  if (!(settings.minimised && seenMinimised) && windows.usable.size() != 1) {
    return Violation{"settings-one-usable-window", std::to_string(windows.usable.size()) + " usable windows:" +
                                                       Detail(describe, [&] {
                                                         return DescribeList(windows.usable) + "\n the process has:" +
                                                                DescribeWindowsOf(world.SettingsId());
                                                       })};
  }
  // The test of minimised also protects KeyboardIn: without it, the excuse above could let an
  // empty list of usable windows through.
  if (world.switched == World::Switched::kSettings && !settings.minimised) {
    return KeyboardIn(windows, settings.program->MainThreadId(), describe);
  }
  return std::nullopt;
}

}  // namespace

// One pass over the whole desktop, returning the first violation found. The order carries meaning:
// the windows and boxes are judged first because they set the flags and pending writes by which
// CheckSettingsFile, the last step, judges the file.
std::optional<Violation> Check(World& world, bool describe) {
  // A settings' start that came as the one before was ending is the settings' run now.
  if (world.settings && !world.SettingsRunning()) {
    auto& later = world.secondSettings;
    const auto running = std::find_if(later.begin(), later.end(), [](const auto& program) { return program->Running(); });
    if (running != later.end()) {
      // Moved out before the erase, which would otherwise end the Program's life with its slot.
      // Leaving the list also matters to CheckSecondStarts, which reports any program in it that
      // still runs.
      std::unique_ptr<Program> program = std::move(*running);
      later.erase(running);
      world.StartSettings(std::move(program));
    }
  }
  // Asked once and kept, so that the look and all the branches below agree even if a program ends
  // in the middle of the pass.
  const bool lockRuns = world.LockRunning(), settingsRun = world.SettingsRunning();
  Look look = world.desktop.LookAt(lockRuns ? world.LockId() : 0, settingsRun ? world.SettingsId() : 0);
  // Emptied when the program does not run, so that no window handles of an earlier look remain in
  // world.
  world.windows = lockRuns ? std::move(look.mildan) : MildanWindows{};
  world.settingsWindows = settingsRun ? std::move(look.settings) : MildanWindows{};
  if (world.lock) {
    // world.lock outlives its program, so an ended lock is checked by CheckEnded and then by
    // CheckNoLock as well.
    if (auto violation = lockRuns ? CheckLocked(world, look, describe) : CheckEnded(world)) return violation;
  }
  if (!lockRuns) {
    if (auto violation = CheckNoLock(world, look)) return violation;
  }
  if (!look.lockFormsElsewhere.empty()) {
    return Violation{"lock-forms-of-the-lock-only", "a window of the lock's forms in another process:" +
                                                        Detail(describe, [&] { return DescribeList(look.lockFormsElsewhere); })};
  }
  if (look.settingsForms.size() > 1) {
    return Violation{"one-settings-dialog", std::to_string(look.settingsForms.size()) + " settings dialogs shown:" +
                                                Detail(describe, [&] { return DescribeList(look.settingsForms); })};
  }
  if (world.settings) {
    if (settingsRun) {
      // The exit code is looked at only in the branch where the settings no longer run.
      if (auto violation = CheckSettings(world, describe)) return violation;
    } else if (const DWORD code = world.settings->program->ExitCode(); code != 0) {
      return Violation{"settings-exit-code", "the settings ended with exit code " + std::to_string(code)};
    }
  }
  if (auto violation = CheckSecondStarts(world, describe)) return violation;
  return CheckSettingsFile(world);
}

}  // namespace monkey
