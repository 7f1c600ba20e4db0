#!/bin/sh
# Installs the build into a scratch prefix, builds the consumer project against
# the installed Tabulon package, runs its export window offscreen and asks the
# design-time package for its palette; tbdesigner is installed.
set -eu
rm -rf "$TABULON_SCRATCH"
mkdir -p "$TABULON_SCRATCH"
cmake --install "$TABULON_BUILD_DIR" --prefix "$TABULON_SCRATCH/prefix" > "$TABULON_SCRATCH/install.log"
cmake -S "$TABULON_SOURCE_DIR/tests/package/consumer" -B "$TABULON_SCRATCH/build" -G Ninja \
  -DCMAKE_PREFIX_PATH="$TABULON_SCRATCH/prefix" > "$TABULON_SCRATCH/configure.log"
cmake --build "$TABULON_SCRATCH/build" > "$TABULON_SCRATCH/build.log"
QT_QPA_PLATFORM=offscreen LD_LIBRARY_PATH="$TABULON_SCRATCH/prefix/lib:${LD_LIBRARY_PATH:-}" \
  "$TABULON_SCRATCH/build/consumer" "$TABULON_SCRATCH/cities.csv"
grep -q "Zürich" "$TABULON_SCRATCH/cities.csv"
test "$(LD_LIBRARY_PATH="$TABULON_SCRATCH/prefix/lib:${LD_LIBRARY_PATH:-}" "$TABULON_SCRATCH/build/designconsumer")" = \
  "Tabulon: 10 components"
test -x "$TABULON_SCRATCH/prefix/bin/tbdesigner"
