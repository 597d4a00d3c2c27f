#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds LOOMSONG with its tests and benchmarks, warnings counted as errors, and runs every test,
# after the style check of the scripts and the C++ sources; ctest's summary comes last.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build="${LOOMSONG_BUILD_DIR:-$root/build}"

bash "$root/scripts/install-deps.sh" test
bash "$root/scripts/check-style.sh"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=ON \
    -DLOOMSONG_BENCHMARKS=ON -DLOOMSONG_WERROR=ON
cmake --build "$build" --parallel "$(nproc)"
ctest --test-dir "$build" --output-on-failure --parallel "$(nproc)"
