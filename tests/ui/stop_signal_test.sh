#!/usr/bin/env bash
# The real program told to stop by a signal, as a logout, a shutdown or kill
# tells it: it takes its close path, so the anagram just weeded (not yet
# autosaved) is in the weed file, an open dialog does not hold the end back,
# and a save that fails is told on standard error. Run by with_display.sh
# under a window manager. Usage: stop_signal_test.sh PROGRAM DATA_FOLDER
set -uo pipefail
source "$(dirname "$0")/program_windows.sh"
program=$1
data=$2
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
export XDG_CONFIG_HOME=$root QUORLAX_CONFIG_FILE=$root/quorlax.conf QUORLAX_PROGRAM_DIR=$root/program
mkdir -p "$root/program"
cp "$data"/yak.dat "$data"/big.dat "$data"/yuk.dat "$root/program/"
weed=$root/program/data/clint_eastwood_weed
failures=0

fail() {
    echo "FAIL: $*" >&2
    sed 's/^/  stderr: /' "$root/stderr" >&2
    failures=$((failures + 1))
}

wait_for_window_manager

# Starts the program with Return at the Input stage going to the Weed stage.
start() {
    printf '[Position]\nx=100\ny=50\nwidth=1000\nheight=700\n[Shortcuts]\ninput=2\n' \
        >"$QUORLAX_CONFIG_FILE"
    # As from a terminal: a background job of this shell would ignore SIGINT.
    env --default-signal=INT,HUP,TERM "$program" 2>"$root/stderr" &
    pid=$!
    local window
    window=$(wait_for_main_window) || { fail "no main window"; return 1; }
    xdotool windowactivate --sync "$window"
}

# Types the subject, goes to the Weed stage and waits for its anagrams.
weed_stage() {
    xdotool type --delay 30 "Clint Eastwood"
    xdotool key Return
    wait_for_window "^Clint Eastwood - Quorlax v9$" >/dev/null ||
        { fail "the subject never reached the title"; return 1; }
    sleep 3
}

# Return on the selected anagram opens the Prepare dialog; waits until it is up.
open_prepare() {
    xdotool key Down Return
    wait_for_window "Prepare anagram" 10 >/dev/null && return 0
    fail "the Prepare dialog did not open"
    return 1
}

# Sends the signal; true when the program then ends by itself.
stop_with() {
    kill -s "$1" "$pid"
    for _ in $(seq 150); do
        kill -0 "$pid" 2>/dev/null || { wait "$pid"; status=$?; return 0; }
        sleep 0.2
    done
    kill -9 "$pid"
    wait "$pid" 2>/dev/null
    fail "$1 did not end the program"
    return 1
}

# 1. SIGTERM just after an anagram went to the weeded list.
rm -rf "$root/program/data"
if start && weed_stage && open_prepare; then
    xdotool key Return  # Send to weeded list
    sleep 0.5
    if stop_with TERM; then
        [ "$status" -eq 0 ] || fail "SIGTERM: exit status $status"
        grep -qx "Old West action." "$weed" 2>/dev/null || fail "SIGTERM: the weeded anagram was not saved"
        [ -s "$root/stderr" ] && fail "SIGTERM: unexpected messages"
    fi
fi

# 2. SIGHUP with the Prepare dialog open over one unsaved entry: the dialog
# is cancelled, the entry saved.
rm -rf "$root/program/data"
if start && weed_stage && open_prepare; then
    xdotool key Return
    sleep 0.5
    if open_prepare && stop_with HUP; then
        [ "$status" -eq 0 ] || fail "SIGHUP: exit status $status"
        grep -qx "Old West action." "$weed" 2>/dev/null || fail "SIGHUP: the weeded anagram was not saved"
    fi
fi

# 3. SIGINT when the weed file cannot be written: the program still ends, and
# says why on standard error.
rm -rf "$root/program/data"
if start && weed_stage && open_prepare; then
    xdotool key Return
    sleep 0.5
    rm -rf "$root/program/data"
    touch "$root/program/data"  # a file where the data folder should be
    if stop_with INT; then
        grep -q "^quorlax: Couldn't open file .*clint_eastwood_weed for saving weed list" \
            "$root/stderr" || fail "SIGINT: the failed save was not told on standard error"
    fi
fi

[ "$failures" -eq 0 ] || exit 1
echo "PASS"
