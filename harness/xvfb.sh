# Shell functions for the scripts that run the program in an X server of their own (Xvfb): the
# end-to-end and memory tests and the start-up and idle benchmarks. Source this file; it sets no
# shell options of its own.

xvfb_pid=

now_us() {
    echo "${EPOCHREALTIME/./}"
}

# Asks a process to end, gives it two seconds, then kills it; reaps it when it is our child.
stop_process() { # PID
    local pid=$1
    kill "$pid" 2>/dev/null || return 0
    for _ in {1..20}; do
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.1
    done
    kill -KILL "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
}

# Starts Xvfb on the first free display and exports DISPLAY; Xvfb writes the number it took to
# the file of -displayfd. The server ends by itself after LIFETIME seconds, so that it goes away
# even when the calling script is killed outright and cannot clean up. Its log is LOG_DIR/xvfb.log.
# Fails with a message on stderr when no display comes up within 10 s.
xvfb_start() { # LOG_DIR LIFETIME
    local log_dir=$1 lifetime=$2
    local display_file=$log_dir/xvfb.display
    : >"$display_file"
    timeout --kill-after=5 "$lifetime" \
        Xvfb -displayfd 3 -screen 0 1280x1024x24 -dpi 96 -nolisten tcp \
        3>"$display_file" 2>"$log_dir/xvfb.log" &
    xvfb_pid=$!
    local deadline=$(($(now_us) + 10000000))
    until [[ -s $display_file ]]; do
        if ! kill -0 "$xvfb_pid" 2>/dev/null; then
            echo "Xvfb did not start (see $log_dir/xvfb.log)" >&2
            return 1
        fi
        if (($(now_us) >= deadline)); then
            echo "Xvfb gave no display number within 10 s" >&2
            return 1
        fi
        sleep 0.05
    done
    DISPLAY=":$(<"$display_file")"
    export DISPLAY
}

# Points the Qt programs started after it at the X server, whatever the calling environment asks
# for, with a runtime folder of their own under DIR.
qt_on_xvfb() { # DIR
    export QT_QPA_PLATFORM=xcb
    XDG_RUNTIME_DIR=$(mktemp -d "$1/runtime.XXXXXX")
    export XDG_RUNTIME_DIR
}
