#!/bin/sh
# Usage errors exit with 2 and say what is wrong; failed exports exit with 1.
. "$TABULON_SOURCE_DIR/tests/cli/lib/common.sh"

# case STATUS 'TEXT IN STDERR' ARGS...
case_() {
    status=$1
    text=$2
    shift 2
    if run "$status" "$@"; then
        expect_in err.txt "$text"
    fi
}

# A format whose exporter is not built yet, while there is one.
missing=$("$TABULON" formats | awk '/not available yet/ { print $1; exit }')
if [ -n "$missing" ]; then
    case_ 2 "format $missing is not available yet" export --table country --format "$missing"
    case_ 2 "format $missing is not available yet" props "$missing"
fi
case_ 2 "unknown format 'foo'" export --table country --format foo
case_ 2 "tabulon: one of --table or --query is required" export --format sql
case_ 2 "tabulon: --format is required (see: tabulon export --help)" export --table country
[ "$(wc -l <err.txt)" -eq 1 ] || fail "a usage error takes more than its line: $(cat err.txt)"
case_ 2 "tabulon: The following argument was not expected: --bogus" sample x.db --bogus
case_ 2 "--query" export --table country --query "select 1" --format sql
case_ 2 "--quiet" export --table country --format sql --progress --quiet
case_ 2 "subcommand" 
case_ 2 "unknown property \"Bogus\"" export --table country --format sql --set Bogus=1
case_ 2 "Header" export --table country --format sql --set Header.Name=1
case_ 2 "\"CommitRecCount\" of the sql exporter (integer)" export --table country --format sql --set CommitRecCount=abc
case_ 2 "\"CreateTableStatement\" of the sql exporter (Boolean)" export --table country --format sql --set CreateTableStatement=maybe
case_ 2 "\"StatementTerm\" of the sql exporter (char)" export --table country --format sql --set StatementTerm=ab
case_ 2 "Dataset" export --table country --format sql --set Dataset=x
case_ 2 "string lists only" export --table country --format sql --set TableName+=x
case_ 2 "PATH=VALUE" export --table country --format sql --set novalue
case_ 2 "--locale" export --table country --format sql --locale xx_NOWHERE
case_ 2 "Bogus" export --table country --format sql --format-setting Bogus=1
case_ 2 "no exporter named Nobody" run "$TABULON_SOURCE_DIR/tests/cli/lib/empty_form.json" Nobody

# The three messages of the export frame reach the user unchanged.
case_ 1 "Invalid file name!" export --table country --format sql -o ""

# A database or table that cannot be read: exit 1, and no output file.
case_ 1 "missing.db" export --db missing.db --table country --format sql -o never.sql
case_ 1 "nosuchtable" export --table nosuchtable --format sql -o never.sql
[ ! -e never.sql ] || fail "a failed export left never.sql"

# An XML declaration readers would refuse: the property is named, and no file is written.
case_ 1 "XMLOptions.Version" export --table country --format xml -o never.xml --set XMLOptions.Version=2.0
case_ 1 "XMLOptions.Encoding" export --table country --format xml -o never.xml --set XMLOptions.Encoding=CP28591
[ ! -e never.xml ] || fail "a refused XML declaration left never.xml"

# An output file that cannot be created: the platform's message with the path,
# and nothing created.
ls -A >before.txt
case_ 1 "$TABULON_SCRATCH/no/such/dir/out.sql" export --table country --format sql -o "$TABULON_SCRATCH/no/such/dir/out.sql"
ls -A >after.txt
grep -v -e '^out.txt$' -e '^err.txt$' -e '^before.txt$' -e '^after.txt$' before.txt >b.txt || true
grep -v -e '^out.txt$' -e '^err.txt$' -e '^before.txt$' -e '^after.txt$' after.txt >a.txt || true
cmp -s a.txt b.txt || fail "an unwritable output created files: $(cat a.txt)"
finish
