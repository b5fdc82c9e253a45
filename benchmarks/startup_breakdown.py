#!/usr/bin/env python3
"""Where start-up time goes: reads Wine traces (+timestamp,+loaddll,+relay of a few functions) of
a few starts of each program and prints, side by side, what it loaded, called and when (the
median over its traces of each figure).

Usage: startup_breakdown.py NAME=TRACE[,TRACE...] [NAME=TRACE[,TRACE...] ...]
The relay functions the traces need are listed in RELAY_INCLUDE (scripts/bench.sh sets them).
"""
import re
import sys

RELAY_INCLUDE = ";".join([
    "ole32.CoInitialize", "ole32.CoInitializeEx", "user32.CreateWindowExW", "user32.ShowWindow",
    "user32.ShowWindowAsync", "user32.SetWindowPos", "user32.SetFocus", "user32.FindWindowA",
    "user32.FindWindowW", "gdi32.CreateFontIndirectW", "gdi32.CreateFontW", "gdi32.GetDeviceCaps",
    "user32.GetDpiForWindow", "kernel32.GetPrivateProfileStringA", "kernel32.LoadLibraryW",
    "kernel32.LoadLibraryA", "user32.GetPropW", "user32.InvalidateRect", "user32.GetSystemMetrics",
    "user32.EnumDisplayMonitors", "user32.GetMonitorInfoW",
])
# GetSystemMetrics of the screen's size (SM_CXSCREEN, SM_CYSCREEN): each goes through Wine's list of
# displays, as EnumDisplayMonitors and GetMonitorInfoW do; other metrics do not.
SCREEN_METRICS = {0, 1}

# time:[process:]thread:text
LINE = re.compile(r"^(\d+\.\d+):(?:[0-9a-f]{4}:)?([0-9a-f]{4}):(.*)$")
CALL = re.compile(r"^(Call|Ret)\s+(\w+)\.(\w+)\((.*?)\)(?: retval=(\w+))?")
DLL_ATTACH = re.compile(r'^(Call|Ret)\s+PE DLL \(proc=\w+,module=\w+ L"([^"]+)",reason=PROCESS_ATTACH')
LOADED = re.compile(r'build_module Loaded L"(?:[^"]*\\\\)?([^"\\]+)"')


class Trace:
    """The figures of one traced start, in milliseconds from the executable's mapping."""

    def __init__(self, path):
        self.loaded = []          # (ms, dll)
        self.attach = {}          # dll -> ms spent in its PROCESS_ATTACH
        self.calls = {}           # function -> [count, ms inside]
        self.entry = None         # the main thread reached the program's code
        self.covered = None       # the taskbar hidden (the cover is up by then in both programs)
        self.focused = None       # the focus set into the edit box
        self.com = None           # ms inside CoInitialize
        self._parse(path)

    def _parse(self, path):
        start = None
        open_calls = {}           # (thread, function) -> (ms, args)
        open_attach = {}
        tray = None
        edits = set()
        for raw in open(path, encoding="utf-8", errors="replace"):
            m = LINE.match(raw.rstrip("\n"))
            if not m:
                continue
            t = float(m.group(1)) * 1000
            thread, rest = m.group(2), m.group(3)
            if start is None:
                start = t
            ms = t - start
            if "trace:loaddll" in rest:
                found = LOADED.search(rest)
                if found:
                    self.loaded.append((ms, found.group(1)))
                continue
            if rest.startswith("Starting thread proc") and self.entry is None:
                self.entry = ms
                continue
            a = DLL_ATTACH.match(rest)
            if a:
                if a.group(1) == "Call":
                    open_attach[a.group(2)] = ms
                elif a.group(2) in open_attach:
                    self.attach[a.group(2).lower()] = ms - open_attach.pop(a.group(2))
                continue
            c = CALL.match(rest)
            # The calls up to the focus in the password box, the moment the start-up is timed to.
            if not c or c.group(2) in ("window", "PE") or self.focused is not None:
                continue
            kind, function, args, retval = c.group(1), c.group(3), c.group(4), c.group(5)
            key = (thread, function)
            if kind == "Call":
                open_calls[key] = (ms, args)
                continue
            if key not in open_calls:
                continue
            began, args = open_calls.pop(key)
            if function == "GetSystemMetrics":
                if int(args.split(",")[0], 16) not in SCREEN_METRICS:
                    continue
            entry = self.calls.setdefault(function, [0, 0.0])
            entry[0] += 1
            entry[1] += ms - began
            if function.startswith("CoInitialize"):
                self.com = (self.com or 0) + ms - began
            elif function.startswith("FindWindow") and "Shell_TrayWnd" in args:
                tray = int(retval, 16)
            elif function == "CreateWindowExW" and 'L"Edit"' in args:
                edits.add(int(retval, 16))
            elif function in ("ShowWindow", "ShowWindowAsync") and tray is not None and self.covered is None:
                window, command = (int(x, 16) for x in args.split(",")[:2])
                if window == tray and command == 0:
                    self.covered = ms
            elif function == "SetFocus" and self.focused is None:
                if int(args.split(",")[0], 16) in edits:
                    self.focused = ms

    def count(self, function):
        return self.calls.get(function, [0, 0.0])


def median(values):
    values = sorted(v for v in values if v is not None)
    return values[len(values) // 2] if values else None


def ms_cell(traces, figure):
    value = median(figure(t) for t in traces)
    return "-" if value is None else f"{value:.0f} ms"


def calls_cell(traces, *functions):
    counts = median(sum(t.count(f)[0] for f in functions) for t in traces)
    times = median(sum(t.count(f)[1] for f in functions) for t in traces)
    return f"{counts} in {times:.0f} ms" if counts else "-"


def main():
    programs = [(name, [Trace(path) for path in paths.split(",")])
                for name, paths in (arg.split("=", 1) for arg in sys.argv[1:])]
    width = 22
    print("start-up breakdown: median of %d traced starts each, ms from the executable mapped, calls up to "
          "the focus in the password box (tracing slows every step)" % len(programs[0][1]))
    print(f"{'':46}" + "".join(f"{name:>{width}}" for name, _ in programs))

    def row(label, cells):
        print(f"{label:46}" + "".join(f"{c:>{width}}" for c in cells))

    def before_entry(t):
        return {dll.lower() for ms, dll in t.loaded if t.entry is not None and ms < t.entry}

    row("DLLs loaded before the entry point", [str(median(len(before_entry(t)) for t in ts)) for _, ts in programs])
    row("entry point reached", [ms_cell(ts, lambda t: t.entry) for _, ts in programs])
    row("COM initialised (CoInitialize)", [ms_cell(ts, lambda t: t.com) for _, ts in programs])
    row("common controls v6 (comctl32 attach)",
        [ms_cell(ts, lambda t: t.attach.get("comctl32.dll")) for _, ts in programs])
    row("windows created (CreateWindowExW)", [calls_cell(ts, "CreateWindowExW") for _, ts in programs])
    row("fonts created", [calls_cell(ts, "CreateFontIndirectW", "CreateFontW") for _, ts in programs])
    row("density (GetDeviceCaps, GetDpiForWindow)",
        [calls_cell(ts, "GetDeviceCaps", "GetDpiForWindow") for _, ts in programs])
    row("settings read (GetPrivateProfileStringA)", [calls_cell(ts, "GetPrivateProfileStringA") for _, ts in programs])
    row("windows moved or sized (SetWindowPos)", [calls_cell(ts, "SetWindowPos") for _, ts in programs])
    row("show-state changes (ShowWindow)", [calls_cell(ts, "ShowWindow") for _, ts in programs])
    row("window properties read (GetPropW)", [calls_cell(ts, "GetPropW") for _, ts in programs])
    row("areas to draw again (InvalidateRect)", [calls_cell(ts, "InvalidateRect") for _, ts in programs])
    row("displays asked (screen size, monitors)",
        [calls_cell(ts, "GetSystemMetrics", "EnumDisplayMonitors", "GetMonitorInfoW") for _, ts in programs])
    row("display covered, taskbar hidden", [ms_cell(ts, lambda t: t.covered) for _, ts in programs])
    row("focus in the password box", [ms_cell(ts, lambda t: t.focused) for _, ts in programs])
    print("DLLs loaded after the entry point, in order (first traced start):")
    for name, ts in programs:
        t = ts[0]
        late = [f"{dll} {ms:.0f}" for ms, dll in t.loaded if t.entry is not None and ms >= t.entry]
        print(f"  {name}: " + (", ".join(late) if late else "-"))
    if len(programs) > 1:
        others = set().union(*(before_entry(t) for _, ts in programs[1:] for t in ts))
        extra = sorted(before_entry(programs[0][1][0]) - others - {"mildan.exe"})
        print(f"DLLs that only {programs[0][0]} loads before its entry point: " + (", ".join(extra) or "-"))


if __name__ == "__main__":
    main()
