#!/bin/sh
# Installs, idempotently, every Debian package Tabulon needs to build, test and
# check its files with real readers. Safe to run again: apt skips what is there.
set -eu

BUILD_PACKAGES="build-essential cmake ninja-build pkg-config git
  libsqlite3-dev sqlite3 libfreetype-dev libfontconfig-dev fonts-liberation fonts-dejavu-core
  ccache nlohmann-json3-dev libcli11-dev libgtest-dev libgmock-dev googletest libbenchmark-dev
  libxlsxwriter-dev zlib1g-dev
  help2man man-db bash-completion dpkg-dev
  qt6-base-dev qtbase5-dev"
# The windows' translations: lupdate and lrelease with their CMake support, and
# Qt's own translations for the file, colour and font dialogs.
BUILD_PACKAGES="$BUILD_PACKAGES qt6-tools-dev qt6-l10n-tools qttools5-dev qttools5-dev-tools"
# The API reference (the docs target).
BUILD_PACKAGES="$BUILD_PACKAGES doxygen"
RUNTIME_PACKAGES="xdg-utils cups-client xclip wl-clipboard"
# Qt's own translations, for its file, colour and font dialogs in the windows.
RUNTIME_PACKAGES="$RUNTIME_PACKAGES qt6-translations-l10n qttranslations5-l10n"

# Datasets on database servers: libpq for PostgreSQL, unixODBC for everything with an
# ODBC driver. The server tests start a throwaway PostgreSQL cluster and reach it also
# through psqlODBC, and read SQLite files through the SQLite ODBC driver.
BUILD_PACKAGES="$BUILD_PACKAGES libpq-dev unixodbc-dev"
# The fuzz targets: clang with its sanitizers and libFuzzer.
BUILD_PACKAGES="$BUILD_PACKAGES clang libfuzzer-14-dev"
SERVER_TEST_PACKAGES="postgresql-15 postgresql-client-15 odbc-postgresql libsqliteodbc unixodbc util-linux"
# The export window's tests run on Qt's offscreen platform; its screenshots under Xvfb.
RUNTIME_PACKAGES="$RUNTIME_PACKAGES xvfb xauth"
READER_PACKAGES="libxml2-utils libreoffice-calc libreoffice-writer gnumeric
  python3-xlrd python3-xlwt python3-dbf python3-pandas gdal-bin texlive-latex-base texlive-latex-recommended
  chromium time unrtf poppler-utils"

# babel's Russian and the Type 1 fonts (pdftotext reads their text) for LaTeX documents in
# Cyrillic; an X server for the clipboard check.
READER_PACKAGES="$READER_PACKAGES texlive-lang-cyrillic cm-super-minimal xvfb"

# LibreOffice opens dBase tables through its database connectivity drivers.
READER_PACKAGES="$READER_PACKAGES libreoffice-base-drivers"

# XLSX workbooks read back by pandas through openpyxl, and written by pandas through
# xlsxwriter for the benchmark; JSON checked by jq.
READER_PACKAGES="$READER_PACKAGES python3-openpyxl python3-xlsxwriter jq"

# The events example's HTML page read back by lxml.
READER_PACKAGES="$READER_PACKAGES python3-lxml"

missing=""
for p in $BUILD_PACKAGES $RUNTIME_PACKAGES $SERVER_TEST_PACKAGES ${TABULON_SKIP_READERS:+} $([ -n "${TABULON_SKIP_READERS:-}" ] || echo $READER_PACKAGES); do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "ok installed" || missing="$missing $p"
done

SUDO=""
[ "$(id -u)" -eq 0 ] || SUDO="sudo"
if [ -n "$missing" ]; then
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends $missing
fi

# The locale tests read the separators, names and formats of a German locale.
if ! locale -a 2>/dev/null | grep -qix 'de_DE.utf8'; then
  $SUDO localedef -i de_DE -f UTF-8 de_DE.UTF-8
fi
