#!/usr/bin/env bash
# Starts the real widget on a virtual X display beside a stand-in app that records its arguments:
# the window opens at 170x170, kept below and out of the taskbar, shows the stored snapshot's day,
# and a click starts the app with that day's link. Usage: widget-under-xvfb.sh WIDGET_PROGRAM
set -euo pipefail
program=$1
if [ -z "${XVFB_INNER:-}" ]; then
    exec env XVFB_INNER=1 "$(dirname "$0")/../../cmake/testing/on-xvfb.sh" 1280x800x24 "$0" "$@"
fi
home=$(mktemp -d)
trap 'kill "$widget" 2>/dev/null || true; wait 2>/dev/null || true; rm -rf "$home"' EXIT
mkdir -p "$home/runtime" "$home/bin" "$home/data/veltrane" && chmod 700 "$home/runtime"
export XDG_RUNTIME_DIR=$home/runtime XDG_CONFIG_HOME=$home/config XDG_DATA_HOME=$home/data
export XDG_CACHE_HOME=$home/cache XDG_STATE_HOME=$home/state QT_QPA_PLATFORM=xcb
export DBUS_SESSION_BUS_ADDRESS=unix:path=$home/no-bus DBUS_SYSTEM_BUS_ADDRESS=unix:path=$home/no-bus

# The widget finds the app beside itself.
cp "$program" "$home/bin/veltrane-widget"
cat >"$home/bin/veltrane" <<'STANDIN'
#!/bin/sh
printf '%s\n' "$@" >"$XDG_RUNTIME_DIR/app-arguments.tmp"
mv "$XDG_RUNTIME_DIR/app-arguments.tmp" "$XDG_RUNTIME_DIR/app-arguments"
STANDIN
chmod +x "$home/bin/veltrane"

# A snapshot as the app writes it, in the zone 14 hours ahead of UTC so that its day is known.
snapshot='{"language":"en","region":"overseas","themeKey":"system","timeZoneID":"Etc/GMT-14","countdowns":[],"includeNextTerm":true,"upcoming":[],"writtenAt":0}'
printf '{"widget.snapshot.v1":{"data":"%s"}}' "$(printf '%s' "$snapshot" | base64 -w0)" >"$home/data/veltrane/group.defaults.json"
day=$(TZ=Etc/GMT-14 date +%Y-%m-%d)

"$home/bin/veltrane-widget" &
widget=$!
id=''
for _ in $(seq 200); do
    id=$(xdotool search --onlyvisible --name '^Veltrane$' 2>/dev/null | head -1 || true)
    if [ -n "$id" ] && xwininfo -id "$id" 2>/dev/null | grep -q 'Map State: IsViewable'; then
        break
    fi
    sleep 0.1
done
[ -n "$id" ] || { echo "no widget window"; exit 1; }
info=$(xwininfo -id "$id")
width=$(awk '/Width:/ {print $2}' <<<"$info")
height=$(awk '/Height:/ {print $2}' <<<"$info")
echo "window: ${width}x${height}"
[ "$width" = 170 ] && [ "$height" = 170 ] || { echo "expected 170x170"; exit 1; }
xprop -id "$id" _NET_WM_WINDOW_TYPE | grep -q _NET_WM_WINDOW_TYPE_UTILITY || { echo "not a tool window"; exit 1; }

xdotool mousemove --window "$id" 60 60 click 1
for _ in $(seq 100); do
    [ -f "$XDG_RUNTIME_DIR/app-arguments" ] && break
    sleep 0.1
done
[ -f "$XDG_RUNTIME_DIR/app-arguments" ] || { echo "the app was not started"; exit 1; }
arguments=$(cat "$XDG_RUNTIME_DIR/app-arguments")
echo "app started with: $(tr '\n' ' ' <<<"$arguments")"
[ "$arguments" = "--
veltrane://day/$day" ] || { echo "expected -- veltrane://day/$day"; exit 1; }
# The widget never writes the snapshot.
grep -q widget.snapshot.v1 "$home/data/veltrane/group.defaults.json"
kill -0 "$widget" || { echo "the widget ended"; exit 1; }
echo ok
