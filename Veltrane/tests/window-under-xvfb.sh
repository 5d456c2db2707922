#!/usr/bin/env bash
# Starts the real program on a virtual X display: the window opens at 1120x780, a second start with
# a link hands it over and leaves at once, and the first keeps running. Usage: window-under-xvfb.sh PROGRAM
set -euo pipefail
program=$1
if [ -z "${XVFB_INNER:-}" ]; then
    exec env XVFB_INNER=1 "$(dirname "$0")/../../cmake/testing/on-xvfb.sh" 1600x1200x24 "$0" "$@"
fi
home=$(mktemp -d)
trap 'kill "$first" 2>/dev/null || true; wait 2>/dev/null || true; rm -rf "$home"' EXIT
mkdir -p "$home/runtime" && chmod 700 "$home/runtime"
export XDG_RUNTIME_DIR=$home/runtime XDG_CONFIG_HOME=$home/config XDG_DATA_HOME=$home/data
export XDG_CACHE_HOME=$home/cache XDG_STATE_HOME=$home/state QT_QPA_PLATFORM=xcb
export DBUS_SESSION_BUS_ADDRESS=unix:path=$home/no-bus

"$program" &
first=$!
# A busy machine maps the window before its size hints and socket are in place: poll for up to 20 s.
width='' height='' hints=''
for _ in $(seq 200); do
    if info=$(xwininfo -name Veltrane 2>/dev/null); then
        width=$(awk '/Width:/ {print $2}' <<<"$info")
        height=$(awk '/Height:/ {print $2}' <<<"$info")
        hints=$(xprop -name Veltrane WM_NORMAL_HINTS 2>/dev/null || true)
        if [ "$width" = 1120 ] && [ "$height" = 780 ] && grep -q "program specified minimum size: 860 by 600" <<<"$hints" \
            && [ -S "$XDG_RUNTIME_DIR/veltrane.socket" ]; then
            break
        fi
    fi
    sleep 0.1
done
echo "window: ${width}x${height}"
[ "$width" = 1120 ] && [ "$height" = 780 ] || { echo "expected 1120x780"; exit 1; }
grep -q "program specified minimum size: 860 by 600" <<<"$hints" || { echo "no 860 by 600 minimum: $hints"; exit 1; }

start=$(date +%s)
timeout 10 "$program" veltrane://day/2026-05-01
echo "second start left after $(( $(date +%s) - start )) s"
kill -0 "$first" || { echo "the first start ended"; exit 1; }
[ -S "$XDG_RUNTIME_DIR/veltrane.socket" ] || { echo "no socket"; exit 1; }
mode=$(stat -c %a "$XDG_RUNTIME_DIR/veltrane.socket")
[ "${mode: -2}" = 00 ] || { echo "socket mode $mode"; exit 1; }
echo ok
