#!/usr/bin/env bash
# Installs the Debian packages LOOMSONG needs to build, run and test, when any is missing.
# This is the one list of them; run.sh and test.sh both call this script.
set -euo pipefail

packages=(
    # build
    build-essential cmake
    # the window: Qt Widgets, and the free script face built into the program
    qt6-base-dev fonts-dancingscript
    # the icon's scalable version is written with Qt SVG
    qt6-svg-dev
    # tests, and the style check the test command runs first
    libgtest-dev shellcheck clang-format-14
    # the verse form test proves rhyme and metre against this pronouncing dictionary
    festlex-cmu
    # benchmarks; start-up is watched through the X server's DAMAGE extension
    libbenchmark-dev libxdamage-dev
    # what wakes the idle program, when the idle benchmark is asked to show it
    strace
    # the end-to-end test: an X server of its own, a mouse, window facts and screen grabs
    xvfb xdotool x11-utils imagemagick libx11-dev
    # memory checks: memcheck over a session of the real program
    valgrind
    # the install test: the desktop entry's and the metainfo's validators, and an SVG renderer
    # to hold the scalable icon against the painted one
    desktop-file-utils appstream librsvg2-bin
)

missing=()
for package in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' ||
        missing+=("$package")
done

if ((${#missing[@]} > 0)); then
    if [[ $(id -u) -ne 0 ]]; then
        echo "install-deps: missing Debian packages: ${missing[*]}; run as root or install them" >&2
        exit 1
    fi
    echo "install-deps: installing ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq
    apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
