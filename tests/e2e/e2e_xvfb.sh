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

printf -v expected_title 'LOOMSONG by Tindrum%52sRevised 2/20/2011a by Marranet' ''
readonly expected_title
readonly expected_size=824x662
# The form's parchment colour, as ImageMagick's %[hex:] prints it.
readonly background=F3EDBE
# How long the program gets to show a change before the step counts as failed.
readonly patience_us=5000000

# Parts of the client area, as ImageMagick crop geometry WIDTHxHEIGHT+LEFT+TOP.
declare -rA region=(
    [panes]=753x551+40+39 # the page-number pane and the verse pane, side by side
    [back]=100x25+112+596 # "Previous Page"
    [next]=100x25+324+596 # "Next Page"
    [timer]=24x13+736+616 # the "timer" label
    [corner]=10x10+0+0    # bare form, top left
)

# Where a reader clicks: the middle of each control, in client coordinates.
declare -rA point=(
    [back]="162 608"
    [uncut]="268 620"
    [next]="374 608"
    [random]="603 620"
    [verse]="400 300"
    [rest]="5 5" # bare form: the pointer waits here so that no button is drawn hovered
)

xvfb_pid=
program_pid=
window=

# Stops whatever is still running, also after a failure, the program first so that it does not
# complain about its X server vanishing.
cleanup() {
    local pid
    for pid in $program_pid $xvfb_pid; do
        kill "$pid" 2>/dev/null || continue
        for _ in {1..20}; do
            kill -0 "$pid" 2>/dev/null || break
            sleep 0.1
        done
        kill -KILL "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    done
}
trap cleanup EXIT
trap 'exit 130' INT TERM

fail() {
    echo "e2e_xvfb: FAILED: $*" >&2
    echo "e2e_xvfb: screenshots and logs are in $out" >&2
    exit 1
}

now_us() {
    echo "${EPOCHREALTIME/./}"
}

# Starts Xvfb on the first free display; it writes the number it took to the file of -displayfd.
# The outer timeout only matters if this script is killed outright and cannot clean up: the
# server, and with it the program, then still goes away.
start_xvfb() {
    local display_file=$out/xvfb.display
    : >"$display_file"
    timeout --kill-after=5 300 \
        Xvfb -displayfd 3 -screen 0 1280x1024x24 -dpi 96 -nolisten tcp \
        3>"$display_file" 2>"$out/xvfb.log" &
    xvfb_pid=$!
    local deadline=$(($(now_us) + 10000000))
    until [[ -s $display_file ]]; do
        kill -0 "$xvfb_pid" 2>/dev/null || fail "Xvfb did not start (see xvfb.log)"
        (($(now_us) < deadline)) || fail "Xvfb gave no display number within 10 s"
        sleep 0.05
    done
    DISPLAY=":$(<"$display_file")"
    export DISPLAY
    echo "e2e_xvfb: Xvfb on $DISPLAY"
}

start_program() {
    # Qt must use the X server, whatever the calling environment asks for.
    export QT_QPA_PLATFORM=xcb
    XDG_RUNTIME_DIR=$(mktemp -d "$out/runtime.XXXXXX")
    export XDG_RUNTIME_DIR
    "$program" >"$out/loomsong.log" 2>&1 &
    program_pid=$!
}

# The program's mapped top-level windows (children of the root window), one id a line.
program_windows() {
    xdotool search --maxdepth 1 --onlyvisible --pid "$program_pid" 2>/dev/null || true
}

await_window() {
    local deadline=$(($(now_us) + 10000000))
    local windows
    while windows=$(program_windows) && [[ -z $windows ]]; do
        kill -0 "$program_pid" 2>/dev/null || fail "the program ended before showing a window"
        (($(now_us) < deadline)) || fail "no window of the program was shown within 10 s"
        sleep 0.1
    done
    window=$(head -n 1 <<<"$windows")
}

# --- Looking at the screen -------------------------------------------------------------------

# What a check saw when it failed, for the failure report.
seen=

# ImageMagick's name for a region of a grab: FILE[GEOMETRY] reads just that part.
part() { # FILE REGION
    echo "${1}[${region[$2]}]"
}

signature() { # FILE REGION: a hash of the region's pixels
    identify -format '%#' "$(part "$1" "$2")"
}

colour_summary() { # FILE REGION: the number of distinct colours and the first pixel's colour
    identify -format '%k %[hex:p{0,0}]' "$(part "$1" "$2")"
}

# Each check looks at the grab in $shot and fails, saying what it saw, when it does not hold.
check_same() { # REGION SIGNATURE: pixel for pixel as recorded earlier
    local now
    now=$(signature "$shot" "$1")
    [[ $now == "$2" ]] && return
    seen="$1 differs from its earlier image"
    return 1
}

check_differs() { # REGION SIGNATURE: no longer as recorded earlier
    [[ $(signature "$shot" "$1") != "$2" ]] && return
    seen="$1 is unchanged"
    return 1
}

check_background() { # REGION: nothing but the form's colour
    local colours
    colours=$(colour_summary "$shot" "$1")
    [[ $colours == "1 $background" ]] && return
    seen="$1 shows other colours than the form's #$background ($colours: count, first pixel)"
    return 1
}

check_ink() { # REGION: something drawn on the form's colour
    local colours
    colours=$(colour_summary "$shot" "$1")
    [[ $colours != "1 $background" ]] && return
    seen="$1 is bare background"
    return 1
}

step=0
shot=

# await NAME EXPECTATION CHECK...: grabs the window again and again until every CHECK ("same
# panes SIG", "background next", ...) holds on two grabs in a row that are identical, so that a
# half-finished repaint is never taken for the result. Gives up after $patience_us, printing
# EXPECTATION and what was seen. The last grab stays as OUTPUT_DIR/NN-NAME.png.
await() {
    local name=$1 expectation=$2
    shift 2
    step=$((step + 1))
    shot=$(printf '%s/%02d-%s.png' "$out" "$step" "$name")
    local deadline=$(($(now_us) + patience_us))
    local previous='' current check words
    while :; do
        import -silent -window "$window" "$shot" || fail "$name: could not grab window $window"
        current=$(identify -format '%#' "$shot")
        local holds=1
        for check in "$@"; do
            read -ra words <<<"$check"
            if ! "check_${words[0]}" "${words[@]:1}"; then
                holds=0
                break
            fi
        done
        if ((holds)); then
            [[ $current == "$previous" ]] && return
            seen="the window was still changing"
        fi
        previous=$current
        if (($(now_us) >= deadline)); then
            fail "$name: expected $expectation; but $seen (see $(basename "$shot"))"
        fi
        sleep 0.1
    done
}

# Presses and releases the left button over a control, then moves the pointer back to rest.
click() {
    local -a at rest
    read -ra at <<<"${point[$1]}"
    read -ra rest <<<"${point[rest]}"
    xdotool mousemove --window "$window" "${at[@]}" click 1 \
        mousemove --window "$window" "${rest[@]}"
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

# Closing the window as a window manager would must end the program, with status 0.
check_close() {
    "$send_wm_delete" "$window" || fail "could not ask window $window to close"
    local deadline=$(($(now_us) + patience_us))
    while kill -0 "$program_pid" 2>/dev/null; do
        (($(now_us) < deadline)) || fail "the program still runs 5 s after its window was closed"
        sleep 0.1
    done
    local status=0
    wait "$program_pid" || status=$?
    program_pid=
    ((status == 0)) || fail "exit status after closing the window: expected 0; seen $status"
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
    check_close
    echo "e2e_xvfb: passed"
}

main
