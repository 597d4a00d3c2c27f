# SPDX-License-Identifier: GPL-3.0-or-later
# shellcheck shell=bash source-path=SCRIPTDIR
# Shell functions that work LOOMSONG's real window in an X server as a reader would: start the
# program, find its window, click its controls by name, wait until grabs of the window show what a
# step should show, and close it as a window manager would. Sources harness/xserver.sh. Every
# function takes what it works on as arguments; each that can fail says why on stderr and returns
# non-zero, and the calling script decides what a failure means.

source "$(dirname "${BASH_SOURCE[0]}")/xserver.sh"

# The form's parchment colour, as ImageMagick's %[hex:] prints it.
readonly background=F3EDBE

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

# Starts COMMAND... in the background with its output in LOG, stops it when the script ends, and
# stores its process id in the variable named VAR.
program_start() { # VAR LOG COMMAND...
    local var=$1 log=$2
    shift 2
    "$@" >"$log" 2>&1 &
    stop_at_exit "$!"
    printf -v "$var" '%s' "$!"
}

# The program's mapped top-level windows (children of the root window), one id a line.
program_windows() { # PID
    xdotool search --maxdepth 1 --onlyvisible --pid "$1" 2>/dev/null || true
}

# Prints the id of the program's first window once it is shown.
window_await() { # PID SECONDS
    local pid=$1 seconds=$2 windows
    local deadline=$(($(now_us) + seconds * 1000000))
    while windows=$(program_windows "$pid") && [[ -z $windows ]]; do
        if ! kill -0 "$pid" 2>/dev/null; then
            echo "the program ended before showing a window" >&2
            return 1
        fi
        if (($(now_us) >= deadline)); then
            echo "no window of the program was shown within $seconds s" >&2
            return 1
        fi
        sleep 0.1
    done
    head -n 1 <<<"$windows"
}

# Gives the window the keyboard focus, as a window manager would, with the pointer at rest.
window_focus() { # WINDOW
    local -a rest
    read -ra rest <<<"${point[rest]}"
    xdotool mousemove --window "$1" "${rest[@]}" windowfocus "$1"
}

# Presses and releases the left button over a control, then moves the pointer back to rest.
window_click() { # WINDOW CONTROL
    local -a at rest
    read -ra at <<<"${point[$2]}"
    read -ra rest <<<"${point[rest]}"
    xdotool mousemove --window "$1" "${at[@]}" click 1 mousemove --window "$1" "${rest[@]}"
}

# Presses the left button at one point of the window, moves to another and releases there with no
# pause between the three, as a quick hand would, then moves the pointer back to rest.
window_drag() { # WINDOW FROM_X FROM_Y TO_X TO_Y
    local -a rest
    read -ra rest <<<"${point[rest]}"
    xdotool mousemove --window "$1" "$2" "$3" mousedown 1 \
        mousemove --window "$1" "$4" "$5" mouseup 1 mousemove --window "$1" "${rest[@]}"
}

# ImageMagick's name for a region of a grab: FILE[GEOMETRY] reads just that part.
part() { # FILE REGION
    echo "${1}[${region[$2]}]"
}

signature() { # FILE REGION: a hash of the region's pixels
    identify -format '%#' "$(part "$1" "$2")"
}

# Each check looks at a grab and, when it does not hold, prints what it saw.
check_same() { # FILE REGION SIGNATURE: pixel for pixel as recorded earlier
    [[ $(signature "$1" "$2") == "$3" ]] || echo "$2 differs from its earlier image"
}

check_differs() { # FILE REGION SIGNATURE: no longer as recorded earlier
    [[ $(signature "$1" "$2") != "$3" ]] || echo "$2 is unchanged"
}

check_background() { # FILE REGION: nothing but the form's colour
    local colours
    colours=$(identify -format '%k %[hex:p{0,0}]' "$(part "$1" "$2")")
    [[ $colours == "1 $background" ]] ||
        echo "$2 shows other colours than the form's #$background ($colours: count, first pixel)"
}

check_ink() { # FILE REGION: something drawn on the form's colour
    local colours
    colours=$(identify -format '%k %[hex:p{0,0}]' "$(part "$1" "$2")")
    [[ $colours != "1 $background" ]] || echo "$2 is bare background"
}

# Grabs the window into SHOT again and again until every CHECK ("same panes SIG", "background
# next", ...) holds on two grabs in a row that are identical, so that a half-finished repaint is
# never taken for the result. Gives up after PATIENCE seconds, saying what was expected and seen.
window_await_view() { # WINDOW SHOT PATIENCE EXPECTATION CHECK...
    local window=$1 shot=$2 patience=$3 expectation=$4
    shift 4
    local deadline=$(($(now_us) + patience * 1000000))
    local previous='' current check seen
    local -a words
    while :; do
        if ! import -silent -window "$window" "$shot"; then
            echo "$(basename "$shot"): could not grab window $window" >&2
            return 1
        fi
        current=$(identify -format '%#' "$shot")
        seen=
        for check in "$@"; do
            read -ra words <<<"$check"
            seen=$("check_${words[0]}" "$shot" "${words[@]:1}")
            [[ -z $seen ]] || break
        done
        if [[ -z $seen ]]; then
            [[ $current == "$previous" ]] && return 0
            seen="the window was still changing"
        fi
        previous=$current
        if (($(now_us) >= deadline)); then
            echo "$(basename "$shot"): expected $expectation; but $seen" >&2
            return 1
        fi
        sleep 0.1
    done
}

# Closes the window as a window manager would and waits up to SECONDS for the program to end.
# Returns the program's exit status, or says so and returns 124 when it does not end in time.
window_close() { # SEND_WM_DELETE WINDOW PID SECONDS
    local closer=$1 window=$2 pid=$3 seconds=$4
    if ! "$closer" "$window"; then
        echo "could not ask window $window to close" >&2
        return 1
    fi
    local deadline=$(($(now_us) + seconds * 1000000))
    while kill -0 "$pid" 2>/dev/null; do
        if (($(now_us) >= deadline)); then
            echo "the program still runs $seconds s after its window was closed" >&2
            return 124
        fi
        sleep 0.1
    done
    wait "$pid"
}
