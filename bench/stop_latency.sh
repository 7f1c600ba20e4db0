#!/bin/sh
# Time from SIGINT to the exit of tabulon on the 1,000,000-row table, for every
# format, with the signal sent early (in a measuring or counting pass, where a
# format has one) and late (while writing records).
# Usage: bench/stop_latency.sh [BUILD_DIR] [WORK_DIR]
set -eu
cd "$(dirname "$0")/.."
BUILD=${1:-build}
WORK=${2:-$(mktemp -d)}
TABULON="$(pwd)/$BUILD/cli/tabulon"
[ -x "$TABULON" ] || { echo "build $TABULON first" >&2; exit 1; }
mkdir -p "$WORK"
db="$WORK/bench_1000000.db"
[ -s "$db" ] || bench/make_bench_db.sh 1000000 "$db"

# The clipboard export needs an X display.
if [ -z "${DISPLAY:-}" ] && command -v Xvfb >/dev/null; then
    Xvfb :97 -nolisten tcp >/dev/null 2>&1 &
    xvfb=$!
    trap 'kill $xvfb 2>/dev/null' EXIT
    export DISPLAY=:97
    sleep 0.5
fi

now() { date +%s.%N; }

printf '%-10s %8s %10s %8s\n' format after_s latency_s status
for format in xls doc rtf html txt xml dbf csv dif slk tex sql clipboard xlsx json jsonl; do
    for after in 0.3 2.0; do
        case $format in
            clipboard) set -- ;;
            *) set -- -o "$WORK/out.$format" ;;
        esac
        "$TABULON" export --db "$db" --table bench --format "$format" "$@" --quiet 2>"$WORK/err.txt" &
        pid=$!
        sleep "$after"
        sent=$(now)
        kill -s INT "$pid" 2>/dev/null || true
        status=0
        wait "$pid" || status=$?
        done_at=$(now)
        awk -v f="$format" -v a="$after" -v s="$sent" -v d="$done_at" -v st="$status" \
            'BEGIN { printf "%-10s %8.1f %10.3f %8d\n", f, a, d - s, st }'
    done
done
