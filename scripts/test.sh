#!/bin/sh
# Sets up, builds and passes every test: unit, command-line, real-reader, Qt 6
# export window and installed-package tests on a release build, the unit tests
# again under ASan + UBSan, and the export window's tests with Qt 5.
set -eu
cd "$(dirname "$0")/.."
./scripts/setup.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build
ctest --test-dir build --output-on-failure -j2
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTABULON_SANITIZE=ON
cmake --build build-asan --target tabulon_tests tabulon
ctest --test-dir build-asan --output-on-failure -j2 -L 'unit|cli'
# The export window built with Qt 5.15 as well: only what its tests need.
cmake -S . -B build-qt5 -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTABULON_QT_MAJOR=5
cmake --build build-qt5 --target tabulon_qt_tests tabulon
ctest --test-dir build-qt5 --output-on-failure -j2 -L qt
