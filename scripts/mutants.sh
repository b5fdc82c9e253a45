#!/usr/bin/env bash
# Plants small faults, one at a time, in a copy of the sources: each takes one of the lock's
# defences away. For each it builds mildan.exe from the copy, runs the tests that should catch the
# fault against that exe (MILDAN_EXE) with the tests of this tree's build, and counts the fault
# caught when they fail. First the same tests run against the copy without a fault: they must pass.
# Only tests that start mildan.exe see the fault: the unit tests are built from this tree.
# Long (a build and a test run per fault): not part of the test command.
# Usage: scripts/mutants.sh [NAME...] (default: every row of the table below).
# Ends with the line "mutants: N planted, C caught", then the survivors by name; a row whose text
# is no longer in its file, or whose fault does not build, fails the run (the table is to mend).
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
source "$root/scripts/set-up-first.sh"
work="$root/build/mutants"
copy="$work/src"
exe="$copy/build/release/program/mildan.exe"

# The table: name, file, the exact text to find (once), its replacement, the tests (ctest regex).
names=() files=() finds=() replacements=() tests=()
row() { names+=("$1"); files+=("$2"); finds+=("$3"); replacements+=("$4"); tests+=("$5"); }

row unlock-shows-taskbar lock/LockHolder.cpp \
  $'  ShowTaskbar();\n  secondaryTaskbars_.ShowAgain();' \
  $'  secondaryTaskbars_.ShowAgain();' \
  '^Unlock\.TheLockScreenCoversTheDisplayWithTheDialogCentredInFront$|^Application\.ACloseRequestFromTheTaskListEndsTheProgramWithTheTaskbarBack$|^Application\.TheSessionEndingShowsTheTaskbarAgain$|^Desktop\.AQuitFromOutsideEndsTheProgramWithTheTaskbarBack$|^FirstRun\.TheSessionEndingDuringTheSetupEndsTheProgramWritingNothing$'
row ends-show-other-taskbars lock/Taskbar.cpp \
  '    if (IsSecondaryTaskbar(taskbar)) ShowAsync(taskbar, SW_SHOWNA);' \
  '    (void)taskbar;' \
  '^TwoDisplays\.Lock$'
row taskbar-created-handler lock/LockHolder.cpp \
  '  if (surface_.Shown() && !Application->Terminating()) HideTaskbarsShownAgain();' \
  '  (void)surface_;' \
  '^Desktop\.ANewTaskbarIsHiddenAgainWhileLocked$'
row display-change-handler lock/LockHolder.cpp \
  '  if (held_) FollowDisplays();' \
  '  (void)held_;' \
  '^DisplayChange\.EachAnnouncementIsFollowedAsItIsHandled$|^TwoDisplays\.Lock$'
# The check's re-hide of the other displays' taskbars with Displays=All.
row check-secondary-taskbars lock/LockHolder.cpp \
  $'  HideTaskbarIfShown();\n  if (displays_ == DisplayCoverage::All) secondaryTaskbars_.HideVisible();' \
  $'  HideTaskbarIfShown();' \
  '^TwoDisplays\.Lock$|^Monkey\.TwoDisplaysRegressions$'
# A settings file that cannot be read covers every display.
row unreadable-covers-all lock/LockSettings.cpp \
  '{kNoPassword, DefaultMasterCode, "All", false, error.Message(), true}' \
  '{kNoPassword, DefaultMasterCode, "Primary", false, error.Message(), true}' \
  '^TwoDisplays\.Lock$'
# The application activated from the task list brings back its window in use (the settings' run).
row activation-restores toolkit/Application.cpp \
  $'        Restore();\n        for (HWND usable : UsableWindowsOfThisThread()) {' \
  $'        for (HWND usable : UsableWindowsOfThisThread()) {' \
  '^Monkey\.Regressions$'
# The application restored from minimised, and a second start, bring back the window in use.
row restore-restores toolkit/Application.cpp \
  $'        ShowMainForm();\n        Restore();' \
  $'        ShowMainForm();' \
  '^Monkey\.Regressions$'
row second-start-restores toolkit/Application.cpp \
  '      ShowWindowAsync(owned, owned == target ? SW_RESTORE : SW_SHOWNOACTIVATE);' \
  '      (void)owned;' \
  '^Monkey\.Regressions$|^Settings\.ASecondSettingsBringsBackTheCheckMinimisedUnderItsBox$'
row check lock/LockHolder.cpp \
  $'  if (!surface_.Shown()) return false;\n  KeepTaskbarsHidden();' \
  $'  return false;' \
  '^LockHolds\.ATaskbarShownWithoutAMessageIsHiddenAgain$'
row watcher-shows-taskbar lock/TaskbarWatcher.cpp \
  '    ShowHiddenTaskbars(LastSaid(fromLock));' \
  '    LastSaid(fromLock);' \
  '^LockHolds\.AKillFromOutsideShowsTheTaskbarAndEndsTheWatcher$|^RealDesktop\.AKillRightAfterTheTaskbarIsHiddenBringsItBack$'
row one-second-rule lock/LockHolder.cpp \
  '  if (++unactivatedTicks_ < kActivationTicks) return false;' \
  '  return false;' \
  '^LockHolds\.ALockScreenKeptFromActivationLocksAfterAboutASecond$'
# The rules that wait for a second tick, taken at the first: the activation's and the pointer's.
row activation-second-tick lock/LockHolder.cpp \
  '  if (++unactivatedTicks_ < kActivationTicks) return false;' \
  '  ++unactivatedTicks_;' \
  '^LockHolds\.ALockScreenKeptFromActivationWaitsForASecondTick$'
row pointer-rests lock/LockHolder.cpp \
  '  const bool rests = under && pointerSeenOn_ && EqualRect(&*under, &*pointerSeenOn_);' \
  '  const bool rests = under.has_value();' \
  '^TwoDisplays\.Lock$'
row cover-refuses-close forms/CoverFormDescription.cpp \
  '{ canClose = Application->Terminating(); }' \
  '{ canClose = true; }' \
  '^Monkey\.TwoDisplaysRegressions$'
row single-lock lock/SingleLock.cpp \
  '  markHeld_ = mark_ && GetLastError() == ERROR_ALREADY_EXISTS;' \
  '  markHeld_ = false;' \
  '^LockHolds\.ASecondStartHandsTheKeyboardToTheRunningLockAndEnds$|^LockHolds\.TwoStartsAtTheSameMomentMakeOneLock$'
# The write's retry on a busy settings file.
row write-retry toolkit/BusyFile.cpp \
  '  if (elapsed >= kBusyFileWait) return false;' \
  '  return false;' \
  '^SettingsFile/HeldWhileTheSetupWrites\.'
row fault-shows-taskbar lock/TaskbarRestore.cpp \
  $'LONG WINAPI ShowTaskbarsOnFault(EXCEPTION_POINTERS* exception) {\n  ShowHiddenTaskbars(hiddenOnFault.load());' \
  $'LONG WINAPI ShowTaskbarsOnFault(EXCEPTION_POINTERS* exception) {' \
  '^LockHolds\.AFaultInsideTheProgramShowsTheTaskbarWithoutTheWatcher$'
row restores-minimised lock/LockHolder.cpp \
  $'  RestoreWhatWasMinimised();\n  if (!held_)' \
  $'  if (!held_)' \
  '^RealDesktop\.TheWindowInUseComesBackWhenTheApplicationIsMinimisedAsItOpens$'
row taskbar-without-waiting lock/Taskbar.cpp \
  '  if (window) ShowWindowAsync(window, command);' \
  '  if (window) ShowWindow(window, command);' \
  '^RealDesktop\.AShellThatStopsAnsweringHoldsNothingOfTheLockUp$'
# The settings file: a file held at the start tried again at the ticks; the built-in master code
# only where no stored secret could unlock; NUL bytes no text; a held file waited for.
row settings-read-again forms/Unit1.cpp \
  '  if (settingsUnread_) ReadSettingsAgain();' \
  '' \
  '^StoredValues\.ASettingsFileHeldAtTheStartIsWaitedForAndReadOnceLetGo$'
row built-in-only-without-secret lock/LockSettings.cpp \
  '  if (text::IsDamagedVerifier(read.password) &&' \
  '  if (' \
  '^StoredValues\.TheBuiltInCodeServesOnlyWhereNoStoredSecretCan$'
row nul-is-no-text text/EncodedProfile.cpp \
  "  if (!IsUtf16(profile.encoding) && bytes.find('\\0') != std::string::npos) {" \
  '  if (false) {' \
  '^StoredValues\.AFileOfNulBytesIsReportedAndNoSetupRuns$'
# The boxes' owner on the dialog display as they show; the covers behind the dialogs after a layout.
row box-owner-on-dialog-display toolkit/Application.cpp \
  $'  ++messageBoxes_;\n  StandOnDialogDisplay();' \
  '  ++messageBoxes_;' \
  '^TwoDisplays\.Lock$'
row covers-behind-dialogs lock/LockHolder.cpp \
  $'  // A cover made or shown now would be in front of the dialog, hiding it on that display.\n  surface_.SendCoversBack();' \
  '' \
  '^PluggedDisplays\.Lock$'
row read-waits lock/LockSettings.h \
  'toolkit::BusyFileRead busy = toolkit::BusyFileRead::kWait' \
  'toolkit::BusyFileRead busy = toolkit::BusyFileRead::kNoWait' \
  '^StoredValues\.ASettingsFileHeldAtTheStartIsWaitedForAndReadOnceLetGo$'

wanted=("$@")
chosen=()
for i in "${!names[@]}"; do
  if [ ${#wanted[@]} -eq 0 ] || printf '%s\n' "${wanted[@]}" | grep -qx -- "${names[$i]}"; then chosen+=("$i"); fi
done
[ ${#chosen[@]} -gt 0 ] || { echo "mutants: no row named ${wanted[*]}" >&2; exit 2; }

# Replaces the text in a file, or, given no replacement, only looks for it. Status 1 when it is
# not there exactly once.
plant() {
  python3 - "$1" "$2" "${3-}" "$#" <<'EOF'
import os, sys
path, find, replacement, count = sys.argv[1:5]
if not os.path.exists(path):
    sys.exit(1)
text = open(path, encoding="utf-8").read()
if text.count(find) != 1:
    sys.exit(1)
if count == "3":
    open(path, "w", encoding="utf-8").write(text.replace(find, replacement))
EOF
}

# A row whose code has moved would plant nothing: the table is mended before anything is built.
stale=()
for i in "${chosen[@]}"; do
  plant "$root/${files[$i]}" "${finds[$i]}" || stale+=("${names[$i]}")
done
if [ ${#stale[@]} -gt 0 ]; then
  for name in "${stale[@]}"; do echo "mutants: $name not planted: the code it patches is not in its file (once)"; done
  echo "mutants: rows to mend (their code is not there): ${stale[*]}"
  exit 2
fi

# A new time, so that the build takes the file again (with the tree's old time the planted object
# would stay in every later build).
restore() { cp "$root/$1" "$copy/$1"; }

# The copy takes the tree's sources as git sees them (committed or not); a file that has not
# changed keeps its time, so that the copy's build redoes only what changed since the last run; one
# that has changed gets a new time.
sync_copy() {
  (cd "$root" && git ls-files -z --cached --others --exclude-standard) | while IFS= read -r -d '' file; do
    [ -f "$root/$file" ] || continue
    cmp -s "$root/$file" "$copy/$file" && continue
    mkdir -p "$(dirname "$copy/$file")"
    cp "$root/$file" "$copy/$file"
  done
  # What a run stopped midway may have left planted is built again.
  for file in "${files[@]}"; do [ -f "$copy/$file" ] && touch "$copy/$file"; done
}

build_copy() { (cd "$copy" && cmake --build --preset release) >"$work/logs/$1.build.log" 2>&1; }

# Runs tests (ctest's arguments after the log's name) against the copy's exe; status 0 when they
# all pass. Prints the names that failed. A fixture's closing check (passlib over the verifiers its
# tests logged) is no defence, and after a few of its tests it may find nothing: it is left out.
run_tests() {
  local log="$work/logs/$1.tests.log"
  shift
  MILDAN_EXE="$exe" ctest --test-dir "$root/build/ci" --output-on-failure --no-tests=error --timeout 600 \
    --fixture-exclude-cleanup '.*' "$@" >"$log" 2>&1
  local status=$?
  sed -n 's/^[[:space:]]*[0-9]* - \([^ ]*\).*(.*)$/\1/p' "$log" | sort -u | paste -sd ' ' -
  return $status
}

# This tree's build: the tests that run against each mutant.
"$root/scripts/build.sh" >/dev/null
rm -rf "$work/logs"
mkdir -p "$work/logs" "$copy"
sync_copy
(cd "$copy" && cmake --preset release) >"$work/logs/configure.log" 2>&1 || { echo "mutants: the copy does not configure" >&2; exit 2; }

source "$root/tests/bench/bench.sh"
trap bench_stop EXIT
bench_start "$work/bench"
export MILDAN_SCREENSHOTS="$work/screenshots"
mkdir -p "$MILDAN_SCREENSHOTS"

all_tests=$(for i in "${chosen[@]}"; do echo "${tests[$i]}"; done | paste -sd '|' -)
build_copy baseline || { echo "mutants: the copy does not build (build/mutants/logs/baseline.build.log)" >&2; exit 2; }
# A test that fails once without a fault (a process that Wine fails to start on a loaded machine)
# is tried again; one that fails twice makes the table meaningless.
if ! failed=$(run_tests baseline -R "$all_tests"); then
  echo "mutants: without a fault $failed failed; tried again"
  if ! failed=$(run_tests baseline-again --rerun-failed); then
    echo "mutants: without a fault these tests fail: $failed (build/mutants/logs/baseline-again.tests.log)" >&2
    exit 2
  fi
fi

planted=0 caught=0 survivors=() broken=() stale=()
for i in "${chosen[@]}"; do
  name=${names[$i]} file=${files[$i]}
  if ! plant "$copy/$file" "${finds[$i]}" "${replacements[$i]}"; then
    echo "mutants: $name not planted: the code it patches is not in $file (once)"
    stale+=("$name")
    continue
  fi
  if ! build_copy "$name"; then
    echo "mutants: $name not planted: the copy does not build with it (build/mutants/logs/$name.build.log)"
    broken+=("$name")
  else
    planted=$((planted + 1))
    if failed=$(run_tests "$name" -R "${tests[$i]}"); then
      echo "mutants: $name survived"
      survivors+=("$name")
    else
      caught=$((caught + 1))
      echo "mutants: $name caught by $failed"
    fi
  fi
  restore "$file"
done

line="mutants: $planted planted, $caught caught"
[ ${#stale[@]} -eq 0 ] || line+=", ${#stale[@]} not planted"
echo "$line"
[ ${#survivors[@]} -eq 0 ] || echo "mutants: survivors: ${survivors[*]}"
[ ${#broken[@]} -eq 0 ] || echo "mutants: rows to mend (they do not build): ${broken[*]}"
[ ${#stale[@]} -eq 0 ] || echo "mutants: rows to mend (their code is not there): ${stale[*]}"
[ ${#survivors[@]} -eq 0 ] && [ ${#broken[@]} -eq 0 ] && [ ${#stale[@]} -eq 0 ]
