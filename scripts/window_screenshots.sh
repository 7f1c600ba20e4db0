#!/bin/sh
# Pictures of every page of every export type of the export window under Xvfb
# (real fonts, the X11 platform), with a list of controls cut off or reaching
# outside their parent, tab bars with scroll arrows and views that scroll
# sideways (the layout check that CTest runs with the label layout). Further
# arguments go to the check: --style NAME, --language NAME (de, fr, es, or
# pseudo: every text 40% longer); the scale comes from QT_SCALE_FACTOR.
# Usage: scripts/window_screenshots.sh BUILD_DIR OUTPUT_DIR [--style NAME] [--language NAME]
set -eu
build=${1:?usage: $0 BUILD_DIR OUTPUT_DIR}
out=${2:?usage: $0 BUILD_DIR OUTPUT_DIR}
shift 2
mkdir -p "$out"
cmake --build "$build" --target tabulon_window_screenshots >/dev/null
QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1024x768x24 -dpi 96" \
  "$build/tests/tabulon_window_screenshots" "$out" "$@"
