#!/usr/bin/env bash
# Cross-builds the Windows-only mail layer and its tests with MinGW-w64 and
# runs them under Wine in a private prefix. Exits 77 (skipped) when either is
# missing; scripts/test installs both.
# Usage: run_under_wine.sh OUT_DIR [GTEST ARGS]
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
out=$1
shift

cxx=$(command -v x86_64-w64-mingw32-g++-posix || command -v x86_64-w64-mingw32-g++ || true)
wine=$(command -v wine64 || { [ -x /usr/lib/wine/wine64 ] && echo /usr/lib/wine/wine64; } || true)
gtest=/usr/src/googletest/googletest
if [ -z "$cxx" ] || [ -z "$wine" ] || [ ! -d "$gtest" ]; then
    echo "skipped: needs x86_64-w64-mingw32-g++, wine64 and the GoogleTest sources" >&2
    exit 77
fi
server=$(dirname "$wine")/wineserver
[ -x "$server" ] || server=$(command -v wineserver)

mkdir -p "$out"
flags=(-std=c++20 -O1 -Wall -Wextra -Werror -static -I"$root")
# GoogleTest changes only with the package: build it once.
if [ ! -f "$out/gtest.o" ] || [ "$gtest/src/gtest-all.cc" -nt "$out/gtest.o" ]; then
    "$cxx" -std=c++20 -O1 -I"$gtest/include" -I"$gtest" -c "$gtest/src/gtest-all.cc" \
        -o "$out/gtest.o"
    "$cxx" -std=c++20 -O1 -I"$gtest/include" -c "$gtest/src/gtest_main.cc" -o "$out/gtest_main.o"
fi
"$cxx" "${flags[@]}" -shared -DSTUB_EXPORTS_SEND "$root/tests/windows/mapi_stub.cpp" \
    -o "$out/mapi_stub_send.dll" -Wl,--kill-at
"$cxx" "${flags[@]}" -shared "$root/tests/windows/mapi_stub.cpp" \
    -o "$out/mapi_stub_empty.dll" -Wl,--kill-at
"$cxx" "${flags[@]}" -I"$gtest/include" "$root/ui/output/simple_mapi.cpp" \
    "$root/ui/output/mail_program_windows.cpp" "$root/ui/output/mail_program_posix.cpp" \
    "$root/tests/windows/simple_mapi_test.cpp" "$out/gtest.o" "$out/gtest_main.o" \
    -o "$out/simple_mapi_test.exe"

export WINEPREFIX=$out/wineprefix WINEDEBUG=-all WINEDLLOVERRIDES="mapi32=n" LANG=en_US.UTF-8
unset DISPLAY WAYLAND_DISPLAY
status=0
"$wine" "$out/simple_mapi_test.exe" "$@" </dev/null || status=$?
# The prefix's server would otherwise outlive the test and hold its output open.
"$server" -k 2>/dev/null || true
exit $status
