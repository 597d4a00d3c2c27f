#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# shellcheck source-path=SCRIPTDIR
# End to end: starts the real LOOMSONG in an X server of its own (Xvfb), works it with the mouse
# as a reader would (xdotool), and checks what the screen shows in grabs of the window
# (ImageMagick). Needs no display and no window manager; runs as root in CI.
#
# Usage: e2e_xvfb.sh LOOMSONG SEND_WM_DELETE OUTPUT_DIR
#   LOOMSONG        the program under test
#   SEND_WM_DELETE  the helper that asks a window to close as a window manager would
#   OUTPUT_DIR      receives one screenshot per step and the logs; kept for a look after a failure
set -euo pipefail

source "$(dirname "${BASH_SOURCE[0]}")/../../harness/reading.sh"
expect_arguments $# 3 "LOOMSONG SEND_WM_DELETE OUTPUT_DIR"
readonly program=$1 send_wm_delete=$2 out=$3

printf -v expected_title 'LOOMSONG by Tindrum%52sRevised 2/20/2011a by Marranet' ''
readonly expected_title
readonly expected_size=824x662
# How long the program gets to show a change or to end.
readonly patience_s=5

check_window() { # PID WINDOW
    local count
    count=$(program_windows "$1" | grep -c . || true)
    ((count == 1)) || fail "expected exactly one top-level window; the program shows $count"

    local title
    title=$(xdotool getwindowname "$2")
    [[ $title == "$expected_title" ]] ||
        fail "window title: expected [$expected_title] (${#expected_title} characters);" \
            "seen [$title] (${#title} characters)"

    local size
    size=$(xwininfo -id "$2" |
        awk '/^ *Width:/ { w = $2 } /^ *Height:/ { h = $2 } END { print w "x" h }')
    [[ $size == "$expected_size" ]] || fail "client area: expected $expected_size; seen $size"
    echo "e2e_xvfb: one window $2, title and client area $expected_size as expected"
}

# Selected verse cannot be dragged away: a press on the selection and a release inside the pane
# are a click like any other, however fast the pointer moves in between, and the window goes on
# answering afterwards.
check_selected_verse() { # WINDOW FOLDER
    local window=$1 folder=$2 step=0
    drag_step() { # NAME EXPECTATION CHECK...
        step=$((step + 1))
        window_await_view "$window" "$(printf '%s/drag-%d-%s.png' "$folder" "$step" "$1")" \
            "$patience_s" "${@:2}"
    }
    window_drag "$window" 100 60 700 300
    drag_step select "a drag that selects verse to switch the timer on" "ink timer" || return 1
    window_drag "$window" 300 150 380 150
    drag_step press-on-selection "a quick press on the selection to switch it off" \
        "background timer" || return 1
    window_click "$window" verse
    drag_step answers-after "a click on the verse to switch it on again" "ink timer" || return 1
    window_click "$window" verse
    drag_step timer-off-again "the timer label to disappear" "background timer"
}

main() {
    [[ -x $program ]] || fail "no program at $program"
    echo "e2e_xvfb: screenshots and logs go to $out"
    output_folder "$out"
    xserver_start "$out" 300 || fail "no X server"
    echo "e2e_xvfb: Xvfb on $DISPLAY"
    local pid window
    program_start pid "$out/loomsong.log" "$program"
    window=$(window_await "$pid" 10) || fail "no window"
    check_window "$pid" "$window"

    reading_round "$window" "$out" "$patience_s" || fail "the reader's round"
    [[ $(identify -format '%wx%h' "$out/01-opened.png") == "$expected_size" ]] ||
        fail "the grab of the window is not $expected_size"
    echo "e2e_xvfb: paging, cut sonnet, uncut sonnet and the timer label behave"
    check_selected_verse "$window" "$out" || fail "pressing on selected verse"
    echo "e2e_xvfb: a press on selected verse is a click, never a drag"

    # Closing the window as a window manager would must end the program, with status 0.
    local status=0
    window_close "$send_wm_delete" "$window" "$pid" "$patience_s" || status=$?
    ((status == 0)) || fail "exit status after closing the window: expected 0; seen $status"
    echo "e2e_xvfb: closing the window ended the program with status 0"
    echo "e2e_xvfb: passed"
}

main
