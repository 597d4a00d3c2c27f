#!/usr/bin/env bash
# Builds LOOMSONG and starts it. Where there is no display (a server, a container, CI), it shows
# the program at work in a virtual one instead, and leaves a screenshot of each step.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build="${LOOMSONG_BUILD_DIR:-$root/build}"

bash "$root/scripts/install-deps.sh"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$build" --parallel "$(nproc)"
if [[ -z ${DISPLAY:-} && -z ${WAYLAND_DISPLAY:-} ]]; then
    exec bash "$root/scripts/tour.sh" "$build/app/loomsong" "$build/harness/send_wm_delete" \
        "$build/screenshots"
fi
exec "$build/app/loomsong" "$@"
