#!/usr/bin/env bash
# A first look at LOOMSONG where there is no display: starts the real program in an X server of
# its own (Xvfb), does what a new reader would do (looks at the first page, turns to the next,
# asks for a random cut sonnet, clicks the verse to start the automatic mode), saves a screenshot
# of each step, and closes the window as a window manager would. scripts/run.sh calls it when
# neither DISPLAY nor WAYLAND_DISPLAY is set.
#
# Usage: tour.sh LOOMSONG SEND_WM_DELETE OUTPUT_DIR
#   LOOMSONG        the program
#   SEND_WM_DELETE  the helper that asks a window to close as a window manager would
#   OUTPUT_DIR      receives the screenshots NN-STEP.png and the logs
set -euo pipefail

if (($# != 3)); then
    echo "usage: $0 LOOMSONG SEND_WM_DELETE OUTPUT_DIR" >&2
    exit 2
fi
readonly program=$1 send_wm_delete=$2 out=$3

here=$(dirname "${BASH_SOURCE[0]}")
# xvfb_start, stop_process, now_us
source "$here/xvfb.sh"
# start_program, await_window, await, click, close_window and the window's geometry
source "$here/window.sh"

stop_session_on_exit

fail() {
    echo "tour: FAILED: $*" >&2
    echo "tour: screenshots and logs so far are in $out" >&2
    exit 1
}

# Each step waits until the window shows its outcome, so that every screenshot shows it done.
tour() {
    local -a rest
    read -ra rest <<<"${point[rest]}"
    xdotool mousemove --window "$window" "${rest[@]}" windowfocus "$window"
    await first-page "page 1 in the panes, with both page buttons" \
        "ink panes" "ink back" "ink next" "background timer"
    local first
    first=$(signature "$shot" panes)

    click next
    await next-page "another page in the panes" "differs panes $first" "ink next"
    local second
    second=$(signature "$shot" panes)

    click random
    await random-cut-sonnet "a cut sonnet, the page buttons gone" \
        "differs panes $second" "background back" "background next"

    click verse
    await automatic-mode "the timer label shown" "ink timer"
}

main() {
    [[ -x $program ]] || fail "no program at $program"
    mkdir -p "$out"
    rm -rf "$out"/[0-9][0-9]-*.png "$out"/runtime.*
    echo "tour: no display here, so LOOMSONG runs in a virtual one (Xvfb)"
    xvfb_start "$out" 120 || fail "no X server"
    start_program
    await_window
    tour
    close_window
    echo "tour: the window closed and LOOMSONG ended cleanly; what it showed, step by step:"
    local screenshot
    for screenshot in "$out"/[0-9][0-9]-*.png; do
        echo "    $screenshot"
    done
}

main
