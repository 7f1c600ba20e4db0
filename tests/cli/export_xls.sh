#!/bin/sh
# tabulon export --format xls: a text that no single code page holds is written
# with "?" for the characters its code page lacks; the run succeeds and says so
# once on stderr.
. "$TABULON_SOURCE_DIR/tests/cli/lib/common.sh"

# The emoji of the texts table: one cell, in column Body.
if run 0 export --table texts --format xls --quiet; then
    [ -s texts.xls ] || fail "no texts.xls"
    expect_in err.txt 'tabulon: warning: 1 cell of texts.xls could not be stored whole, first in column Body: characters no single code page holds were written as "?" (an xlsx workbook keeps every character)'
    [ "$(grep -c warning err.txt)" -eq 1 ] || fail "not one warning line: $(cat err.txt)"
fi

# Texts that one code page holds each: no warning.
if run 0 export --table texts --format xls -o fits.xls --quiet --fields ID,Label; then
    [ ! -s err.txt ] || fail "a warning for texts that fit: $(cat err.txt)"
fi

finish
