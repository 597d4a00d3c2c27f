#!/usr/bin/env bash
# The real program under valgrind's memcheck, in an X server of its own: started, a few clicks
# (next page, a cut sonnet, the uncut sonnet, the automatic mode on and off), closed as a window
# manager would close it. Passes when the program ends with status 0 and memcheck found no error
# and no definitely or indirectly lost block; memcheck.supp holds the toolkit's and the system
# libraries' own findings, each explained.
#
# Usage: memcheck_xvfb.sh LOOMSONG SEND_WM_DELETE SUPPRESSIONS OUTPUT_DIR
set -euo pipefail

if (($# != 4)); then
    echo "usage: $0 LOOMSONG SEND_WM_DELETE SUPPRESSIONS OUTPUT_DIR" >&2
    exit 2
fi
readonly program=$1 send_wm_delete=$2 suppressions=$3 out=$4
# memcheck's exit status when it has something to report; the program's own are 0 and 1.
readonly memcheck_failed=99
# Start-up and the leak search at exit are many times slower under memcheck.
readonly patience_s=120

# xvfb_start, stop_process, now_us
source "$(dirname "${BASH_SOURCE[0]}")/../../harness/xvfb.sh"
# program_windows, click and the controls' points
source "$(dirname "${BASH_SOURCE[0]}")/../../harness/window.sh"

stop_session_on_exit

fail() {
    echo "memcheck_xvfb: FAILED: $*" >&2
    echo "memcheck_xvfb: memcheck's report is $out/memcheck.log" >&2
    exit 1
}

start_under_memcheck() {
    qt_on_xvfb "$out"
    valgrind --tool=memcheck --leak-check=full --show-leak-kinds=definite,indirect \
        --errors-for-leak-kinds=definite,indirect --error-exitcode=$memcheck_failed \
        --child-silent-after-fork=yes --num-callers=40 --gen-suppressions=all --suppressions="$suppressions" \
        --log-file="$out/memcheck.log" "$program" >"$out/loomsong.log" 2>&1 &
    program_pid=$!
}

await_window_slowly() {
    local deadline=$(($(now_us) + patience_s * 1000000))
    until window=$(program_windows) && [[ -n $window ]]; do
        kill -0 "$program_pid" 2>/dev/null || fail "the program ended before showing a window"
        (($(now_us) < deadline)) || fail "no window within $patience_s s"
        sleep 0.5
    done
    window=$(head -n 1 <<<"$window")
}

# The reader's few clicks, with time for each to be handled at memcheck's pace.
click_through() {
    local control
    for control in next random uncut verse verse; do
        click "$control"
        sleep 2
    done
}

close_and_judge() {
    close_and_await_exit "$patience_s"
    local status=$exit_status
    grep -E 'definitely lost|indirectly lost|ERROR SUMMARY' "$out/memcheck.log" || true
    ((status != memcheck_failed)) || fail "memcheck reports errors or leaks"
    ((status == 0)) || fail "exit status after closing the window: expected 0; seen $status"
    echo "memcheck_xvfb: passed"
}

main() {
    [[ -x $program ]] || fail "no program at $program"
    mkdir -p "$out"
    rm -rf "$out"/runtime.* "$out/memcheck.log"
    xvfb_start "$out" 600 || fail "no X server"
    start_under_memcheck
    await_window_slowly
    click_through
    close_and_judge
}

main
