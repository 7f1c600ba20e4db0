#!/bin/sh
# Sets up, builds and passes every test: unit, command-line, real-reader,
# database-server (label servers: a throwaway PostgreSQL cluster and ODBC data
# sources, started and torn down by the tests), Qt 6 export window and
# installed-package tests on a release build, the Debian packages built from
# it, the unit tests again under ASan + UBSan, and the export window's tests
# with Qt 5.
set -eu
cd "$(dirname "$0")/.."
./scripts/setup.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTABULON_WERROR=ON
cmake --build build
ctest --test-dir build --output-on-failure -j2
./scripts/check_deb.sh build
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTABULON_SANITIZE=ON -DTABULON_WERROR=ON
cmake --build build-asan --target tabulon_tests tabulon
ctest --test-dir build-asan --output-on-failure -j2 -L 'unit|cli'
# The export window built with Qt 5.15 as well: only what its tests need.
cmake -S . -B build-qt5 -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTABULON_QT_MAJOR=5
cmake --build build-qt5 --target tabulon_qt_tests tabulon_design_tests tabulon
ctest --test-dir build-qt5 --output-on-failure -j2 -L qt
