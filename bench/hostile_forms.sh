#!/bin/sh
# Form files built to be slow: deep nesting of components and of brackets,
# many sibling components, /dev/zero. Each must end quickly with a result or
# a clear error; wall time and peak memory of `tabulon run` on each.
# Usage: bench/hostile_forms.sh [BUILD_DIR] [WORK_DIR]
set -eu
cd "$(dirname "$0")/.."
BUILD=${1:-build}
WORK=${2:-$(mktemp -d)}
TABULON="$BUILD/cli/tabulon"
[ -x "$TABULON" ] || { echo "build $TABULON first" >&2; exit 1; }
mkdir -p "$WORK"
. bench/timing.sh

/usr/bin/python3 - "$WORK" <<'EOF'
import os, sys
work = sys.argv[1]
def write(name, text):
    with open(os.path.join(work, name), "w") as f:
        f.write(text)
level = '{"class": "TDataModule", "components": ['
write("nested_20000.json", level * 20000 + '{"class": "TDataModule"}' + "]}" * 20000)
write("brackets_200k.json", '{"class": "TDataModule", "properties": ' + "[" * 200000)
siblings = ",\n".join('{"class": "TTbASCIIExport", "name": "E%d", "properties": {"FileName": "e%d.txt"}}' % (i, i)
                      for i in range(30000))
write("siblings_30000.json", '{"class": "TDataModule", "components": [\n' + siblings + "]}")
EOF

printf '%-20s %9s %9s %7s  %s\n' form seconds MiB status message
for form in nested_20000.json brackets_200k.json siblings_30000.json /dev/zero; do
    case $form in /*) path=$form ;; *) path="$WORK/$form" ;; esac
    status=0
    /usr/bin/time -v timeout 300 "$TABULON" run "$path" >/dev/null 2>"$WORK/run.err" || status=$?
    message=$(grep '^tabulon:' "$WORK/run.err" | head -n 1 | cut -c1-90)
    set -- $(measure "$WORK/run.err")
    awk -v f="$form" -v s="$1" -v r="$2" -v st="$status" -v m="$message" \
        'BEGIN { printf "%-20s %9.2f %9.1f %7d  %s\n", f, s, r / 1024, st, m }'
done
