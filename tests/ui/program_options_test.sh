#!/usr/bin/env bash
# The program's own command line: --help and --version answer without a
# display and end with 0; a start without a display ends with 1.
# Usage: program_options_test.sh PROGRAM VERSION
set -uo pipefail
program=$1
version=$2
fail() { echo "FAIL: $*" >&2; exit 1; }

for option in --help -h; do
    out=$(env -u DISPLAY -u WAYLAND_DISPLAY "$program" "$option" 2>&1)
    status=$?
    [ "$status" -eq 0 ] || fail "$option ended with $status"
    grep -q "^Usage: quorlax" <<<"$out" || fail "$option printed: $out"
    grep -q -- "--version" <<<"$out" || fail "$option does not name --version"
done

out=$(env -u DISPLAY -u WAYLAND_DISPLAY "$program" --version 2>&1)
status=$?
[ "$status" -eq 0 ] || fail "--version ended with $status"
[ "$out" = "quorlax $version" ] || fail "--version printed: $out"

env -u DISPLAY -u WAYLAND_DISPLAY "$program" >/dev/null 2>&1
status=$?
[ "$status" -eq 1 ] || fail "a start without a display ended with $status"
echo "PASS"
