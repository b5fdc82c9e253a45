#!/usr/bin/env bash
# mildan.exe's watcher is the same executable: at its start Windows loads only the kernel and the C
# runtime. The windowing, registry, CNG and COM DLLs are loaded at their first call, which the
# watcher makes only as it shows the taskbars (a function left out of cmake/*-delay.def would be
# imported at load time again, unnoticed by the link).
set -euo pipefail
exe=$1
dlls=$(x86_64-w64-mingw32-objdump -p "$exe" | sed -n 's/^\s*DLL Name: //p' | tr 'A-Z' 'a-z' | sort)
[ -n "$dlls" ] || { echo "no imports read from $exe"; exit 1; }
echo "$dlls"
bad=$(echo "$dlls" | grep -Ev '^(kernel32|msvcrt)\.dll$' || true)
[ -z "$bad" ] || { echo "loaded with the program, also by its watcher: $bad (add what it imports to cmake/<dll>-delay.def)"; exit 1; }
