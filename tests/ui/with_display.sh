#!/usr/bin/env bash
# Runs a command on a private virtual display: Xvfb picks a free display
# number itself (-displayfd), so many GUI suites can start at once, from one
# build or several. With QUORLAX_WINDOW_MANAGER=1 a window manager (openbox)
# runs on it too, for tests of placement and focus under a real manager.
# QUORLAX_SCREEN sets the screen's size and depth (1600x1200x24 unless given).
set -uo pipefail

if [ -n "${QUORLAX_OWN_DISPLAY:-}" ] || ! command -v Xvfb >/dev/null 2>&1; then
    exec "$@"
fi

fifo=$(mktemp -u)
mkfifo "$fifo"
Xvfb -displayfd 3 -screen 0 "${QUORLAX_SCREEN:-1600x1200x24}" -nolisten tcp 3>"$fifo" >/dev/null 2>&1 &
xvfb=$!
read -r -t 30 number <"$fifo"
rm -f "$fifo"
if [ -z "${number:-}" ]; then
    echo "Xvfb did not start" >&2
    kill "$xvfb" 2>/dev/null
    exit 1
fi
export DISPLAY=":$number"

wm=""
if [ "${QUORLAX_WINDOW_MANAGER:-0}" = 1 ] && command -v openbox >/dev/null 2>&1; then
    openbox >/dev/null 2>&1 &
    wm=$!
fi

"$@"
status=$?
[ -n "$wm" ] && kill "$wm" 2>/dev/null
kill "$xvfb" 2>/dev/null
wait 2>/dev/null
exit $status
