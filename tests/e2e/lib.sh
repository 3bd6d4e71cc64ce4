# Shared set-up of the end-to-end scripts, sourced as their first step:
#
#   . "$(dirname "$0")/lib.sh" "$@"     # kelvo, src, work; the clean-up trap
#
# Gives: $kelvo (the binary), $src (this folder), $work (a fresh folder,
# removed at exit with every process started through `in_background`), and
# the helpers below. A script sets fail_log=FILE to have `fail` print that
# file (the run's output) under its message.
set -u
kelvo="$1"
src="$2"
work=$(mktemp -d)
fail_log=
background_pids=()
# Processes still running at exit are killed first, so none writes into $work while it goes.
trap 'for p in "${background_pids[@]}"; do kill -KILL "$p" 2>/dev/null; wait "$p" 2>/dev/null; done; rm -rf "$work"' EXIT

# The headless default frame time, given to window runs that must play as headless ones do.
readonly fixed_dt=0.0166666666666666667

fail() {
    echo "FAIL: $*"
    if [ -n "$fail_log" ] && [ -f "$fail_log" ]; then
        echo "--- trace"
        cat "$fail_log"
    fi
    exit 1
}

# Exits 77 (skipped) without a display.
need_display() {
    [ -n "${DISPLAY:-}" ] || { echo "SKIP: no display"; exit 77; }
}

# Exits 77 (skipped) without a display or when this kelvo has no window backend.
need_screenshot() {
    need_display
    "$kelvo" --help 2>&1 | grep -q -- "--screenshot" || { echo "SKIP: kelvo has no --screenshot"; exit 77; }
}

# in_background COMMAND...: starts it, its pid in $! and killed at exit if still running.
in_background() {
    "$@" &
    background_pids+=($!)
}

# stop_background PID SIGNAL: sends the signal, waits, returns the exit status
# and forgets the pid (so the exit trap never signals a reused one).
stop_background() {
    local pid=$1 signal=$2 rc kept=() p
    kill "-$signal" "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
    rc=$?
    for p in "${background_pids[@]}"; do [ "$p" = "$pid" ] || kept+=("$p"); done
    background_pids=("${kept[@]}")
    return $rc
}

# run_kelvo NAME ARGS...: one run with its own data folder ($work/data-NAME),
# its output in $work/out-NAME and its play trace lines in $work/trace-NAME.
run_kelvo() {
    local name=$1
    shift
    "$kelvo" "$@" --data-dir "$work/data-$name" >"$work/out-$name" 2>&1 ||
        fail "$name run exited $?: $(tail -5 "$work/out-$name")"
    grep '^\[Trace\] ' "$work/out-$name" >"$work/trace-$name"
}

# play_road NAME INPUT FRAMES ARGS...: a scripted road with the play trace, as run_kelvo.
play_road() {
    local name=$1 input=$2 frames=$3
    shift 3
    run_kelvo "$name" "$@" --frames "$frames" --trace --input "$input"
}

# pixels ARGS... <<'PY': a python3 check with pngpixels importable. Without
# python3 the test fails, never passes unchecked (scripts/install-deps installs it).
pixels() {
    command -v python3 >/dev/null || fail "python3 is needed to check the pixels; run scripts/install-deps"
    PYTHONPATH="$src" python3 - "$@"
}

# start_http_server DIR: Python's HTTP server on a free port of 127.0.0.1,
# serving DIR; sets $http_port once it listens. The server binds port 0
# itself, so no other process can take the port between choosing and binding.
start_http_server() {
    local portfile="$work/http-port"
    rm -f "$portfile"
    in_background python3 -c '
import functools, http.server, os, sys
handler = functools.partial(http.server.SimpleHTTPRequestHandler, directory=sys.argv[1])
server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)  # listening from here on
with open(sys.argv[2] + ".part", "w") as f:
    f.write(str(server.server_address[1]))
os.rename(sys.argv[2] + ".part", sys.argv[2])
server.serve_forever()
' "$1" "$portfile" >/dev/null 2>&1
    local pid=$! i
    for i in $(seq 600); do
        [ -s "$portfile" ] && break
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.1
    done
    [ -s "$portfile" ] || fail "the local HTTP server did not start"
    http_port=$(cat "$portfile")
}
