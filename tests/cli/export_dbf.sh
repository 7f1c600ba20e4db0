#!/bin/sh
# tabulon export --format dbf: the table and its .cpg file under the default
# name, the published properties, and a file that cannot be created.
. "$TABULON_SOURCE_DIR/tests/cli/lib/common.sh"

# bytes FILE OFFSET COUNT: the bytes as unsigned decimal numbers.
bytes() {
    od -An -tu1 -j "$2" -N "$3" "$1" | tr -s ' \n' ' ' | sed 's/^ //; s/ $//'
}

if run 0 export --table country --format dbf; then
    [ -f country.dbf ] || fail "no country.dbf"
    [ "$(cat country.cpg)" = "UTF-8" ] || fail "country.cpg: $(cat country.cpg)"
    # dBase III, 26 records, header of 5 fields (193 bytes), records of 1 + 3 × 25 + 2 × 15 bytes.
    [ "$(bytes country.dbf 0 1)" = "3" ] || fail "table type $(bytes country.dbf 0 1)"
    [ "$(bytes country.dbf 4 8)" = "26 0 0 0 193 0 106 0" ] || fail "count and lengths: $(bytes country.dbf 4 8)"
    [ "$(stat -c %s country.dbf)" -eq $((193 + 26 * 106 + 1)) ] || fail "size $(stat -c %s country.dbf)"
    [ "$(tail -c 1 country.dbf | od -An -tu1 | tr -d ' ')" = "26" ] || fail "no end mark"
fi

if run 0 props dbf; then
    expect_in out.txt "FileName"
    grep -Eq '^ShowFile +Boolean +false' out.txt || fail "ShowFile and its default: $(cat out.txt)"
fi

if run 1 export --table country --format dbf -o missing/dir/x.dbf; then
    expect_in err.txt 'Cannot create file "missing/dir/x.dbf"'
fi
finish
