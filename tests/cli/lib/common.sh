# Shared helpers of the command-line tests (sourced, not run on its own).
# Environment: TABULON (the program), TABULON_SOURCE_DIR, TABULON_SCRATCH.
set -eu
: "${TABULON:?}" "${TABULON_SOURCE_DIR:?}" "${TABULON_SCRATCH:?}"
rm -rf "$TABULON_SCRATCH"
mkdir -p "$TABULON_SCRATCH"
cd "$TABULON_SCRATCH"
# The cached copy of the sample database goes into the scratch directory.
export XDG_CACHE_HOME="$TABULON_SCRATCH/cache"
GOLDEN="$TABULON_SOURCE_DIR/tests/golden"
failures=0

fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

# run EXPECTED_STATUS ARGS...: runs tabulon, keeps stdout in out.txt and stderr in err.txt.
run() {
    expected=$1
    shift
    status=0
    "$TABULON" "$@" >out.txt 2>err.txt || status=$?
    if [ "$status" -ne "$expected" ]; then
        fail "tabulon $* exited with $status, expected $expected; stderr: $(cat err.txt)"
        return 1
    fi
}

# expect_in FILE TEXT: the file contains the text.
expect_in() {
    grep -qF -- "$2" "$1" || fail "$1 lacks '$2': $(cat "$1")"
}

# temporary_of FILE: the temporary file under which a running export writes
# FILE until the run ends (beside it: a dot, FILE's name and a suffix), if any.
temporary_of() {
    for file in "$(dirname "$1")/.$(basename "$1")".*; do
        [ -e "$file" ] && echo "$file" && return 0
    done
    return 0
}

finish() {
    if [ "$failures" -ne 0 ]; then
        echo "$failures failure(s)" >&2
        exit 1
    fi
}
