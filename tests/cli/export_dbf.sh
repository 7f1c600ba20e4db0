#!/bin/sh
# tabulon export --format dbf: the table and its .cpg file under the default
# name, the encoding of Cyrillic text, one warning for the values a table
# cannot hold, the published properties, and a file that cannot be created.
. "$TABULON_SOURCE_DIR/tests/cli/lib/common.sh"

# bytes FILE OFFSET COUNT: the bytes as unsigned decimal numbers.
bytes() {
    od -An -tu1 -j "$2" -N "$3" "$1" | tr -s ' \n' ' ' | sed 's/^ //; s/ $//'
}

if run 0 export --table country --format dbf --quiet; then
    [ -f country.dbf ] || fail "no country.dbf"
    # Latin accents: code page 1252 (language driver byte 0x57).
    [ "$(cat country.cpg)" = "1252" ] || fail "country.cpg: $(cat country.cpg)"
    [ "$(bytes country.dbf 29 1)" = "87" ] || fail "language driver byte $(bytes country.dbf 29 1)"
    # dBase III, 26 records, header of 5 fields (193 bytes), records of 1 + 3 × 25 + 2 × 15 bytes.
    [ "$(bytes country.dbf 0 1)" = "3" ] || fail "table type $(bytes country.dbf 0 1)"
    [ "$(bytes country.dbf 4 8)" = "26 0 0 0 193 0 106 0" ] || fail "count and lengths: $(bytes country.dbf 4 8)"
    [ "$(stat -c %s country.dbf)" -eq $((193 + 26 * 106 + 1)) ] || fail "size $(stat -c %s country.dbf)"
    [ "$(tail -c 1 country.dbf | od -An -tu1 | tr -d ' ')" = "26" ] || fail "no end mark"
    [ ! -s err.txt ] || fail "country: $(cat err.txt)"
fi

# Cyrillic text alone goes into code page 1251 (language driver byte 0xC9).
if run 0 export --query "SELECT ID, Label FROM texts WHERE ID = 2" --format dbf -o cyrillic.dbf; then
    [ "$(cat cyrillic.cpg)" = "1251" ] || fail "cyrillic.cpg: $(cat cyrillic.cpg)"
    [ "$(bytes cyrillic.dbf 29 1)" = "201" ] || fail "language driver byte $(bytes cyrillic.dbf 29 1)"
fi

# What a dBase table cannot hold whole: the times of day of a time and a
# date-time column (their date fields hold the date alone), a float of 1.8e308
# that has no room in any field (left blank) and one of -2.5e-300 that needs
# more decimals than a field holds. The run succeeds and says so once.
if run 0 export --table alltypes --format dbf --quiet; then
    expect_in err.txt "tabulon: warning: 10 cells of alltypes.dbf could not be stored whole, first in column TimeVal: time of day in a dBase date field, which holds the date alone: left out (record 1)"
    [ "$(wc -l <err.txt)" -eq 1 ] || fail "more than one line on stderr: $(cat err.txt)"
fi

if run 0 props dbf; then
    expect_in out.txt "FileName"
    grep -Eq '^ShowFile +Boolean +false' out.txt || fail "ShowFile and its default: $(cat out.txt)"
fi

if run 1 export --table country --format dbf -o missing/dir/x.dbf; then
    expect_in err.txt 'Cannot create file "missing/dir/x.dbf"'
fi
finish
