#!/bin/sh
# Builds the Debian packages of a build directory with CPack and checks them
# with dpkg-deb: their control fields and files, the program and its man page
# run from the unpacked tree, and a program built against the -dev package
# with find_package(Tabulon).
# Usage: scripts/check_deb.sh [BUILD_DIR]
set -eu
cd "$(dirname "$0")/.."
BUILD=$(cd "${1:-build}" && pwd)
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

(cd "$BUILD" && rm -f ./*.deb && cpack -G DEB >"$WORK/cpack.log") || { cat "$WORK/cpack.log"; exit 1; }
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$BUILD/CMakeCache.txt")
arch=$(dpkg --print-architecture)
program="$BUILD/tabulon_${version}_${arch}.deb"
dev="$BUILD/tabulon-dev_${version}_${arch}.deb"

# has DEB PATH: the package holds that path.
has() {
    dpkg-deb -c "$1" | awk '{ print $6 }' | grep -qx "./$2" || fail "$(basename "$1") lacks $2"
}
has "$program" usr/bin/tabulon
has "$program" "usr/lib/libTbCore.so.1"
has "$program" usr/share/man/man1/tabulon.1.gz
has "$program" usr/share/bash-completion/completions/tabulon
has "$dev" usr/include/tabulon/core/TbBaseExport.h
has "$dev" usr/include/tabulon/exporters/text/TbASCIIExport.h
has "$dev" usr/lib/libTbCore.so
has "$dev" usr/lib/cmake/Tabulon/TabulonConfig.cmake
has "$dev" usr/lib/cmake/Tabulon/TabulonCoreTargets.cmake
if dpkg-deb -c "$program" | awk '{ print $6 }' | grep -q '^./usr/include/'; then fail "headers in the program's package"; fi
if dpkg-deb -c "$dev" | awk '{ print $6 }' | grep -q '^./usr/bin/'; then fail "the program in the -dev package"; fi

[ "$(dpkg-deb -f "$program" Package)" = tabulon ] || fail "program package name $(dpkg-deb -f "$program" Package)"
dpkg-deb -f "$program" Depends | grep -q libsqlite3 || fail "tabulon does not depend on libsqlite3: $(dpkg-deb -f "$program" Depends)"
dpkg-deb -f "$dev" Depends | grep -q "tabulon (= $version)" || fail "tabulon-dev does not depend on tabulon: $(dpkg-deb -f "$dev" Depends)"

# The unpacked program runs, its man page reads, and the completion script loads.
dpkg-deb -x "$program" "$WORK/root"
dpkg-deb -x "$dev" "$WORK/root"
LD_LIBRARY_PATH="$WORK/root/usr/lib" "$WORK/root/usr/bin/tabulon" --version >"$WORK/version.txt" ||
    fail "the packaged tabulon does not run"
grep -q "^tabulon $version (TbCore library" "$WORK/version.txt" || fail "--version: $(cat "$WORK/version.txt")"
man -l "$WORK/root/usr/share/man/man1/tabulon.1.gz" 2>/dev/null | grep -q -- "--delimiter" || fail "the man page lacks the export options"
bash -c ". /usr/share/bash-completion/bash_completion && . '$WORK/root/usr/share/bash-completion/completions/tabulon' && complete -p tabulon" \
    >/dev/null || fail "the completion script does not load"

# A program built against the -dev package.
mkdir "$WORK/consumer"
cat >"$WORK/consumer/CMakeLists.txt" <<'CMAKE'
cmake_minimum_required(VERSION 3.25)
project(Consumer LANGUAGES CXX)
set(CMAKE_CXX_STANDARD 20)
find_package(Tabulon REQUIRED)
add_executable(consumer main.cpp)
target_link_libraries(consumer PRIVATE Tabulon::TbCore)
CMAKE
cat >"$WORK/consumer/main.cpp" <<'CPP'
#include <cstdio>
#include "exporters/text/TbASCIIExport.h"
int main() {
    tabulon::TTbASCIIExport exporter;
    std::printf("%s\n", exporter.Properties().Find("CSVComma")->Default->c_str());
}
CPP
if cmake -S "$WORK/consumer" -B "$WORK/consumer/build" -G Ninja -DCMAKE_PREFIX_PATH="$WORK/root/usr" >"$WORK/consumer.log" 2>&1 &&
    cmake --build "$WORK/consumer/build" >>"$WORK/consumer.log" 2>&1; then
    [ "$(LD_LIBRARY_PATH="$WORK/root/usr/lib" "$WORK/consumer/build/consumer")" = ";" ] || fail "the consumer program does not run"
else
    fail "a program does not build against tabulon-dev: $(tail -20 "$WORK/consumer.log")"
fi

if [ "$failures" -ne 0 ]; then
    echo "$failures failure(s)" >&2
    exit 1
fi
echo "packages checked: $(basename "$program") $(basename "$dev")"
