#!/bin/sh
# Pictures of both demonstration programs' windows under Xvfb (real fonts, the
# X11 platform): TableShowcase with its export dialog, and every page of
# FormatShowcase. On the way the table country is exported to every file type
# through each program into OUTPUT_DIR/TableShowcase and
# OUTPUT_DIR/FormatShowcase; controls cut off or reaching outside their parent
# are listed.
# Usage: scripts/demo_screenshots.sh BUILD_DIR OUTPUT_DIR
set -eu
build=$(cd "${1:?usage: $0 BUILD_DIR OUTPUT_DIR}" && pwd)
out=${2:?usage: $0 BUILD_DIR OUTPUT_DIR}
mkdir -p "$out"
out=$(cd "$out" && pwd)
cmake --build "$build" --target tabulon_demo_exports tabulon >/dev/null
"$build/cli/tabulon" sample "$out/sample.db"
cd "$out"
QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1024x768x24 -dpi 96" \
  "$build/tests/tabulon_demo_exports" "$out/sample.db" "$out"
