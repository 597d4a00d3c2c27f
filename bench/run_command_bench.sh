#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# shellcheck source-path=SCRIPTDIR/..
# How long the README's run command takes from a fresh clone to the window, on a machine where the
# packages are present: clones the repository's checked-out commit into a folder of its own, runs
# scripts/run.sh there with an X server of the benchmark's own as its display, and times it from
# the start to the program's first mapped window; then ends the program. RUNS times, each from a
# new clone, printing each time and the median.
#
# Usage: bench/run_command_bench.sh [RUNS]   (RUNS defaults to 3)
set -euo pipefail

if (($# > 1)); then
    echo "usage: $0 [RUNS]" >&2
    exit 2
fi
readonly runs=${1:-3}
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
source "$root/harness/window.sh"

work=$(mktemp -d)
remove_at_exit "$work"

# One run from a new clone; prints its seconds to the window.
one_run() { # NUMBER
    local clone=$work/clone-$1 pid window start
    git clone --quiet "$root" "$clone"
    start=$(now_us)
    program_start pid "$work/run-$1.log" bash "$clone/scripts/run.sh"
    # run.sh ends by exec-ing the program, which keeps the process id.
    window=$(window_await "$pid" 300) || {
        cat "$work/run-$1.log" >&2
        return 1
    }
    local elapsed=$(($(now_us) - start))
    # The run command builds no helper to close the window: the program is ended as any process.
    stop_process "$pid"
    awk -v us="$elapsed" 'BEGIN { printf "%.1f\n", us / 1e6 }'
}

main() {
    xserver_start "$work" 3600 || exit 1
    local -a seconds=()
    local run
    for ((run = 1; run <= runs; run++)); do
        seconds+=("$(one_run "$run")")
        echo "run $run: ${seconds[-1]} s from a fresh clone to the window"
    done
    printf '%s\n' "${seconds[@]}" | sort -n |
        awk '{ v[NR] = $1 } END { printf "median of %d: %.1f s\n", NR, v[int((NR + 1) / 2)] }'
}

main
