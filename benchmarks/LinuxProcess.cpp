/*
 * Reads Linux's /proc with Windows file calls, through Wine's drive for the Unix root, to find a
 * process and add up what the kernel has counted for it. Both searches walk the numeric folders of
 * /proc, match the command line first and the Wine prefix in the environment last, and return a
 * Linux process id or 0. CountsOf takes such an id and sums over the threads it finds; two of its
 * snapshots subtracted give the cost of the time between them. Nothing is cached, so a process may
 * end between any two reads.
 */
#include "LinuxProcess.h"

#include <windows.h>

#include <cstdlib>
#include <stdexcept>
#include <vector>

#include "e2e/driver/Driver.h"
#include "support/TestFiles.h"

namespace bench {
namespace {

// Z: is Wine's drive for the Unix root.
const std::wstring kProc = L"Z:\\proc\\";

// Names only, without the folder. A folder that cannot be opened gives an empty list, so callers
// simply loop zero times.
std::vector<std::wstring> Entries(const std::wstring& folder) {
  std::vector<std::wstring> names;
  WIN32_FIND_DATAW found;
  const HANDLE search = FindFirstFileW((folder + L"*").c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return names;
  do {
    if (found.cFileName[0] != L'.') names.push_back(found.cFileName);
  } while (FindNextFileW(search, &found));
  FindClose(search);
  return names;
}

std::vector<int> LinuxProcessIds() {
  std::vector<int> ids;
  for (const std::wstring& name : Entries(kProc)) {
    // "self" or "meminfo" holds other characters and is passed over, which also keeps std::stoi
    // from throwing on it.
    if (name.find_first_not_of(L"0123456789") == std::wstring::npos) ids.push_back(std::stoi(name));
  }
  return ids;
}

// A file of /proc, or "" when the process has ended or does not let it be read.
std::string ProcFile(const std::wstring& path) {
  try {
    return testing_support::ReadBytes(path);
  } catch (const std::runtime_error&) {
    return "";
  }
}

// The non-empty parts: Wine writes a process's command line over the Linux one and pads it with
// NULs to the old length.
std::vector<std::string> NulSeparated(const std::string& bytes) {
  std::vector<std::string> parts;
  std::string part;
  for (char c : bytes) {
    // "a\0\0b" gives "a" and "b": a run of NULs adds no part.
    if (c != '\0') {
      part += c;
    } else if (!part.empty()) {
      parts.push_back(part);
      part.clear();
    }
  }
  if (!part.empty()) parts.push_back(part);
  return parts;
}

std::string OwnWinePrefix() {
  const char* prefix = std::getenv("WINEPREFIX");
  if (!prefix) throw e2e::DriverError("WINEPREFIX is not set: run under the bench's Wine");
  return prefix;
}

bool OfThisPrefix(int id) {
  const std::string wanted = "WINEPREFIX=" + OwnWinePrefix();
  for (const std::string& variable : NulSeparated(ProcFile(kProc + std::to_wstring(id) + L"\\environ"))) {
    // The whole variable must match, case included; an environment that cannot be read counts as
    // another prefix.
    if (variable == wanted) return true;
  }
  return false;
}

std::vector<std::string> CommandLineOf(int id) {
  return NulSeparated(ProcFile(kProc + std::to_wstring(id) + L"\\cmdline"));
}

bool SameText(const std::string& a, const std::string& b) {
  // TRUE ignores case, as Windows paths do.
  return CompareStringOrdinal(e2e::Wide(a).c_str(), -1, e2e::Wide(b).c_str(), -1, TRUE) == CSTR_EQUAL;
}

// "name:  value" of a /proc status file.
unsigned long long Field(const std::string& status, const std::string& name) {
  // The newline ties the name to a line's start: "voluntary_ctxt_switches" is also the tail of
  // "nonvoluntary_ctxt_switches".
  const size_t at = status.find("\n" + name + ":");
  if (at == std::string::npos) return 0;
  // The 2 skips the newline and the colon; strtoull skips the blanks before the number.
  return std::strtoull(status.c_str() + at + name.size() + 2, nullptr, 10);
}

}  // namespace

KernelCounts operator-(const KernelCounts& after, const KernelCounts& before) {
  // The counts are unsigned, so the later snapshot must be on the left. The thread number is the
  // later one, not a difference.
  return {after.cpuMilliseconds - before.cpuMilliseconds, after.wakeUps - before.wakeUps,
          after.preemptions - before.preemptions, after.threads};
}

int LinuxProcessRunning(const std::wstring& windowsExePath) {
  // Wine shows a process's Windows command line as its Linux one.
  const std::string path = e2e::Utf8(windowsExePath);
  for (int id : LinuxProcessIds()) {
    const std::vector<std::string> arguments = CommandLineOf(id);
    if (arguments.size() == 1 && SameText(arguments[0], path) && OfThisPrefix(id)) return id;
  }
  return 0;
}

int Wineserver() {
  for (int id : LinuxProcessIds()) {
    const std::vector<std::string> arguments = CommandLineOf(id);
    if (arguments.empty()) continue;
    const std::string& program = arguments[0];
    // In "/usr/lib/wine/wineserver64" the slash is at 13, so ten characters are compared from 14
    // on and the "64" is ignored.
    const size_t slash = program.find_last_of('/');
    // wineserver, or wineserver64 as Debian installs it
    if (program.compare(slash == std::string::npos ? 0 : slash + 1, 10, "wineserver") == 0 && OfThisPrefix(id)) {
      return id;
    }
  }
  return 0;
}

KernelCounts CountsOf(int linuxProcessId) {
  const std::wstring tasks = kProc + std::to_wstring(linuxProcessId) + L"\\task\\";
  KernelCounts counts;
  for (const std::wstring& task : Entries(tasks)) {
    const std::string schedstat = ProcFile(tasks + task + L"\\schedstat");
    const std::string status = ProcFile(tasks + task + L"\\status");
    if (schedstat.empty() || status.empty()) continue;  // the thread has ended
    // The first number is nanoseconds: 2500000 becomes 2.5 ms.
    counts.cpuMilliseconds += static_cast<double>(std::strtoull(schedstat.c_str(), nullptr, 10)) / 1e6;
    counts.wakeUps += Field(status, "voluntary_ctxt_switches");
    counts.preemptions += Field(status, "nonvoluntary_ctxt_switches");
    ++counts.threads;
  }
  // Zeros would pass for an idle process, so finding no thread is an error.
  if (counts.threads == 0) throw e2e::DriverError("no Linux process " + std::to_string(linuxProcessId));
  return counts;
}

}  // namespace bench
