#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The project's style, as the test command holds it: every shell script clean under shellcheck,
# every C++ file as clang-format 14 lays it out by .clang-format. Prints each departure and exits
# 1 if there is any; `clang-format-14 -i FILE` mends the layout of a C++ file.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"

# The files git tracks, and new ones it does not ignore.
files() { # PATTERN...
    git ls-files --cached --others --exclude-standard -- "$@"
}

status=0
mapfile -t scripts < <(files '*.sh' .ci/run)
shellcheck --external-sources "${scripts[@]}" || status=1
mapfile -t sources < <(files '*.cpp' '*.hpp')
clang-format-14 --dry-run --Werror "${sources[@]}" || status=1
((status == 0)) && echo "check-style: ${#scripts[@]} scripts and ${#sources[@]} C++ files in style"
exit "$status"
