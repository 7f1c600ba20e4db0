#!/bin/sh
# Pictures of every page of the export window under Xvfb (real fonts, the X11
# platform), with a list of controls cut off or reaching outside their parent.
# Usage: scripts/window_screenshots.sh BUILD_DIR OUTPUT_DIR
set -eu
build=${1:?usage: $0 BUILD_DIR OUTPUT_DIR}
out=${2:?usage: $0 BUILD_DIR OUTPUT_DIR}
mkdir -p "$out"
cmake --build "$build" --target tabulon_window_screenshots >/dev/null
QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1024x768x24 -dpi 96" \
  "$build/tests/tabulon_window_screenshots" "$out"
