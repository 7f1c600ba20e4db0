#!/bin/sh
# Sets up, builds and passes every test: unit, command-line, stop-signal,
# real-reader, database-server (label servers: a throwaway PostgreSQL cluster
# and ODBC data sources, started and torn down by the tests), Qt 6 export
# window, designer, demonstration program, window layout (label layout, under
# Xvfb), example (label examples: each example run and its output read by a
# real reader) and installed-package tests on a release build (label package:
# the build installed into a fresh prefix that is then moved, every installed
# program run from there without LD_LIBRARY_PATH, and programs and the examples
# built against it with find_package and pkg-config), the Debian packages built
# from it, the unit, command-line and stop-signal tests again under ASan +
# UBSan, the Qt and layout tests with Qt 5, and every fuzz target for 45
# seconds (a finding fails the run).
set -eu
cd "$(dirname "$0")/.."
./scripts/setup.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTABULON_WERROR=ON
cmake --build build
# The API reference: Doxygen fails the build on any warning.
cmake --build build --target docs
ctest --test-dir build --output-on-failure -j2
./scripts/check_deb.sh build
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTABULON_SANITIZE=ON -DTABULON_WERROR=ON
cmake --build build-asan --target tabulon_tests tabulon tabulon_fuzz_targets
ctest --test-dir build-asan --output-on-failure -j2 -L 'unit|cli|signals'
# The export window, the designer, the demonstration programs and the export window
# example built with Qt 5.15 as well: only the programs and what the tests need.
cmake -S . -B build-qt5 -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTABULON_QT_MAJOR=5
cmake --build build-qt5 --target tabulon_qt_tests tabulon_design_tests tabulon TableShowcase FormatShowcase \
    export_window_driver tabulon_window_screenshots tabulon_demo_exports
ctest --test-dir build-qt5 --output-on-failure -j2 -L 'qt|layout'
ctest --test-dir build-qt5 --output-on-failure -R '^examples\.export_window$'
# libFuzzer targets built with clang under ASan + UBSan, 45 s each.
./scripts/fuzz.sh 45
