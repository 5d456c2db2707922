#!/usr/bin/env bash
# Runs a command on a virtual X display of its own. Xvfb picks a free display number itself and
# writes it to us (-displayfd), so servers starting at once never race for the same number, as
# guessing a free number from the lock files does. Usage: on-xvfb.sh WIDTHxHEIGHTxDEPTH COMMAND [ARGUMENT...]
set -euo pipefail
screen=$1
shift
folder=$(mktemp -d)
server=''
trap '[ -z "$server" ] || { kill "$server" 2>/dev/null || true; wait "$server" 2>/dev/null || true; }; rm -rf "$folder"' EXIT
# Its complaints about the numbers it passes over go to a log, shown when it fails.
: >"$folder/display"
Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp 3>"$folder/display" 2>"$folder/log" &
server=$!
# The number comes with its line end once the server takes connections; a loaded machine is slow.
for _ in $(seq 600); do
    [ "$(wc -l <"$folder/display")" -ge 1 ] && break
    kill -0 "$server" 2>/dev/null || { echo "Xvfb ended before it took a display"; cat "$folder/log"; exit 1; }
    sleep 0.1
done
display=$(head -1 "$folder/display")
[[ "$display" =~ ^[0-9]+$ ]] || { echo "Xvfb took no display within 60 s"; cat "$folder/log"; exit 1; }
status=0
DISPLAY=:$display "$@" || status=$?
exit "$status"
