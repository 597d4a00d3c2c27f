#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# shellcheck source-path=SCRIPTDIR
# A first look at LOOMSONG where there is no display: starts the real program in an X server of
# its own (Xvfb), goes the reader's round the end-to-end test proves (pages on and back, a random
# cut sonnet, the uncut sonnet, the automatic mode on and off), saves a screenshot of each step,
# and closes the window as a window manager would. scripts/run.sh calls it when neither DISPLAY
# nor WAYLAND_DISPLAY is set.
#
# Usage: tour.sh LOOMSONG SEND_WM_DELETE OUTPUT_DIR
#   LOOMSONG        the program
#   SEND_WM_DELETE  the helper that asks a window to close as a window manager would
#   OUTPUT_DIR      receives the screenshots NN-STEP.png and the logs
set -euo pipefail

source "$(dirname "${BASH_SOURCE[0]}")/../harness/reading.sh"
expect_arguments $# 3 "LOOMSONG SEND_WM_DELETE OUTPUT_DIR"
readonly program=$1 send_wm_delete=$2 out=$3

main() {
    [[ -x $program ]] || fail "no program at $program"
    echo "tour: no display here, so LOOMSONG runs in a virtual one (Xvfb)"
    echo "tour: its screenshots go to $out"
    output_folder "$out"
    xserver_start "$out" 120 || fail "no X server"
    local pid window status=0
    program_start pid "$out/loomsong.log" "$program"
    window=$(window_await "$pid" 10) || fail "no window"
    reading_round "$window" "$out" 5 || fail "the reader's round"
    window_close "$send_wm_delete" "$window" "$pid" 5 || status=$?
    ((status == 0)) || fail "exit status after closing the window: expected 0; seen $status"
    echo "tour: the window closed and LOOMSONG ended cleanly; what it showed, step by step:"
    local screenshot
    for screenshot in "$out"/[0-9][0-9]-*.png; do
        echo "    $screenshot"
    done
}

main
