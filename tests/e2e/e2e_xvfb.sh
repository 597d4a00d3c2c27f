#!/usr/bin/env bash
# End to end: starts the real LOOMSONG in an X server of its own (Xvfb), works it with the mouse
# as a reader would (xdotool), and checks what the screen shows in grabs of the window
# (ImageMagick). Needs no display and no window manager; runs as root in CI.
#
# Usage: e2e_xvfb.sh LOOMSONG SEND_WM_DELETE OUTPUT_DIR
#   LOOMSONG        the program under test
#   SEND_WM_DELETE  the helper that asks a window to close as a window manager would
#   OUTPUT_DIR      receives one screenshot per step and the logs; kept for a look after a failure
set -euo pipefail

if (($# != 3)); then
    echo "usage: $0 LOOMSONG SEND_WM_DELETE OUTPUT_DIR" >&2
    exit 2
fi
readonly program=$1 send_wm_delete=$2 out=$3

# xvfb_start, stop_process, now_us
source "$(dirname "${BASH_SOURCE[0]}")/../../tools/xvfb.sh"
# start_program, await_window, await, click, close_window and the window's geometry
source "$(dirname "${BASH_SOURCE[0]}")/../../tools/window.sh"

stop_session_on_exit

fail() {
    echo "e2e_xvfb: FAILED: $*" >&2
    echo "e2e_xvfb: screenshots and logs are in $out" >&2
    exit 1
}

start_xvfb() {
    xvfb_start "$out" 300 || fail "no X server"
    echo "e2e_xvfb: Xvfb on $DISPLAY"
}

# --- The checks ------------------------------------------------------------------------------

check_window() {
    local windows count
    windows=$(program_windows)
    count=$(grep -c . <<<"$windows" || true)
    ((count == 1)) || fail "expected exactly one top-level window; the program shows $count"

    local title
    title=$(xdotool getwindowname "$window")
    [[ $title == "$expected_title" ]] ||
        fail "window title: expected [$expected_title] (${#expected_title} characters);" \
            "seen [$title] (${#title} characters)"

    local width height
    width=$(xwininfo -id "$window" | awk '/^ *Width:/ { print $2 }')
    height=$(xwininfo -id "$window" | awk '/^ *Height:/ { print $2 }')
    [[ ${width}x$height == "$expected_size" ]] ||
        fail "client area: expected $expected_size; seen ${width}x$height"
    echo "e2e_xvfb: one window $window, title and client area $expected_size as expected"
}

# The reader's round: page on, back and on again, a cut sonnet, back to the uncut book at page 1,
# the automatic mode on and off. The page-1 image recorded at opening is the yardstick for the returns.
check_reading() {
    # Keyboard focus goes where a window manager would put it: on the one window.
    local -a rest
    read -ra rest <<<"${point[rest]}"
    xdotool mousemove --window "$window" "${rest[@]}" windowfocus "$window"
    await opened "page 1 in the panes, both page buttons shown, the timer label hidden" \
        "ink panes" "ink back" "ink next" "background timer" "background corner"
    local page1 back1 next1
    page1=$(signature "$shot" panes)
    back1=$(signature "$shot" back)
    next1=$(signature "$shot" next)
    [[ $(identify -format '%wx%h' "$shot") == "$expected_size" ]] ||
        fail "the grab of the window is not $expected_size"

    click next
    await next-page "the panes to show another page, the page buttons still there" \
        "differs panes $page1" "ink back" "ink next"
    local page2
    page2=$(signature "$shot" panes)

    click back
    await previous-page "the page-1 image of the panes again" "same panes $page1"

    # Leave page 1 again before the cut sonnet, so that "Uncut Sonnet" below has to turn back.
    click next
    await next-page-again "the page-2 image of the panes again" "same panes $page2"

    click random
    await random-cut "the panes to change and both page buttons to disappear" \
        "differs panes $page1" "background back" "background next"

    click uncut
    await uncut "the page-1 image of the panes and both page buttons again" \
        "same panes $page1" "same back $back1" "same next $next1"

    click verse
    await timer-on "the timer label to appear, the page buttons to stay" \
        "ink timer" "same back $back1" "same next $next1"

    click verse
    await timer-off "the timer label to disappear" "background timer"
    echo "e2e_xvfb: paging, cut sonnet, uncut sonnet and the timer label behave"
}

# drag FROM_X FROM_Y TO_X TO_Y: presses the left button, moves and releases at once, with no
# pause between the three, then moves the pointer back to rest.
drag() {
    local -a rest
    read -ra rest <<<"${point[rest]}"
    xdotool mousemove --window "$window" "$1" "$2" mousedown 1 \
        mousemove --window "$window" "$3" "$4" mouseup 1 mousemove --window "$window" "${rest[@]}"
}

# Selected verse cannot be dragged away: a press on the selection and a release inside the pane
# are a click like any other, however fast the pointer moves in between, and the window goes on
# answering afterwards.
check_selected_verse() {
    drag 100 60 700 300
    await select-verse "a drag over the verse, which selects lines, to switch the timer on" \
        "ink timer"
    drag 300 150 380 150
    await press-on-selection "a press on the selected lines, moved at once, to switch it off" \
        "background timer"
    click verse
    await answers-after "a click on the verse to switch the timer on again" "ink timer"
    click verse
    await timer-off-again "the timer label to disappear" "background timer"
    echo "e2e_xvfb: a press on selected verse is a click, never a drag"
}

# Closing the window as a window manager would must end the program, with status 0.
check_close() {
    close_window
    echo "e2e_xvfb: closing the window ended the program with status 0"
}

main() {
    [[ -x $program ]] || fail "no program at $program"
    mkdir -p "$out"
    # Only what an earlier run left here; the folder itself belongs to the build.
    rm -rf "$out"/[0-9][0-9]-*.png "$out"/runtime.*
    start_xvfb
    start_program
    await_window
    check_window
    check_reading
    check_selected_verse
    check_close
    echo "e2e_xvfb: passed"
}

main
