#!/usr/bin/env bash
# The real program started as a user starts it, under a window manager (run
# by with_display.sh with QUORLAX_WINDOW_MANAGER=1): the toolkit prints no
# warnings, the window appears at its remembered place, and closing it saves
# that place back rather than one the manager chose.
# Usage: real_start_test.sh PROGRAM
set -uo pipefail
source "$(dirname "$0")/program_windows.sh"
program=$1
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
export XDG_CONFIG_HOME=$home QUORLAX_CONFIG_FILE=$home/quorlax.conf
printf '[Position]\nx=300\ny=250\nwidth=900\nheight=640\n' >"$QUORLAX_CONFIG_FILE"

fail() { echo "FAIL: $*" >&2; cat "$home/stderr" >&2; exit 1; }

wait_for_window_manager
"$program" 2>"$home/stderr" &
pid=$!
window=$(wait_for_main_window) || fail "no main window"
# A loaded machine may map the window before the program takes keys: ask
# again until it is gone rather than trusting one Alt+F4 to arrive in time.
for _ in $(seq 30); do
    xdotool windowactivate --sync "$window" key --clearmodifiers alt+F4 2>/dev/null
    for _ in $(seq 10); do kill -0 "$pid" 2>/dev/null || break 2; sleep 0.2; done
done
if kill -0 "$pid" 2>/dev/null; then kill "$pid"; fail "the program did not close"; fi

grep -q "Gtk-CRITICAL\|Gtk-WARNING" "$home/stderr" && fail "toolkit warnings at start"
grep -qx "x=300" "$QUORLAX_CONFIG_FILE" || fail "x saved as $(grep '^x=' "$QUORLAX_CONFIG_FILE")"
grep -qx "y=250" "$QUORLAX_CONFIG_FILE" || fail "y saved as $(grep '^y=' "$QUORLAX_CONFIG_FILE")"
echo "PASS"
