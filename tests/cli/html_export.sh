#!/bin/sh
# tabulon export --format html: pages written by the library, split pages with
# an index, and HTML template files read and written around the --set options.
. "$TABULON_SOURCE_DIR/tests/cli/lib/common.sh"

if run 0 export --table country --format html --set HTMLTemplate=htBW --set Title=Countries; then
    expect_in country.html "<Title>Countries</Title>"
    expect_in country.html ".ThRows { background-color: #000000;  color: #FFFFFF;"
    expect_in country.html "<td class=\"TrOdd\">Brasília</td>"
fi

# Split into pages of ten records: three pages and an index linking to them.
if run 0 export --table country --format html -o americas.htm --set MaxRecords=10 --set GenerateIndex=true; then
    for page in americas01.htm americas02.htm americas03.htm; do
        [ -s "$page" ] || fail "$page was not written"
        expect_in americas.htm "<a href=\"$page\">$page</a>"
    done
    [ ! -e americas04.htm ] || fail "a fourth page was written for 26 records"
fi

# No record and pages of ten: the one page is the file named, not a numbered page.
if run 0 export --query "SELECT * FROM country WHERE 0" --format html -o none.htm --set MaxRecords=10 \
    --set GenerateIndex=true; then
    expect_in none.htm "</Table>"
    [ ! -e none01.htm ] || fail "an empty export wrote none01.htm"
fi

# A template saved after --set and read back before --set, which may still change single colours.
if run 0 export --table country --format html -o saved.html --set HTMLTemplate=htOlive \
    --set TableOptions.BorderColor=#800000 --html-template-out olive.htf; then
    expect_in olive.htf "Header-bgcolor=0x90C8CF"
    expect_in olive.htf "Border-color=0x000080"
fi
if run 0 export --table country --format html -o loaded.html --html-template-in olive.htf \
    --set TableOptions.OddRowBgColor=#00FF00; then
    expect_in loaded.html ".ThRows { background-color: #CFC890;  color: #000000;"
    expect_in loaded.html ".TrOdd  { background-color: #00FF00;  color: #5F605F;"
    expect_in loaded.html ".TrBC { background-color: #800000 }"
fi

# The template options belong to the html format; a missing template file is an error.
if run 2 export --table country --format sql --html-template-in olive.htf; then
    expect_in err.txt "--html-template-in applies to the html format only"
fi
if run 1 export --table country --format html -o none.html --html-template-in missing.htf; then
    expect_in err.txt "cannot read the template file \"missing.htf\""
fi
[ ! -e none.html ] || fail "an export ran although its template file was missing"
if run 0 export --help; then
    expect_in out.txt "--html-template-in"
    expect_in out.txt "--html-template-out"
fi

finish
