#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# shellcheck source-path=SCRIPTDIR
# The real program under valgrind's memcheck, in an X server of its own: started, taken through
# the reader's round (each step waits until the window shows its outcome), closed as a window
# manager would close it. Passes when the round holds, the program ends with status 0 and
# memcheck found no error and no definitely or indirectly lost block; memcheck.supp holds the
# toolkit's and the system libraries' own findings, each explained.
#
# Usage: memcheck_xvfb.sh LOOMSONG SEND_WM_DELETE SUPPRESSIONS OUTPUT_DIR
set -euo pipefail

source "$(dirname "${BASH_SOURCE[0]}")/../../harness/reading.sh"
expect_arguments $# 4 "LOOMSONG SEND_WM_DELETE SUPPRESSIONS OUTPUT_DIR"
readonly program=$1 send_wm_delete=$2 suppressions=$3 out=$4

# memcheck's exit status when it has something to report; the program's own are 0 and 1.
readonly memcheck_failed=99
# Start-up, each step and the leak search at exit are many times slower under memcheck.
readonly patience_s=120

main() {
    [[ -x $program ]] || fail "no program at $program"
    echo "memcheck_xvfb: memcheck's report goes to $out/memcheck.log"
    output_folder "$out"
    rm -f "$out/memcheck.log"
    xserver_start "$out" 600 || fail "no X server"
    local pid window status=0
    program_start pid "$out/loomsong.log" \
        valgrind --tool=memcheck --leak-check=full --show-leak-kinds=definite,indirect \
        --errors-for-leak-kinds=definite,indirect --error-exitcode=$memcheck_failed \
        --child-silent-after-fork=yes --num-callers=40 --gen-suppressions=all \
        --suppressions="$suppressions" --log-file="$out/memcheck.log" "$program"
    window=$(window_await "$pid" "$patience_s") || fail "no window"
    reading_round "$window" "$out" "$patience_s" || fail "the reader's round"
    window_close "$send_wm_delete" "$window" "$pid" "$patience_s" || status=$?
    grep -E 'definitely lost|indirectly lost|ERROR SUMMARY' "$out/memcheck.log" || true
    ((status != memcheck_failed)) || fail "memcheck reports errors or leaks"
    ((status == 0)) || fail "exit status after closing the window: expected 0; seen $status"
    echo "memcheck_xvfb: passed"
}

main
