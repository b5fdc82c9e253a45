// What must hold after every event, judged from outside.
#include <sstream>

#include "Outside.h"
#include "World.h"

namespace monkey {
namespace {

using namespace e2e;

// Describing the windows asks the window server much more than the check itself: done only for
// the look that reports (the last before the limit), not for each look while waiting.
template <typename Text>
std::string Detail(bool describe, Text text) {
  return describe ? text() : std::string();
}

bool Contains(const std::wstring& text, const char* cp932) { return text.find(Wide(cp932)) != std::wstring::npos; }

// Every box mildan may show, and whether the events so far explain it; notes the boxes that say
// how far the program has come.
std::optional<Violation> ExplainBox(World& world, HWND box) {
  const BoxText shown = TextOf(box);
  if (shown.caption == Wide("ミルダン  認証失敗") && shown.text == Wide("パスワードが一致しません")) return std::nullopt;
  // The caption alone is enough here. The note lets CheckEnded accept that the program ends
  // afterwards.
  if (shown.caption == Wide("ミルダン  認証成功")) {
    world.successSeen = true;
    world.setupEnded = true;
    return std::nullopt;
  }
  if (shown.caption == Wide("ミルダン初期設定(スタートアップ)")) {
    world.setupEnded = true;
    return std::nullopt;
  }
  if (shown.caption == Wide("ミルダン")) {
    // Each of these boxes needs its own cause, noted by Apply: an exclusive hold on the file
    // explains both the read and the write error, a shared hold only the write error. Without the
    // note the box falls through to the violation.
    if (world.readErrorExplained && Contains(shown.text, "を読み込めません")) return std::nullopt;
    if (world.writeErrorExplained && Contains(shown.text, "に書き込めません")) return std::nullopt;
    if (world.damagedExplained && Contains(shown.text, "が壊れています")) return std::nullopt;
  }
  return Violation{"explained-box", "a box that no event explains: " + Quoted(shown.caption) + " " + Quoted(shown.text)};
}

std::vector<std::string> Lines(const std::string& bytes) {
  std::vector<std::string> lines;
  std::istringstream in(bytes);
  for (std::string line; std::getline(in, line);) {
    // getline leaves the CR of a CRLF behind; without it, files that differ only in line endings
    // compare equal.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

// The file that a completed setup writes over the old one: the same but for the password's
// verifier (and the section's header when there was none).
bool WrittenBySetup(const std::string& written, const std::optional<std::string>& old) {
  const std::string kVerifier = "Password=\xA2$pbkdf2-sha256$600000$";
  bool verifier = false;
  // Collects the lines that setup must leave alone, in their order. For the new file it also notes
  // whether the password line has the verifier's form; with several such lines the last one
  // decides.
  const auto rest = [&](const std::string& bytes, bool isNew) {
    std::vector<std::string> kept;
    for (const std::string& line : Lines(bytes)) {
      if (line.starts_with("Password=")) {
        if (isNew) verifier = line.starts_with(kVerifier) && line.ends_with("\xA3");
        continue;
      }
      // Dropped from both sides, so a header or blank line that setup adds makes no difference.
      if (line == "[Setting]" || line.empty()) continue;
      kept.push_back(line);
    }
    return kept;
  };
  // The new file has to be read before the flag is tested, as the flag is set during that reading;
  // && keeps this order. With no old file, nothing but the header, blank lines and the verifier
  // may be there.
  return rest(written, true) == rest(old.value_or(""), false) && verifier;
}

std::string Describe(const std::optional<std::string>& bytes) {
  return bytes ? std::to_string(bytes->size()) + " bytes " + Quoted(Wide(*bytes)) : "no file";
}

std::string DescribeList(const std::vector<HWND>& windows) {
  std::string text;
  // Qualified because the Describe functions of this namespace hide the one in e2e.
  for (HWND window : windows) text += "\n  " + e2e::Describe(window);
  return text.empty() ? " none" : text;
}

// Compares the whole file with what the events left, a missing file being equal only to an
// expected missing one. One differing write is accepted, once setup has ended; it becomes the new
// expectation, and a later change is a violation again.
std::optional<Violation> CheckSettingsFile(World& world) {
  const std::optional<std::string> now = world.ReadIni();
  if (now == world.ini) return std::nullopt;
  if (world.setupWritePending && world.setupEnded && now && WrittenBySetup(*now, world.ini)) {
    world.ini = now;
    world.setupWritePending = false;
    return std::nullopt;
  }
  return Violation{"settings-file", "mildan.ini is " + Describe(now) + "; it should be " + Describe(world.ini)};
}

std::optional<Violation> CheckSecondStarts(World& world, bool describe) {
  for (const auto& process : world.secondStarts) {
    DWORD code = 0;
    GetExitCodeProcess(process.Get(), &code);
    // A process that still runs reports STILL_ACTIVE as its exit code, so this comes before the
    // test for a nonzero code.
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

// An end needs a cause seen earlier: the success box or a close request. Even then the exit code
// must be 0 and the taskbar visible again.
std::optional<Violation> CheckEnded(World& world) {
  DWORD code = 0;
  GetExitCodeProcess(world.run.Process(), &code);
  if (!world.successSeen && !world.closeRequested) {
    return Violation{"alive", "mildan ended (exit code " + std::to_string(code) + ") with no unlock and no close request"};
  }
  if (code != 0) return Violation{"exit-code", "mildan ended with exit code " + std::to_string(code)};
  if (!IsWindowVisible(Taskbar())) return Violation{"taskbar-back", "mildan ended and the taskbar is still hidden"};
  return std::nullopt;
}

// A cover must be disabled and match the display exactly: one still at 640x480 after a change to
// 800x600 does not count.
bool Covers(HWND window, const RECT& display) {
  const RECT r = WindowRect(window);
  return !IsWindowEnabled(window) && EqualRect(&r, &display);
}

std::optional<Violation> CheckLocked(World& world, bool describe) {
  Look look = world.desktop.LookAt(world.run.ProcessId());
  // Kept in the world because the next Apply picks its buttons and windows from this look. Only
  // this member is moved out; the taskbars are still read from the look below.
  world.windows = std::move(look.mildan);
  const MildanWindows& windows = world.windows;
  for (const SeenWindow& window : windows.all) {
    // The input form on screen also shows that setup is over, even if no closing box was caught by
    // a look.
    if (window.visible && window.className == L"TInputForm") world.setupEnded = true;
  }
  for (HWND box : windows.messageBoxes) {
    if (auto violation = ExplainBox(world, box)) return violation;
  }
  const std::vector<RECT> displays = Displays();
  // The first display is checked in every run, the others only when the run asks for all displays.
  for (std::size_t i = 0; i < displays.size() && (i == 0 || world.allDisplays); ++i) {
    bool covered = false;
    for (HWND cover : windows.covers) covered = covered || Covers(cover, displays[i]);
    if (!covered) {
      const RECT& d = displays[i];
      return Violation{"covered", "display " + std::to_string(i) + " (" + std::to_string(d.right - d.left) + "x" +
                                      std::to_string(d.bottom - d.top) + ") is not covered; the covers:" +
                                      Detail(describe, [&] { return DescribeList(windows.covers); })};
    }
  }
  if (const auto& shown = look.taskbars; !shown.empty()) {
    return Violation{"taskbar-hidden",
                     "a taskbar is shown while locked:" + Detail(describe, [&] { return DescribeList(shown); })};
  }
  // Exactly one, neither none nor two; the keyboard check below relies on it when it takes the
  // front element.
  if (windows.usable.size() != 1) {
    return Violation{"one-usable-window", std::to_string(windows.usable.size()) + " usable windows:" +
                                              Detail(describe, [&] {
                                                return DescribeList(windows.usable) + "\n the process has:" +
                                                       DescribeWindowsOf(world.run.ProcessId());
                                              })};
  }
  // Apply clears this flag at the start of each event, so the keyboard is checked only right after
  // a switch to mildan.
  if (world.switchedToMildan) {
    HWND usable = windows.usable.front();
    HWND focus = FocusOf(world.run.MainThreadId());
    // The focus may be on a control inside the window, so its root window is compared. A missing
    // focus fails as well.
    const bool keyboard = GetForegroundWindow() == usable && focus && GetAncestor(focus, GA_ROOT) == usable;
    if (!keyboard) {
      return Violation{"keyboard-back", "switched to mildan, the keyboard is not in its usable window" +
                                            Detail(describe, [&] {
                                              return " " + e2e::Describe(usable) + "; the foreground: " +
                                                     e2e::Describe(GetForegroundWindow()) + "; the focus: " +
                                                     (focus ? e2e::Describe(focus) : "none");
                                            })};
    }
  }
  return std::nullopt;
}

}  // namespace

// Returns the first violation found. The settings file comes last because the look at the windows
// may note that setup has ended, which decides whether a changed file is accepted. The notes in
// the world are updated whether or not details are asked for.
std::optional<Violation> Check(World& world, bool describe) {
  if (auto violation = world.run.Running() ? CheckLocked(world, describe) : CheckEnded(world)) return violation;
  if (auto violation = CheckSecondStarts(world, describe)) return violation;
  return CheckSettingsFile(world);
}

}  // namespace monkey
