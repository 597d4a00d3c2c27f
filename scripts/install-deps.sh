#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the Debian packages LOOMSONG needs, when any is missing. This is the one list of them,
# in three parts; run.sh asks for the first (and the second where there is no display), test.sh
# for all three.
#
# Usage: install-deps.sh run | tour | test
#   run   building and running the program
#   tour  that, and run.sh's tour of the window in Xvfb where there is no display
#   test  that, and the tests, the benchmarks and the package test
set -euo pipefail

run=(
    # build
    build-essential cmake
    # the window: Qt Widgets, and the free script face built into the program
    qt6-base-dev fonts-dancingscript
    # the icon's scalable version is written with Qt SVG
    qt6-svg-dev
)

tour=(
    # an X server of its own, a mouse, window facts and screen grabs; the helper that closes the
    # window is built against Xlib
    xvfb xdotool x11-utils imagemagick libx11-dev
)

test=(
    # tests, and the style check the test command runs first, over the files git tracks
    libgtest-dev shellcheck clang-format-14 git
    # the verse form test proves rhyme and metre against this pronouncing dictionary
    festlex-cmu
    # benchmarks; start-up is watched through the X server's DAMAGE extension
    libbenchmark-dev libxdamage-dev
    # what wakes the idle program, when the idle benchmark is asked to show it
    strace
    # memory checks: memcheck over a session of the real program
    valgrind
    # the install test: the desktop entry's and the metainfo's validators, and an SVG renderer
    # to hold the scalable icon against the painted one
    desktop-file-utils appstream librsvg2-bin
    # the package test: the Debian package built as a packager builds it, and held to lintian
    debhelper lintian
)

case ${1:-} in
run) packages=("${run[@]}") ;;
tour) packages=("${run[@]}" "${tour[@]}") ;;
test) packages=("${run[@]}" "${tour[@]}" "${test[@]}") ;;
*)
    echo "usage: $0 run | tour | test" >&2
    exit 2
    ;;
esac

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
    apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi
