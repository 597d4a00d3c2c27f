# SPDX-License-Identifier: GPL-3.0-or-later
# shellcheck shell=bash source-path=SCRIPTDIR
# The reader's round through LOOMSONG's window, step by step, each step waiting until the window
# shows its outcome: the end-to-end test proves it, the tour shows it, the memory check runs the
# program through it. Sources harness/window.sh, and with it harness/xserver.sh.

source "$(dirname "${BASH_SOURCE[0]}")/window.sh"

# Page on, back and on again, a cut sonnet, back to the uncut book at page 1, the automatic mode
# on and off. The page-1 image recorded at opening is the yardstick for the returns. Each step's
# last grab stays as FOLDER/NN-STEP.png; PATIENCE is the seconds a step may take. On failure says
# which step and what it saw, and returns 1.
reading_round() { # WINDOW FOLDER PATIENCE
    local window=$1 folder=$2 patience=$3 step=0
    # reading_step NAME EXPECTATION CHECK...: the next step's view, grabbed into shot.
    local shot
    reading_step() {
        step=$((step + 1))
        shot=$(printf '%s/%02d-%s.png' "$folder" "$step" "$1")
        window_await_view "$window" "$shot" "$patience" "${@:2}"
    }
    window_focus "$window"
    reading_step opened "page 1 in the panes, both page buttons shown, the timer label hidden" \
        "ink panes" "ink back" "ink next" "background timer" "background corner" || return 1
    local page1 back1 next1 page2
    page1=$(signature "$shot" panes)
    back1=$(signature "$shot" back)
    next1=$(signature "$shot" next)

    window_click "$window" next
    reading_step next-page "the panes to show another page, the page buttons still there" \
        "differs panes $page1" "ink back" "ink next" || return 1
    page2=$(signature "$shot" panes)

    window_click "$window" back
    reading_step previous-page "the page-1 image of the panes again" "same panes $page1" || return 1

    # Leave page 1 again before the cut sonnet, so that "Uncut Sonnet" below has to turn back.
    window_click "$window" next
    reading_step next-page-again "the page-2 image of the panes again" \
        "same panes $page2" || return 1

    window_click "$window" random
    reading_step random-cut "the panes to change and both page buttons to disappear" \
        "differs panes $page1" "background back" "background next" || return 1

    window_click "$window" uncut
    reading_step uncut "the page-1 image of the panes and both page buttons again" \
        "same panes $page1" "same back $back1" "same next $next1" || return 1

    window_click "$window" verse
    reading_step timer-on "the timer label to appear, the page buttons to stay" \
        "ink timer" "same back $back1" "same next $next1" || return 1

    window_click "$window" verse
    reading_step timer-off "the timer label to disappear" "background timer" || return 1
}
