#!/usr/bin/env bash
# How often an idle LOOMSONG wakes up on its own: the voluntary context switches of each of its
# threads over a quiet spell, in an X server of its own with the window focused and nothing
# touching it. First with the automatic mode off (10 s), then with it on (75 s, so that one tick
# of its 70-second timer is due). With "strace" as the second argument, the system calls of the
# main thread during each spell are logged too, to show what woke it.
#
# Usage: bench/idle_wakeups.sh BUILD_DIR [strace]
set -euo pipefail

if (($# < 1 || $# > 2)); then
    echo "usage: $0 BUILD_DIR [strace]" >&2
    exit 2
fi
readonly build=$1 trace=${2:-}
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
# xvfb_start, stop_process
source "$root/harness/xvfb.sh"

work=$(mktemp -d)
program_pid=
cleanup() {
    local pid
    for pid in $program_pid $xvfb_pid; do
        stop_process "$pid"
    done
    rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

# Voluntary switches of every thread, one "NAME COUNT" a line, in thread order.
switches() {
    local task
    for task in /proc/"$program_pid"/task/*; do
        echo "$(<"$task/comm") $(awk '/^voluntary_ctxt_switches/ { print $2 }' "$task/status")"
    done
}

# Counts the wake-ups of a quiet spell of SECONDS, per thread and in all.
spell() { # LABEL SECONDS
    local label=$1 seconds=$2 before after tracer=
    before=$(switches)
    if [[ $trace == strace ]]; then
        strace -tt -p "$program_pid" -o "$work/$label.strace" 2>/dev/null &
        tracer=$!
    fi
    sleep "$seconds"
    after=$(switches)
    [[ -z $tracer ]] || { kill -INT "$tracer"; wait "$tracer" || true; }
    echo "$label, $seconds s:"
    paste -d ' ' <(echo "$before") <(echo "$after") |
        awk '{ d = $4 - $2; total += d; printf "  thread %-16s %4d wake-ups\n", $1, d }
             END { printf "  all threads      %4d wake-ups\n", total }'
    if [[ -n $tracer ]]; then
        echo "  main thread's system calls:"
        sed 's/^/    /' "$work/$label.strace"
    fi
}

main() {
    xvfb_start "$work" 300
    qt_on_xvfb "$work"
    "$build/app/loomsong" >"$work/loomsong.log" 2>&1 &
    program_pid=$!
    local window=
    for _ in {1..100}; do
        window=$(xdotool search --maxdepth 1 --onlyvisible --pid "$program_pid" 2>/dev/null) && break
        sleep 0.1
    done
    [[ -n $window ]] || { echo "idle_wakeups: no window" >&2; exit 1; }
    # Focus where a window manager would put it, the pointer at rest on the bare form.
    xdotool mousemove --window "$window" 5 5 windowfocus "$window"
    sleep 2
    spell "automatic mode off" 10
    # A click on the verse switches the mode on; the pointer goes back to rest.
    xdotool mousemove --window "$window" 400 300 click 1 mousemove --window "$window" 5 5
    sleep 2
    spell "automatic mode on" 75
}

main
