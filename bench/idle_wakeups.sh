#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# shellcheck source-path=SCRIPTDIR/..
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
source "$root/harness/window.sh"

work=$(mktemp -d)
remove_at_exit "$work"

# Voluntary switches of every thread, one "NAME COUNT" a line, in thread order.
switches() { # PID
    local task
    for task in /proc/"$1"/task/*; do
        echo "$(<"$task/comm") $(awk '/^voluntary_ctxt_switches/ { print $2 }' "$task/status")"
    done
}

# Counts the wake-ups of a quiet spell of SECONDS, per thread and in all.
spell() { # PID LABEL SECONDS
    local pid=$1 label=$2 seconds=$3 before after tracer=
    before=$(switches "$pid")
    if [[ $trace == strace ]]; then
        strace -tt -p "$pid" -o "$work/$label.strace" 2>/dev/null &
        tracer=$!
    fi
    sleep "$seconds"
    after=$(switches "$pid")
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
    xserver_start "$work" 300 || exit 1
    local pid window
    program_start pid "$work/loomsong.log" "$build/app/loomsong"
    window=$(window_await "$pid" 10) || exit 1
    # Focus where a window manager would put it, the pointer at rest on the bare form, and the
    # first page drawn before the quiet spell begins.
    window_focus "$window"
    window_await_view "$window" "$work/opened.png" 5 "the first page" "ink panes" \
        "background timer" || exit 1
    spell "$pid" "automatic mode off" 10
    # A click on the verse switches the mode on; the spell begins once the label shows it.
    window_click "$window" verse
    window_await_view "$window" "$work/timer-on.png" 5 "the timer label" "ink timer" || exit 1
    spell "$pid" "automatic mode on" 75
}

main
