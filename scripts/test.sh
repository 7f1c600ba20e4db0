#!/bin/sh
# Sets up, builds and passes every test: unit, command-line, real-reader and
# database-server tests (label servers: a throwaway PostgreSQL cluster and ODBC
# data sources, started and torn down by the tests) on a release build, the
# Debian packages built from it, then the unit tests again under ASan + UBSan.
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
