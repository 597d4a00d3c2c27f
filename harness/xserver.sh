# SPDX-License-Identifier: GPL-3.0-or-later
# shellcheck shell=bash
# Shell functions for the scripts that run LOOMSONG in an X server of their own (Xvfb): the tests
# in X, the tour and the benchmarks. Sourcing this file registers the clean-up: whatever the
# script started through these functions is stopped when it ends, however it ends (a signal
# exits with 128 + its number). It sets no shell options of its own.

# What the clean-up stops, newest first, and removes; kept here and nowhere else.
harness_started=()
harness_made=()

# Exits with the usage line unless the script was given COUNT arguments.
expect_arguments() { # GIVEN COUNT USAGE
    (($1 == $2)) && return
    echo "usage: $0 $3" >&2
    exit 2
}

# Reports a failure under the script's name and ends the script; the clean-up follows.
fail() { # MESSAGE...
    echo "$(basename "$0" .sh): FAILED: $*" >&2
    exit 1
}

# Makes the folder for a run's grabs and logs, emptied of what an earlier run left there.
output_folder() { # DIR
    mkdir -p "$1"
    rm -rf "$1"/[0-9][0-9]-*.png "$1"/runtime.*
}

now_us() {
    echo "${EPOCHREALTIME/./}"
}

# Asks a process to end, gives it two seconds, then kills it; reaps it when it is our child.
stop_process() { # PID
    local pid=$1
    kill "$pid" 2>/dev/null || return 0
    for _ in {1..20}; do
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.1
    done
    kill -KILL "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
}

# The process is stopped when the script ends, before those started earlier: the program before
# its X server, so that it does not complain about the server vanishing.
stop_at_exit() { # PID
    harness_started=("$1" "${harness_started[@]}")
}

remove_at_exit() { # PATH
    harness_made+=("$1")
}

harness_clean_up() {
    local pid
    for pid in "${harness_started[@]}"; do
        stop_process "$pid"
    done
    ((${#harness_made[@]} == 0)) || rm -rf "${harness_made[@]}"
}

trap harness_clean_up EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

# One try at an X server on a display number drawn at random from a wide range, so that servers
# started at the same moment, by this script or any other, seldom meet. Xvfb takes the display's
# lock file or gives up; the try succeeds only once a client can talk to the display and the lock
# file names our own server, never another that holds the same number. Xvfb would reset itself
# each time its last client leaves, the check's own xdpyinfo included, and refuse connections while
# it does; -noreset keeps it answering.
xserver_try() { # LOG_DIR LIFETIME
    local log_dir=$1 lifetime=$2
    local display=$((100 + RANDOM % 800))
    [[ ! -e /tmp/.X$display-lock ]] || return 1
    # The server also ends by itself after LIFETIME seconds, so that it goes away even when the
    # calling script is killed outright and cannot clean up.
    timeout --kill-after=5 "$lifetime" \
        Xvfb ":$display" -noreset -screen 0 1280x1024x24 -dpi 96 -nolisten tcp \
        2>>"$log_dir/xvfb.log" &
    local pid=$!
    stop_at_exit "$pid"
    echo "$display" >"$log_dir/xvfb.display"
    local deadline=$(($(now_us) + 10000000)) server
    until server=$(xserver_lock_owner "$display") && [[ $(ps -o ppid= -p "$server") -eq $pid ]] &&
        xdpyinfo -display ":$display" >/dev/null 2>&1; do
        if ! kill -0 "$pid" 2>/dev/null || (($(now_us) >= deadline)); then
            stop_process "$pid"
            return 1
        fi
        sleep 0.05
    done
    DISPLAY=":$display"
}

# The process that holds a display's lock file, as the X server wrote it there.
xserver_lock_owner() { # DISPLAY_NUMBER
    local owner
    owner=$(tr -d ' \n' 2>/dev/null <"/tmp/.X$1-lock") && [[ -n $owner ]] && echo "$owner"
}

# Starts an X server of the script's own and points DISPLAY and the Qt programs started after it
# there, whatever the calling environment asks for, with a runtime folder of their own under
# LOG_DIR. Xvfb's log is LOG_DIR/xvfb.log. Fails with a message on stderr after three tries.
xserver_start() { # LOG_DIR LIFETIME
    local log_dir=$1 lifetime=$2 attempt
    : >"$log_dir/xvfb.log"
    for attempt in 1 2 3; do
        if xserver_try "$log_dir" "$lifetime"; then
            export DISPLAY QT_QPA_PLATFORM=xcb
            XDG_RUNTIME_DIR=$(mktemp -d "$log_dir/runtime.XXXXXX")
            export XDG_RUNTIME_DIR
            return 0
        fi
        echo "Xvfb try $attempt of 3 did not give a display (see $log_dir/xvfb.log)" >&2
    done
    return 1
}
