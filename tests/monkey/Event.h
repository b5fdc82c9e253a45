// The monkey's events: what a user, the shell or another program can do to the desktop while
// mildan runs (the lock, its settings dialog, or both). A stream of them, with what the case
// starts from, is a case.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace monkey {

// X(name, weight): the weight is how often a random stream picks the kind.
#define MONKEY_EVENT_KINDS(X) \
  X(TypeAscii, 10)            \
  X(TypeKana, 4)              \
  X(TypeLong, 1)              \
  X(ClearBox, 3)              \
  X(Enter, 8)                 \
  X(ShiftEnter, 1)            \
  X(CtrlEnter, 1)             \
  X(AltEnter, 1)              \
  X(Esc, 3)                   \
  X(Tab, 3)                   \
  X(ShiftTab, 2)              \
  X(Arrow, 3)                 \
  X(Space, 2)                 \
  X(ClickBox, 3)              \
  X(AltF4, 2)                 \
  X(CtrlC, 1)                 \
  X(CtrlX, 1)                 \
  X(CtrlV, 1)                 \
  X(ClickButton, 8)           \
  X(ClickCloseBox, 2)         \
  X(CloseWindow, 2)           \
  X(CloseApplication, 1)      \
  X(DisplaySize, 3)           \
  X(TaskbarCreated, 2)        \
  X(TaskbarShown, 2)          \
  X(OtherWindowInFront, 3)    \
  X(SwitchToMildan, 3)        \
  X(SecondStart, 1)           \
  X(MinimiseApplication, 1)   \
  X(MinimiseWindow, 1)        \
  X(Restore, 2)               \
  X(SessionEndCancelled, 2)   \
  X(IniReplaced, 2)           \
  X(IniDeleted, 1)            \
  X(IniHeldShared, 1)         \
  X(IniHeldExclusive, 1)      \
  X(IniReleased, 2)           \
  X(RightPassword, 1)         \
  X(MasterCode, 1)            \
  X(SettingsStart, 3)         \
  X(SettingsRightEntry, 4)    \
  X(NewSecretTwice, 2)

enum class Kind : std::uint8_t {
#define MONKEY_ENUM(name, weight) k##name,
  MONKEY_EVENT_KINDS(MONKEY_ENUM)
#undef MONKEY_ENUM
};

inline constexpr unsigned kKindCount = 0
#define MONKEY_COUNT(name, weight) +1
    MONKEY_EVENT_KINDS(MONKEY_COUNT)
#undef MONKEY_COUNT
    ;

const char* KindName(Kind kind);
std::optional<Kind> KindNamed(const std::string& name);
unsigned KindWeight(Kind kind);

struct Event {
  Kind kind = Kind::kEnter;
  std::uint16_t arg = 0;    // picks among the choices of the kind (which text, button, window, size...)
  std::uint16_t pause = 0;  // milliseconds of quiet before the event, 0-500 (random streams: mostly short)
};

// What the case starts: the lock with no password yet (its first run), the lock with a password,
// or the settings dialog (mildan.exe /settings) with no password yet and no lock.
enum class Start : std::uint8_t { kFirstRun, kPassword, kSettingsBeforeFirstRun };

struct Case {
  Start start = Start::kPassword;
  std::vector<Event> events;
};

// Which kinds a stream may hold: one bit per kind.
using KindMask = std::uint64_t;
inline constexpr KindMask kAllKinds = (KindMask{1} << kKindCount) - 1;
inline bool Allows(KindMask mask, Kind kind) { return (mask >> static_cast<unsigned>(kind)) & 1; }
// "all", or "all,-TaskbarShown,-SecondStart", or "Enter,TypeAscii": throws on an unknown name.
KindMask ParseMask(const std::string& text);

const char* StartName(Start start);
// The case as C++ for the regression table: {Start::kPassword, {{Kind::kEnter, 3, 120}, ...}}
std::string AsTableEntry(const Case& c);
std::string Describe(const Event& event);

// The random case of a seed: deterministic on every platform (no std distributions).
Case RandomCase(std::uint64_t seed, unsigned events, KindMask mask);

}  // namespace monkey
