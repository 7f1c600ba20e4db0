#!/bin/sh
# The bash completion script offers commands, options, formats and the
# property paths of the chosen format.
. "$TABULON_SOURCE_DIR/tests/cli/lib/common.sh"
COMPLETION=/usr/share/bash-completion/bash_completion
[ -r "$COMPLETION" ] || { fail "bash-completion is not installed"; finish; }

# complete WORD...: the completions of the last word, one a line, sorted
# (compopt complains outside a real completion; its message is dropped).
complete_() {
    bash -c '
        . "$1"
        . "$2/cli/completion/tabulon"
        shift 2
        COMP_WORDS=("$@")
        COMP_CWORD=$(($# - 1))
        COMP_LINE="$*"
        COMP_POINT=${#COMP_LINE}
        _tabulon "$1" "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}"
        printf "%s\n" "${COMPREPLY[@]}"
    ' sh "$COMPLETION" "$TABULON_SOURCE_DIR" "$TABULON" "$@" 2>/dev/null | LC_ALL=C sort
}

[ "$(complete_ ex | tr '\n' ' ')" = "export " ] || fail "commands: $(complete_ ex)"
[ "$(complete_ export --format c | tr '\n' ' ')" = "clipboard csv " ] || fail "formats: $(complete_ export --format c)"
[ "$(complete_ props s | tr '\n' ' ')" = "slk sql " ] || fail "props formats: $(complete_ props s)"
[ "$(complete_ props d | tr '\n' ' ')" = "dbf dialog dif doc " ] || fail "props dialog: $(complete_ props d)"
complete_ export --delim | grep -qx -- --delimiter || fail "options: $(complete_ export --delim)"
[ "$(complete_ export --format csv --set Txt | tr '\n' ' ')" = "TxtOptions.AutoCalc= TxtOptions.ColumnsWidth= TxtOptions.Spacing= TxtOptions= " ] ||
    fail "property paths: $(complete_ export --format csv --set Txt)"
complete_ export --format html --set HTMLOptions.Te | grep -q "^HTMLOptions.TextFont.Name=$" ||
    fail "nested property paths: $(complete_ export --format html --set HTMLOptions.Te)"
[ "$(complete_ help ru | tr '\n' ' ')" = "run " ] || fail "help topics: $(complete_ help ru)"
finish
