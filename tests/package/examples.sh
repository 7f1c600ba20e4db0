#!/bin/sh
# The examples as a project of their own against the installed package, its
# prefix moved to another folder: they build, and their tests pass there.
. "$TABULON_SOURCE_DIR/tests/package/lib/moved_prefix.sh"
if cmake -S "$TABULON_SOURCE_DIR/examples" -B examples -G Ninja -DCMAKE_PREFIX_PATH="$prefix" >examples.log 2>&1 &&
    cmake --build examples >>examples.log 2>&1; then
    ctest --test-dir examples --output-on-failure >>examples.log 2>&1 || fail "the examples' tests: $(tail -40 examples.log)"
    grep -q "100% tests passed" examples.log || fail "no test of the examples ran: $(tail -20 examples.log)"
else
    fail "the examples do not build against the installed package: $(tail -40 examples.log)"
fi
finish
