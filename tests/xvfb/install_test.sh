#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# shellcheck source-path=SCRIPTDIR
# The installation as a Linux desktop expects it: installs the build into a temporary prefix,
# checks that every file is where GNUInstallDirs and the freedesktop specifications put it, that
# the desktop entry and the AppStream metainfo pass their validators and name each other, that the
# scalable icon shows the same picture as the painted ones, and that the installed program (not
# the build tree's) opens its window in an X server of its own and ends with status 0 when the
# window is closed.
#
# Usage: install_test.sh BUILD_DIR APP_ID SEND_WM_DELETE OUTPUT_DIR
set -euo pipefail

source "$(dirname "${BASH_SOURCE[0]}")/../../harness/window.sh"
expect_arguments $# 4 "BUILD_DIR APP_ID SEND_WM_DELETE OUTPUT_DIR"
readonly build=$1 app_id=$2 send_wm_delete=$3 out=$4
source_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
readonly source_dir
# How far, as ImageMagick's normalised RMSE, the rendered SVG may stray from a painted PNG: the
# two renderers smooth edges differently; another picture lies far above this.
readonly icon_tolerance=0.05

install_into_prefix() {
    prefix=$(mktemp -d "${TMPDIR:-/tmp}/loomsong-install.XXXXXX")
    remove_at_exit "$prefix"
    cmake --install "$build" --prefix "$prefix" >"$out/install.log" 2>&1 ||
        fail "cmake --install failed (see install.log)"
    echo "install_test: installed into $prefix"
}

check_files_in_place() {
    local icons=share/icons/hicolor
    local -a expected=(
        bin/loomsong
        "share/applications/$app_id.desktop"
        "share/metainfo/$app_id.metainfo.xml"
        "$icons/32x32/apps/$app_id.png"
        "$icons/64x64/apps/$app_id.png"
        "$icons/scalable/apps/$app_id.svg"
        share/man/man1/loomsong.1
        share/doc/loomsong/README.md
        share/doc/loomsong/OFL.txt
        share/doc/loomsong/docs/loomsong.png
    )
    local file
    for file in "${expected[@]}"; do
        [[ -s $prefix/$file ]] || fail "missing or empty: $file"
    done
    [[ -x $prefix/bin/loomsong ]] || fail "bin/loomsong is not executable"
    cmp -s "$prefix/share/doc/loomsong/OFL.txt" "$source_dir/ui/fonts/OFL.txt" ||
        fail "the installed OFL.txt is not the font's licence"
    cmp -s "$prefix/share/doc/loomsong/README.md" "$source_dir/README.md" ||
        fail "the installed README.md is not the project's"
    echo "install_test: all ${#expected[@]} files in place"
}

# The value of KEY in the [Desktop Entry] group.
desktop_key() { # KEY
    sed -n "s/^$1=//p" "$prefix/share/applications/$app_id.desktop"
}

check_desktop_entry() {
    local entry=$prefix/share/applications/$app_id.desktop
    # Its hints too (such as a category without its main category) count against the entry.
    if ! desktop-file-validate "$entry" >"$out/desktop-file-validate.log" 2>&1 ||
        [[ -s $out/desktop-file-validate.log ]]; then
        fail "desktop-file-validate: $(cat "$out/desktop-file-validate.log")"
    fi
    [[ $(desktop_key Exec) == loomsong ]] || fail "Exec is [$(desktop_key Exec)], not loomsong"
    [[ $(desktop_key Icon) == "$app_id" ]] || fail "Icon is [$(desktop_key Icon)], not $app_id"
    echo "install_test: the desktop entry is valid and names the program and its icon"
}

check_metainfo() {
    local metainfo=$prefix/share/metainfo/$app_id.metainfo.xml
    appstreamcli validate --no-net "$metainfo" >"$out/appstreamcli.log" 2>&1 ||
        fail "appstreamcli validate: $(cat "$out/appstreamcli.log")"
    grep -q "<id>$app_id</id>" "$metainfo" || fail "the metainfo's id is not $app_id"
    grep -q "<launchable type=\"desktop-id\">$app_id.desktop</launchable>" "$metainfo" ||
        fail "the metainfo does not launch $app_id.desktop"
    grep -q "<binary>loomsong</binary>" "$metainfo" || fail "the metainfo does not provide loomsong"
    grep -q "<project_license>GPL-3.0-or-later</project_license>" "$metainfo" ||
        fail "the metainfo does not give the project's licence"
    echo "install_test: the metainfo is valid and names the desktop entry"
}

# The normalised RMSE between two pictures. compare prints "ABSOLUTE (NORMALISED)" on stderr and
# exits 0 when they are alike, 1 when they differ and 2 when it cannot compare them; anything but
# a number from it is a failure, never a distance.
icon_distance() { # PNG PNG
    local report status=0
    report=$(compare -metric RMSE "$1" "$2" null: 2>&1) || status=$?
    if ((status > 1)) || [[ ! $report =~ \(([0-9.]+(e-?[0-9]+)?)\)$ ]]; then
        echo "compare could not measure $1 against $2: $report"
        return 1
    fi
    echo "${BASH_REMATCH[1]}"
}

check_icons() {
    local icons=$prefix/share/icons/hicolor size png rendered distance
    for size in 32 64; do
        png=$icons/${size}x$size/apps/$app_id.png
        [[ $(identify -format '%wx%h' "$png") == "${size}x$size" ]] ||
            fail "the ${size}x$size icon is $(identify -format '%wx%h' "$png")"
        rendered=$out/icon-from-svg-$size.png
        rsvg-convert -w "$size" -h "$size" -o "$rendered" "$icons/scalable/apps/$app_id.svg" ||
            fail "the scalable icon does not render"
        distance=$(icon_distance "$png" "$rendered") || fail "$distance"
        awk -v d="$distance" -v t="$icon_tolerance" 'BEGIN { exit !(d <= t) }' ||
            fail "the scalable icon at $size pixels differs from the painted one (RMSE $distance)"
    done
    echo "install_test: the icons have their sizes, and the SVG shows the painted picture"
}

# The installed program, which must not reach back into the build tree for its libraries.
check_program_starts() {
    local program=$prefix/bin/loomsong
    if readelf -d "$program" | grep -F "$build" >"$out/build-paths.log"; then
        fail "the installed program looks for libraries in the build tree:" \
            "$(cat "$out/build-paths.log")"
    fi
    xserver_start "$out" 120 || fail "no X server"
    local pid window status=0
    program_start pid "$out/loomsong.log" "$program"
    window=$(window_await "$pid" 10) || fail "no window"
    window_focus "$window"
    window_await_view "$window" "$out/01-opened.png" 5 \
        "the installed program's window with the verse" "ink panes" "ink next" ||
        fail "the installed program's window"
    # On X11 a desktop matches windows to their entry by this class.
    local wm_class
    wm_class=$(xprop -id "$window" WM_CLASS)
    [[ $wm_class == *"\"$(desktop_key StartupWMClass)\""* ]] ||
        fail "StartupWMClass [$(desktop_key StartupWMClass)] is not the window's class: $wm_class"
    window_close "$send_wm_delete" "$window" "$pid" 5 || status=$?
    ((status == 0)) || fail "exit status after closing the window: expected 0; seen $status"
    echo "install_test: the installed program opened its window and ended with status 0"
}

main() {
    echo "install_test: logs go to $out"
    output_folder "$out"
    install_into_prefix
    check_files_in_place
    check_desktop_entry
    check_metainfo
    check_icons
    check_program_starts
    echo "install_test: passed"
}

main
