# Sourced first by the commands that start Wine: installs what is missing, then starts the command
# again once, as a shell sees a locale generated after it started (ja_JP.UTF-8) only when started
# anew. Without this, the first run on a fresh machine warns "setlocale: LC_ALL: cannot change locale".
if [ -z "${MILDAN_SET_UP:-}" ]; then
  "$(dirname "${BASH_SOURCE[0]}")/setup.sh"
  MILDAN_SET_UP=1 exec "$(dirname "${BASH_SOURCE[0]}")/$(basename "$0")" "$@"
fi
