# shellcheck shell=bash
# Waits shared by the shell tests that drive the real program on a display
# with a window manager. Sourced: source "$(dirname "$0")/program_windows.sh"

# The manager must be up before the program maps its window.
wait_for_window_manager() {
    for _ in $(seq 50); do
        xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q window && return 0
        sleep 0.1
    done
    return 1
}

# Prints the last visible window whose name matches PATTERN (as xdotool's
# --name reads it), waiting up to SECONDS (default 30); false when none came.
# Usage: window=$(wait_for_window PATTERN [SECONDS])
wait_for_window() {
    local pattern=$1 tries=$((${2:-30} * 10)) found
    for _ in $(seq "$tries"); do
        found=$(xdotool search --onlyvisible --name "$pattern" 2>/dev/null | tail -1)
        [ -n "$found" ] && { echo "$found"; return 0; }
        sleep 0.1
    done
    return 1
}

# Prints the program's main window once it is mapped and has had a moment to
# take keys: a window is mapped before the program reads its input.
# Usage: window=$(wait_for_main_window)
wait_for_main_window() {
    wait_for_window "Quorlax v9" || return 1
    sleep 1.5
}
