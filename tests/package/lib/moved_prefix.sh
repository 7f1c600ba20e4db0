# Shared by the installed-package tests (sourced): installs the build into a
# fresh prefix, moves the prefix to another folder and leaves its path in
# $prefix. Nothing of it is found through LD_LIBRARY_PATH.
# Environment: TABULON_BUILD_DIR, TABULON_SOURCE_DIR, TABULON_SCRATCH.
set -eu
: "${TABULON_BUILD_DIR:?}" "${TABULON_SOURCE_DIR:?}" "${TABULON_SCRATCH:?}"
unset LD_LIBRARY_PATH
rm -rf "$TABULON_SCRATCH"
mkdir -p "$TABULON_SCRATCH/installed" "$TABULON_SCRATCH/moved"
cd "$TABULON_SCRATCH"
export XDG_CACHE_HOME="$TABULON_SCRATCH/cache"
failures=0

fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

finish() {
    if [ "$failures" -ne 0 ]; then
        echo "$failures failure(s)" >&2
        exit 1
    fi
}

installed="$TABULON_SCRATCH/installed/prefix"
cmake --install "$TABULON_BUILD_DIR" --prefix "$installed" >install.log
prefix="$TABULON_SCRATCH/moved/prefix"
mv "$installed" "$prefix"
