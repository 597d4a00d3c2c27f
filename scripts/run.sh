#!/usr/bin/env bash
# Builds LOOMSONG and starts it. Where there is no display (a server, a container, CI), it shows
# the program at work in a virtual one instead, and leaves a screenshot of each step. It installs
# and builds only what that takes: no tests and no benchmarks (scripts/test.sh builds those).
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build="${LOOMSONG_BUILD_DIR:-$root/build}"

if [[ -z ${DISPLAY:-} && -z ${WAYLAND_DISPLAY:-} ]]; then
    bash "$root/scripts/install-deps.sh" tour
    cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=OFF \
        -DLOOMSONG_HARNESS=ON
    cmake --build "$build" --parallel "$(nproc)" --target loomsong send_wm_delete
    exec bash "$root/scripts/tour.sh" "$build/app/loomsong" "$build/harness/send_wm_delete" \
        "$build/screenshots"
fi
bash "$root/scripts/install-deps.sh" run
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=OFF
cmake --build "$build" --parallel "$(nproc)" --target loomsong
exec "$build/app/loomsong" "$@"
