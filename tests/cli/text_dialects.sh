#!/bin/sh
# The shortcuts for text dialects, and the answers to their misuse.
. "$TABULON_SOURCE_DIR/tests/cli/lib/common.sh"
"$TABULON" sample sample.db
Q="select 'Zoë' as Name, NULL as Note, -2 as N"

# Each shortcut sets its property; the bytes show it.
if run 0 export --db sample.db --query "$Q" --format csv -o - --delimiter tab --null NULL --bom --no-header; then
    printf '\357\273\277"Zo\303\253"\tNULL\t-2\r\n' | cmp -s - out.txt || fail "shortcuts: $(od -c out.txt)"
fi
if run 0 export --db sample.db --query "$Q" --format csv -o - --encoding latin1 --set LineBreak=lbLF; then
    printf 'Name;Note;N\n"Zo\353";"";-2\n' | cmp -s - out.txt || fail "latin1: $(od -c out.txt)"
fi
if run 0 export --db sample.db --query "$Q" --format sql -o - --null null; then
    expect_in out.txt "('Zoë',null,-2)"
fi

# A character the encoding lacks: the run fails naming the record and field,
# or, when asked, writes "?" and warns once.
if run 1 export --db sample.db --table texts --format csv -o partial.csv --encoding ISO-8859-1; then
    expect_in err.txt "record 2, field Label: the character U+041A has no place in ISO-8859-1"
fi
if run 0 export --db sample.db --table texts --format csv -o replaced.csv --encoding ISO-8859-1 \
    --set ReplaceMissingChars=true; then
    expect_in err.txt "cells of replaced.csv could not be stored whole, first in column Label"
fi

# Misuse: a usage error that says what is wrong.
# case STATUS 'TEXT IN STDERR' ARGS...
case_() {
    status=$1
    text=$2
    shift 2
    if run "$status" "$@"; then
        expect_in err.txt "$text"
    fi
}
case_ 2 "--delimiter does not apply to the sql format" export --db sample.db --table country --format sql --delimiter ,
case_ 2 "--delimiter does not apply to the txt format" export --db sample.db --table country --format txt --delimiter ,
case_ 2 "--bom does not apply to the xls format" export --db sample.db --table country --format xls --bom
case_ 2 "--delimiter ab:" export --db sample.db --table country --format csv --delimiter ab
case_ 2 "--encoding: unknown encoding \"NO-SUCH\"" export --db sample.db --table country --format csv --encoding NO-SUCH
case_ 1 "ISO-8859-1 has no byte-order mark" export --db sample.db --table country --format csv --encoding ISO-8859-1 --bom -o never.csv
[ ! -e never.csv ] || fail "a failed run left never.csv"

# The properties are listed with the defaults that keep the bytes of before.
if run 0 props csv; then
    for row in 'NullString +string +""' 'LineBreak +TLineBreak \(lbCRLF, lbLF\) +lbCRLF' 'ByteOrderMark +Boolean +false' \
        'Encoding +string +UTF-8' 'ReplaceMissingChars +Boolean +false' 'FormulaGuard +Boolean +false'; do
        grep -Eq "^$row\$" out.txt || fail "props csv lacks /$row/"
    done
fi
finish
