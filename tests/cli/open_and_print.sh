#!/bin/sh
# --open and --print hand the finished file to xdg-open and lp. A helper that
# is missing, fails or is killed is named in a warning, and the export still
# succeeded (exit 0); one that keeps running is waited for a short while only.
. "$TABULON_SOURCE_DIR/tests/cli/lib/common.sh"
"$TABULON" sample sample.db
mkdir bin empty

# helper NAME BODY: a stand-in for NAME in bin, BODY a shell script.
helper() {
    printf '#!/bin/sh\n%s\n' "$2" >"bin/$1"
    chmod +x "bin/$1"
}

# export_with PATH STATUS: exports country to c.csv with --open and --print,
# the helpers looked up in PATH.
export_with() {
    status=0
    timeout 30 env PATH="$1" "$TABULON" export --db sample.db --table country --format csv -o c.csv --open \
        --print >out.txt 2>err.txt || status=$?
    [ "$status" -eq "$2" ] || fail "exit status $status, expected $2: $(cat err.txt)"
}

# Helpers that work see the whole file, and the user hears nothing.
helper xdg-open 'cat "$1" >opened.txt'
helper lp 'cat "$1" >printed.txt'
echo old >c.csv
export_with "$PWD/bin:$PATH" 0
[ ! -s err.txt ] || fail "working helpers: stderr: $(cat err.txt)"
cmp -s c.csv opened.txt || fail "xdg-open did not see the new file"
cmp -s c.csv printed.txt || fail "lp did not see the new file"

# Helpers that fail or are killed.
helper xdg-open 'exit 4'
helper lp 'kill -9 $$'
export_with "$PWD/bin:$PATH" 0
expect_in err.txt 'tabulon: warning: could not print "c.csv": lp was ended by signal 9 (Killed)'
expect_in err.txt 'tabulon: warning: could not open "c.csv": xdg-open exited with status 4'

# Helpers that are not installed.
export_with "$PWD/empty" 0
expect_in err.txt 'tabulon: warning: could not print "c.csv": lp is not installed (package cups-client)'
expect_in err.txt 'tabulon: warning: could not open "c.csv": xdg-open is not installed (package xdg-utils)'

# A helper that keeps running (a viewer it started in its place) is left to run.
helper xdg-open 'echo $$ >viewer.pid; exec sleep 60'
helper lp 'exit 0'
export_with "$PWD/bin:$PATH" 0
[ ! -s err.txt ] || fail "a helper still running: stderr: $(cat err.txt)"
[ -s viewer.pid ] && kill "$(cat viewer.pid)" 2>/dev/null || fail "the viewer did not start or has ended"
finish
