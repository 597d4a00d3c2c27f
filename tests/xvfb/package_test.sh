#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# shellcheck source-path=SCRIPTDIR
# The Debian package: builds it from a copy of the sources as a packager would
# (dpkg-buildpackage, which checks the build dependencies first; the tests are not run again
# inside it), holds it to lintian, checks that every dependency it names is met on this machine,
# installs it into a scratch root (the machine's own packages stay as they are), and starts the
# installed program in an X server of its own. That program carries no script face of its own and
# finds it among the system's fonts, so its first page must look exactly as the build tree's
# program, with the face built in, shows it. The window is then closed as a window manager would,
# and the program must end with status 0.
#
# Usage: package_test.sh LOOMSONG SEND_WM_DELETE OUTPUT_DIR
#   LOOMSONG        the build tree's program, the yardstick for the first page
#   SEND_WM_DELETE  the helper that asks a window to close as a window manager would
#   OUTPUT_DIR      receives the package, lintian's report, grabs and logs
set -euo pipefail

source "$(dirname "${BASH_SOURCE[0]}")/../../harness/window.sh"
expect_arguments $# 3 "LOOMSONG SEND_WM_DELETE OUTPUT_DIR"
readonly built_program=$1 send_wm_delete=$2 out=$3
source_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
readonly source_dir

# The sources as a packager gets them: what git tracks, with the changes not yet committed, and
# without any build tree.
copy_sources() { # DESTINATION
    mkdir -p "$1"
    if git -C "$source_dir" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
        git -C "$source_dir" ls-files -z --cached --others --exclude-standard |
            tar --create --file=- --null --no-recursion --ignore-failed-read \
                --directory="$source_dir" --files-from=- |
            tar -xf - -C "$1"
    else
        tar -cf - -C "$source_dir" --exclude='./build*' --exclude='./obj-*' . | tar -xf - -C "$1"
    fi
}

deb=
build_package() {
    local work=$out/package
    rm -rf "$work"
    copy_sources "$work/loomsong"
    echo "package_test: building the package (dpkg-buildpackage -us -uc -b)"
    (cd "$work/loomsong" &&
        DEB_BUILD_OPTIONS="nocheck parallel=$(nproc)" dpkg-buildpackage -us -uc -b) \
        >"$out/dpkg-buildpackage.log" 2>&1 ||
        fail "dpkg-buildpackage: $(tail -n 5 "$out/dpkg-buildpackage.log")"
    local -a debs=("$work"/loomsong_*.deb)
    [[ -f ${debs[0]} ]] || fail "dpkg-buildpackage made no loomsong_*.deb"
    deb=${debs[0]}
    echo "package_test: built $(basename "$deb")"
}

# No error and no warning; lintian's notes (I:) and its pedantic remarks are not held against it.
check_lintian() {
    local changes=("$out"/package/loomsong_*.changes)
    if ! lintian --fail-on error,warning "${changes[0]}" >"$out/lintian.log" 2>&1; then
        fail "lintian: $(grep -E '^[EW]:' "$out/lintian.log" || tail -n 5 "$out/lintian.log")"
    fi
    echo "package_test: lintian finds no error and no warning"
}

# Every package the .deb depends on is installed here already: apt would install it alone.
check_dependencies_met() {
    apt-get --simulate install "$deb" >"$out/apt-simulate.log" 2>&1 ||
        fail "apt cannot install the package: $(tail -n 5 "$out/apt-simulate.log")"
    local others
    others=$(grep '^Inst ' "$out/apt-simulate.log" | grep -v '^Inst loomsong ' || true)
    [[ -z $others ]] || fail "installing the package would also bring: $others"
    echo "package_test: every dependency of the package is met here"
}

scratch_root=
install_into_scratch_root() {
    scratch_root=$out/root
    rm -rf "$scratch_root"
    mkdir -p "$scratch_root/var/lib/dpkg/info" "$scratch_root/var/lib/dpkg/updates"
    touch "$scratch_root/var/lib/dpkg/status" "$scratch_root/var/lib/dpkg/available"
    # The dependencies live outside the scratch root; check_dependencies_met has shown them here.
    dpkg --root="$scratch_root" --force-depends --force-not-root --force-script-chrootless \
        --install "$deb" >"$out/dpkg-install.log" 2>&1 ||
        fail "dpkg could not install the package: $(tail -n 5 "$out/dpkg-install.log")"
    local file
    for file in usr/bin/loomsong usr/share/man/man1/loomsong.1.gz \
        usr/share/applications/org.loomsong.Loomsong.desktop \
        usr/share/metainfo/org.loomsong.Loomsong.metainfo.xml usr/share/doc/loomsong/copyright; do
        [[ -s $scratch_root/$file ]] || fail "the package did not install $file"
    done
    echo "package_test: installed into $scratch_root"
}

check_version() {
    local expected version
    expected=$(dpkg-deb --field "$deb" Version)
    version=$("$scratch_root/usr/bin/loomsong" --version | head -n 1)
    [[ $version == "loomsong $expected" ]] ||
        fail "--version says [$version]; the package is version $expected"
}

# Starts PROGRAM, waits until its first page stands still in the grab SHOT, checking CHECK...,
# and closes its window; fails unless it then ends with status 0.
show_first_page() { # PROGRAM SHOT EXPECTATION CHECK...
    local program=$1 shot=$2 expectation=$3
    shift 3
    local pid window status=0
    program_start pid "$out/$(basename "$shot" .png).log" "$program"
    window=$(window_await "$pid" 10) || fail "$expectation: no window"
    window_focus "$window"
    window_await_view "$window" "$shot" 5 "$expectation" "$@" || fail "$expectation"
    window_close "$send_wm_delete" "$window" "$pid" 5 || status=$?
    ((status == 0)) || fail "exit status after closing the window: expected 0; seen $status"
}

check_installed_program_runs() {
    xserver_start "$out" 120 || fail "no X server"
    show_first_page "$built_program" "$out/01-built-program.png" \
        "the build tree's program with page 1" "ink panes"
    local built_page
    built_page=$(signature "$out/01-built-program.png" panes)
    show_first_page "$scratch_root/usr/bin/loomsong" "$out/02-installed-program.png" \
        "page 1 as the build tree's program shows it, in the same face" "same panes $built_page"
    echo "package_test: the installed program showed page 1 in the system's face" \
        "and ended with status 0"
}

main() {
    echo "package_test: logs go to $out"
    output_folder "$out"
    build_package
    check_lintian
    check_dependencies_met
    install_into_scratch_root
    check_version
    check_installed_program_runs
    echo "package_test: passed"
}

main
