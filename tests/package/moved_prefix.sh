#!/bin/sh
# The installed package works wherever its prefix is put: installed into a
# fresh prefix and moved elsewhere, without LD_LIBRARY_PATH, every program
# finds its libraries, tabulon exports, the windows start (offscreen) and are
# closed, and programs build against the moved prefix with find_package
# (components Core, Runtime, Design) and with pkg-config.
. "$TABULON_SOURCE_DIR/tests/package/lib/moved_prefix.sh"
programs="tabulon tbdesigner TableShowcase FormatShowcase"

# No installed file names the folder the prefix was installed into.
stale=$(grep -rl -- "$installed" "$prefix" || true)
[ -z "$stale" ] || fail "files that name the prefix's first folder: $stale"

# Each program and library resolves our libraries inside the moved prefix.
for file in $programs libTbCore.so.1 libTbRuntime.so.1 libTbDesign.so.1; do
    path="$prefix/bin/$file"
    [ -e "$path" ] || path="$prefix/lib/$file"
    [ -e "$path" ] || { fail "$file is not installed"; continue; }
    ldd "$path" >ldd.txt
    if grep -q "not found" ldd.txt; then
        fail "$file: $(grep "not found" ldd.txt)"
        continue
    fi
    for library in $(grep -o 'libTb[A-Za-z]*\.so\.1' ldd.txt | sort -u); do
        found=$(awk -v library="$library" '$1 == library { print $3 }' ldd.txt)
        [ "$(cd "$(dirname "$found")" && pwd -P)/$library" = "$(cd "$prefix/lib" && pwd -P)/$library" ] ||
            fail "$file finds $library at $found"
    done
done

# tabulon runs and exports.
"$prefix/bin/tabulon" --version >version.txt 2>&1 || fail "tabulon --version: $(cat version.txt)"
grep -q "^tabulon .* (TbCore library" version.txt || fail "tabulon --version: $(cat version.txt)"
"$prefix/bin/tabulon" sample sample.db
"$prefix/bin/tabulon" export --db sample.db --table country --format csv -o country.csv 2>err.txt ||
    fail "tabulon export: $(cat err.txt)"
[ "$(grep -c . country.csv)" -eq 27 ] || fail "country.csv: $(grep -c . country.csv) lines of 27"
grep -q '"Brasília"' country.csv || fail "country.csv lacks Brasília"
[ -f "$prefix/share/bash-completion/completions/tabulon" ] || fail "the bash completion is not installed"

# start_window PROGRAM [ARG...]: starts a window program on Qt's offscreen
# platform, waits until it has loaded TbRuntime and sits idle in its event
# loop, then closes it (SIGTERM). A program that ends by itself before, or
# does not settle within 60 seconds, fails.
start_window() {
    name=$1
    shift
    QT_QPA_PLATFORM=offscreen "$prefix/bin/$name" "$@" >"$name.log" 2>&1 &
    pid=$!
    idle=0
    tries=0
    while [ "$idle" -lt 10 ] && [ "$tries" -lt 600 ] && kill -0 "$pid" 2>/dev/null; do
        sleep 0.1
        tries=$((tries + 1))
        if grep -q "$prefix/lib/libTbRuntime.so.1" "/proc/$pid/maps" 2>/dev/null &&
            [ "$(cut -d' ' -f3 "/proc/$pid/stat" 2>/dev/null)" = S ]; then
            idle=$((idle + 1))
        else
            idle=0
        fi
    done
    kill -s TERM "$pid" 2>/dev/null || true
    status=0
    wait "$pid" || status=$?
    # 143: ended by the SIGTERM above, so it was still running.
    if [ "$status" -ne 143 ] || [ "$idle" -lt 10 ]; then
        fail "$name did not start and run (status $status, idle $idle): $(cat "$name.log")"
    fi
}
start_window tbdesigner
# Its help needs no display.
env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb "$prefix/bin/tbdesigner" --help >help.txt 2>&1 ||
    fail "tbdesigner --help without a display: $(cat help.txt)"
grep -q "^usage: tbdesigner" help.txt || fail "tbdesigner --help: $(cat help.txt)"
# The window's languages: installed as catalogues, and built into TbRuntime.
for language in de fr es; do
    [ -f "$prefix/share/tabulon/translations/tabulon_$language.qm" ] || fail "tabulon_$language.qm is not installed"
done
LANGUAGE=de QT_QPA_PLATFORM=offscreen "$prefix/bin/FormatShowcase" --help >help-de.txt 2>&1 ||
    fail "FormatShowcase --help in German: $(cat help-de.txt)"
grep -q "^Aufruf: .* \[Optionen\]" help-de.txt || fail "FormatShowcase --help is not in German: $(cat help-de.txt)"
start_window TableShowcase sample.db
start_window FormatShowcase sample.db

# A CMake project that finds the package's three components.
if ! { cmake -S "$TABULON_SOURCE_DIR/tests/package/consumer" -B consumer -G Ninja \
    -DCMAKE_PREFIX_PATH="$prefix" >consumer.log 2>&1 && cmake --build consumer >>consumer.log 2>&1; }; then
    fail "the CMake consumer does not build: $(tail -20 consumer.log)"
fi
if [ -x consumer/consumer ]; then
    QT_QPA_PLATFORM=offscreen consumer/consumer cities.csv >/dev/null || fail "the export window did not export"
    grep -q "Zürich" cities.csv || fail "cities.csv lacks Zürich"
    [ "$(consumer/designconsumer)" = "Tabulon: 12 components" ] || fail "the design-time package: $(consumer/designconsumer)"
fi

# A plain compiler command line with pkg-config; the program finds TbCore
# through the RUNPATH it is linked with, as a program outside the loader's
# folders must.
export PKG_CONFIG_PATH="$prefix/lib/pkgconfig"
# shellcheck disable=SC2046
c++ -std=c++20 -o pkgconsumer "$TABULON_SOURCE_DIR/tests/package/pkgconfig/main.cpp" \
    $(pkg-config --cflags --libs tabulon) -Wl,-rpath,"$(pkg-config --variable=libdir tabulon)" 2>pkgconsumer.log ||
    fail "the pkg-config consumer does not build: $(tail -20 pkgconsumer.log)"
if [ -x pkgconsumer ]; then
    ./pkgconsumer cities.jsonl || fail "the pkg-config consumer failed"
    /usr/bin/python3 -c '
import json, sys
rows = [json.loads(line) for line in open(sys.argv[1], encoding="utf-8")]
assert rows == [{"City": "Zürich", "People": 421878}, {"City": "Genève", "People": None}], rows
' cities.jsonl || fail "cities.jsonl does not read back"
fi
for module in tabulon-runtime tabulon-design; do
    pkg-config --exists "$module" || fail "pkg-config does not find $module"
done
finish
