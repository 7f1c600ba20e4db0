#!/bin/sh
# Sets up, builds and passes every test: unit, command-line and real-reader
# tests on a release build, the Debian packages built from it, then the unit
# tests again under ASan + UBSan.
set -eu
cd "$(dirname "$0")/.."
./scripts/setup.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build
ctest --test-dir build --output-on-failure -j2
./scripts/check_deb.sh build
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTABULON_SANITIZE=ON
cmake --build build-asan --target tabulon_tests tabulon
ctest --test-dir build-asan --output-on-failure -j2 -L 'unit|cli'
