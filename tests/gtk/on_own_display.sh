#!/usr/bin/env bash
# Runs a command on an X display of its own: a fresh Xvfb, ended when the command ends. The
# real-window tests run this way, each on its own screen, so that the pointer moves, keys and
# window managers of one never reach another and they can run side by side.
#
#   on_own_display.sh COMMAND [ARGUMENT...]
set -uo pipefail
folder=$(mktemp -d)
# -displayfd: Xvfb takes the first free display number and writes it once it accepts clients.
Xvfb -displayfd 3 -screen 0 1600x1200x24 -nolisten tcp 3>"$folder/display" 2>"$folder/log" &
server=$!
finish() {
  kill "$server" 2>/dev/null
  wait "$server" 2>/dev/null
  rm -rf "$folder"
}
trap finish EXIT
until [ -s "$folder/display" ]; do
  if ! kill -0 "$server" 2>/dev/null; then
    echo "on_own_display.sh: Xvfb did not start:" >&2
    cat "$folder/log" >&2
    exit 1
  fi
  sleep 0.02
done
DISPLAY=":$(head -n 1 "$folder/display")" "$@"
