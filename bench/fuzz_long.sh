#!/bin/sh
# Runs every fuzz target for SECONDS (default 600) each, longer than CI does;
# the corpus grown in build-fuzz/corpus/ is kept between runs.
# Usage: bench/fuzz_long.sh [SECONDS] [TARGET...]
set -eu
cd "$(dirname "$0")/.."
seconds=${1:-600}
[ $# -gt 0 ] && shift
exec scripts/fuzz.sh "$seconds" "$@"
