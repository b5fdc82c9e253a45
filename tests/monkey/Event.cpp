/*
 * Turns the macro's list of event kinds into a table of names and weights, reads and prints kinds,
 * masks and cases through it, and builds a case from a seed. The table, the Kind values and the
 * bits of a mask all follow the macro's order, so one index serves all three. RandomCase takes
 * everything from one generator: the number and order of its draws are part of what a seed means,
 * and changing either gives a known seed another case.
 */
#include "Event.h"

#include <sstream>
#include <stdexcept>

namespace monkey {
namespace {

struct KindInfo {
  const char* name;
  unsigned weight;
};

constexpr KindInfo kKinds[] = {
#define MONKEY_INFO(name, weight) {#name, weight},
    MONKEY_EVENT_KINDS(MONKEY_INFO)
#undef MONKEY_INFO
};

// SplitMix64: the same numbers from a seed whatever the standard library.
class Random {
 public:
  explicit Random(std::uint64_t seed) : state_(seed) {}
  std::uint64_t Next() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  // The bound must not be 0, as the modulo would divide by it; RandomCase refuses a total weight
  // of 0 before it draws.
  unsigned Below(unsigned bound) { return static_cast<unsigned>(Next() % bound); }

 private:
  std::uint64_t state_;
};

}  // namespace

const char* KindName(Kind kind) { return kKinds[static_cast<unsigned>(kind)].name; }
unsigned KindWeight(Kind kind) { return kKinds[static_cast<unsigned>(kind)].weight; }

std::optional<Kind> KindNamed(const std::string& name) {
  for (unsigned i = 0; i < kKindCount; ++i) {
    if (name == kKinds[i].name) return static_cast<Kind>(i);
  }
  return std::nullopt;
}

// Items work from left to right on a mask that begins empty: "all,-Enter" leaves all but Enter,
// while "-Enter,all" ends with every kind. Spaces are not trimmed, so " Enter" is an unknown name.
KindMask ParseMask(const std::string& text) {
  KindMask mask = 0;
  std::istringstream items(text);
  std::string item;
  while (std::getline(items, item, ',')) {
    if (item.empty()) continue;
    const bool without = item.front() == '-';
    if (without) item.erase(0, 1);
    KindMask bits = 0;
    if (item == "all") {
      bits = kAllKinds;
    } else if (const auto kind = KindNamed(item)) {
      bits = KindMask{1} << static_cast<unsigned>(*kind);
    } else {
      throw std::invalid_argument("no event kind named " + item);
    }
    mask = without ? (mask & ~bits) : (mask | bits);
  }
  return mask;
}

std::string Describe(const Event& event) {
  return std::string(KindName(event.kind)) + "(" + std::to_string(event.arg) + ") after " +
         std::to_string(event.pause) + " ms";
}

const char* StartName(Start start) {
  switch (start) {
    case Start::kFirstRun: return "kFirstRun";
    case Start::kPassword: return "kPassword";
    case Start::kSettingsBeforeFirstRun: return "kSettingsBeforeFirstRun";
  }
  return "?";
}

std::string AsTableEntry(const Case& c) {
  std::string text = std::string("{Start::") + StartName(c.start) + ", {";
  for (std::size_t i = 0; i < c.events.size(); ++i) {
    const Event& e = c.events[i];
    if (i) text += ", ";
    text += std::string("{Kind::k") + KindName(e.kind) + ", " + std::to_string(e.arg) + ", " +
            std::to_string(e.pause) + "}";
  }
  return text + "}}";
}

Case RandomCase(std::uint64_t seed, unsigned events, KindMask mask) {
  Random random(seed);
  unsigned total = 0;
  for (unsigned i = 0; i < kKindCount; ++i) {
    if (Allows(mask, static_cast<Kind>(i))) total += kKinds[i].weight;
  }
  if (total == 0) throw std::invalid_argument("no event kind allowed");
  Case c;
  // A third of the cases begin with the first run; with the settings' kind on, one in six with the
  // settings dialog alone.
  const unsigned start = random.Below(6);
  // A draw of 2 without the settings' kind falls through to the password start, which then has
  // four draws of six instead of three.
  c.start = start < 2                                                 ? Start::kFirstRun
            : start == 2 && Allows(mask, Kind::kSettingsStart) ? Start::kSettingsBeforeFirstRun
                                                                      : Start::kPassword;
  for (unsigned n = 0; n < events; ++n) {
    unsigned pick = random.Below(total);
    Kind kind = Kind::kEnter;
    for (unsigned i = 0; i < kKindCount; ++i) {
      if (!Allows(mask, static_cast<Kind>(i))) continue;
      // Walks the allowed weights until the pick falls inside one. With only Esc (3) and Tab (3)
      // allowed, a pick of 4 passes Esc, becomes 1 and lands on Tab.
      if (pick < kKinds[i].weight) {
        kind = static_cast<Kind>(i);
        break;
      }
      pick -= kKinds[i].weight;
    }
    const auto arg = static_cast<std::uint16_t>(random.Below(65536));
    // Mostly the quick succession of a user's keys and clicks (0-31 ms); one event in sixteen
    // after a longer quiet (0-496 ms), in which the program's timers run.
    const unsigned quiet = random.Below(501);
    // A draw of 480 is a multiple of 16 and stays 480 ms; 495 is not and becomes 30 ms.
    const auto pause = static_cast<std::uint16_t>(quiet % 16 == 0 ? quiet : quiet / 16);
    c.events.push_back({kind, arg, pause});
  }
  return c;
}

}  // namespace monkey
