#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds LOOMSONG and starts it. Where there is no display (a server, a container, CI), it shows
# the program at work in a virtual one instead, and leaves a screenshot of each step. It installs
# and builds only what that takes: no tests and no benchmarks (scripts/test.sh builds those).
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build="${LOOMSONG_BUILD_DIR:-$root/build}"

# Configures quietly (warnings and errors only) and builds TARGET... alone.
build_only() { # CMAKE_OPTION... -- TARGET...
    local -a options=()
    while [[ $1 != -- ]]; do
        options+=("$1")
        shift
    done
    shift
    cmake --log-level=WARNING -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DBUILD_TESTING=OFF "${options[@]}"
    cmake --build "$build" --parallel "$(nproc)" --target "$@"
}

if [[ -z ${DISPLAY:-} && -z ${WAYLAND_DISPLAY:-} ]]; then
    bash "$root/scripts/install-deps.sh" tour
    build_only -DLOOMSONG_HARNESS=ON -- loomsong send_wm_delete
    exec bash "$root/scripts/tour.sh" "$build/app/loomsong" "$build/harness/send_wm_delete" \
        "$build/screenshots"
fi
bash "$root/scripts/install-deps.sh" run
build_only -- loomsong
exec "$build/app/loomsong" "$@"
