#!/bin/sh
# Brings translations/tabulon_LANG.ts in step with the texts of the windows:
# new texts are added unfinished, texts gone from the sources are dropped, and
# every translation already made is kept. Run it after changing a window's
# text, then translate what is unfinished (Qt Linguist, or any XML editor).
set -eu
cd "$(dirname "$0")/.."
LUPDATE=${LUPDATE:-/usr/lib/qt6/bin/lupdate}
for language in de fr es; do
  "$LUPDATE" -silent -no-obsolete -locations none -source-language en -target-language "$language" \
    -tr-function-alias QT_TRANSLATE_NOOP+=TB_TRANSLATE_NOOP -I . \
    core/TbExpConsts.cpp dialog design demos \
    -ts "translations/tabulon_$language.ts"
done
