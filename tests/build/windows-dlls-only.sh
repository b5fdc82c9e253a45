#!/usr/bin/env bash
# mildan.exe must need no DLL beyond Windows' own (no MinGW runtime).
set -euo pipefail
exe=$1
dlls=$(x86_64-w64-mingw32-objdump -p "$exe" | sed -n 's/^\s*DLL Name: //p')
[ -n "$dlls" ] || { echo "no imports read from $exe"; exit 1; }
echo "$dlls"
allowed='^(kernel32|user32|gdi32|advapi32|ole32|oleaut32|shell32|comctl32|comdlg32|bcrypt|msvcrt|version|uxtheme|imm32)\.dll$'
bad=$(echo "$dlls" | tr 'A-Z' 'a-z' | grep -Ev "$allowed" || true)
[ -z "$bad" ] || { echo "not a Windows DLL: $bad"; exit 1; }
