#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# shellcheck source-path=SCRIPTDIR/..
# Start-up time and peak memory of LOOMSONG against the toolkit's floor (startup_floor), both
# watched from outside by startup_watch in an X server of their own, alternating, RUNS times each.
#
# Usage: bench/startup_bench.sh BUILD_DIR [RUNS]   (RUNS defaults to 15)
set -euo pipefail

if (($# < 1 || $# > 2)); then
    echo "usage: $0 BUILD_DIR [RUNS]" >&2
    exit 2
fi
readonly build=$1 runs=${2:-15}
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
source "$root/harness/xserver.sh"

work=$(mktemp -d)
remove_at_exit "$work"

main() {
    xserver_start "$work" 1800 || exit 1
    "$build/bench/startup_watch" "$runs" "$build/app/loomsong" "$build/bench/startup_floor"
}

main
