# Shared by scripts/run, scripts/test and friends: the Debian packages the
# project needs and a quiet, idempotent way to install the missing ones.

QUORLAX_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

# Building the program and its data: the compiler and CMake, wxWidgets and GTK
# for the desktop program, CLI11 and nlohmann-json (header-only) for
# quorlax-cli, the word lists the lexicon is built from (scowl, WordNet),
# festlex-poslex for its tagged newspaper word counts (how often a word is
# used, and as which part of speech: the lexicon's rarities and readings), and
# librsvg2-bin to draw the icon's PNG sizes from its SVG.
BUILD_PACKAGES=(build-essential cmake pkg-config libwxgtk3.2-dev libgtk-3-dev libcli11-dev
    nlohmann-json3-dev scowl wordnet-base wordnet-sense-index festlex-poslex librsvg2-bin)
# Running the test suites: GoogleTest; a virtual display, a window manager,
# real input events and screenshots for the GUI tests (xvfb, openbox, xdotool,
# imagemagick; x11-utils for xprop, which waits for the manager); ccache so
# that the test builds share objects; and the install test's checkers of the
# desktop entry, the AppStream metadata, the manual pages and the .deb
# packages.
TEST_PACKAGES=(libgtest-dev xvfb imagemagick openbox xdotool x11-utils ccache desktop-file-utils
    appstream man-db lintian)
# Only for scripts/fuzz: clang with libFuzzer and the sanitizer runtimes.
FUZZ_PACKAGES=(clang libclang-rt-14-dev)
# Only for scripts/bench: the micro-benchmark library, /usr/bin/time for peak
# memory, the two programs the whole-run benchmarks are compared with, and
# Python for the report.
BENCH_PACKAGES=(libbenchmark-dev time an wordplay python3)

as_root() {
    if [ "$(id -u)" -eq 0 ]; then
        "$@"
    elif command -v sudo >/dev/null 2>&1; then
        sudo "$@"
    else
        echo "Need root rights (or sudo) to run: $*" >&2
        return 1
    fi
}

# Installs every named package that is not installed yet; does nothing, and
# asks no package server, when all of them are there.
ensure_packages() {
    local missing=()
    local pkg
    for pkg in "$@"; do
        if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed'; then
            missing+=("$pkg")
        fi
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Installing: ${missing[*]}"
    as_root env DEBIAN_FRONTEND=noninteractive apt-get update -qq
    as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

jobs_count() {
    nproc 2>/dev/null || echo 2
}

# configure_and_build BUILD_DIR [cmake options...]
configure_and_build() {
    local dir=$1
    shift
    local launcher=()
    # Several trees of one checkout (and re-runs) share compiled objects.
    command -v ccache >/dev/null 2>&1 && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
    cmake -S "$QUORLAX_ROOT" -B "$dir" "${launcher[@]}" "$@" >/dev/null
    cmake --build "$dir" -j"$(jobs_count)"
}
