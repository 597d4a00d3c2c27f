# Shell functions for the scripts that work LOOMSONG's real window in an X server as a reader
# would: start the program, find its window, click its controls, wait for grabs of the window to
# show what a step should show, and close it as a window manager would. Source this file after
# harness/xvfb.sh; it sets no shell options of its own.
#
# The sourcing script sets program (the program file), send_wm_delete (the helper that sends the
# close message) and out (the folder for grabs and logs), and defines fail MESSAGE..., which
# reports and exits.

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

program_pid=
window=

# Stops the program, then its X server, however the script ends: the program first, so that it
# does not complain about its X server vanishing.
stop_session() {
    local pid
    for pid in $program_pid $xvfb_pid; do
        stop_process "$pid"
    done
}

stop_session_on_exit() {
    trap stop_session EXIT
    trap 'exit 130' INT TERM
}

start_program() {
    qt_on_xvfb "$out"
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

# Closes the window as a window manager would and waits up to SECONDS for the program to end;
# its exit status is left in exit_status.
exit_status=
close_and_await_exit() { # SECONDS
    local seconds=$1
    "$send_wm_delete" "$window" || fail "could not ask window $window to close"
    local deadline=$(($(now_us) + seconds * 1000000))
    while kill -0 "$program_pid" 2>/dev/null; do
        (($(now_us) < deadline)) || fail "the program still runs $seconds s after its window was closed"
        sleep 0.1
    done
    exit_status=0
    wait "$program_pid" || exit_status=$?
    program_pid=
}

# Closes the window, and fails unless the program then ends with status 0.
close_window() {
    close_and_await_exit $((patience_us / 1000000))
    ((exit_status == 0)) || fail "exit status after closing the window: expected 0; seen $exit_status"
}
