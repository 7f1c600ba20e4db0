#!/usr/bin/env python3
"""The translation catalogues against the sources: every text the windows show
is in each translations/tabulon_LANG.ts and translated there, and no catalogue
keeps a text the sources dropped. A translation keeps its source's placeholders,
its single mnemonic "&" (before a letter) and literal "&&", and in a
file-dialog filter every pattern, so that the program still works in that
language.

Usage: check_catalogues.py LUPDATE SOURCE_DIR"""
import re
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET
from collections import Counter
from pathlib import Path

LANGUAGES = ["de", "fr", "es"]
PLACEHOLDER = re.compile(r"%(?:L?\d|n|d|s)")


def messages(ts_file):
    """(context, source) -> (translation element) of a .ts file."""
    result = {}
    for context in ET.parse(ts_file).getroot().iter("context"):
        name = context.findtext("name")
        for message in context.iter("message"):
            result[(name, message.findtext("source"))] = message.find("translation")
    return result


def mnemonics(text):
    singles, literal, i = [], 0, 0
    while i < len(text):
        if text[i] == "&":
            if i + 1 < len(text) and text[i + 1] == "&":
                literal += 1
                i += 2
                continue
            singles.append(text[i + 1] if i + 1 < len(text) else "")
        i += 1
    return singles, literal


def patterns(text):
    """The pattern parts of "Description (*.ext)|*.ext|..." and the groups in parentheses."""
    parts = text.split("|")
    return parts[1::2], [re.findall(r"\(\*[^)]*\)", p) for p in parts[0::2]]


def faults_of(source, translation):
    faults = []
    if Counter(PLACEHOLDER.findall(source)) != Counter(PLACEHOLDER.findall(translation)):
        faults.append("placeholders differ")
    (source_keys, source_literal), (keys, literal) = mnemonics(source), mnemonics(translation)
    if len(source_keys) != len(keys) or source_literal != literal:
        faults.append("mnemonic '&' or literal '&&' differs")
    if any(not k.isalpha() for k in keys):
        faults.append("'&' not before a letter")
    if "|" in source and patterns(source) != patterns(translation):
        faults.append("file-filter patterns differ")
    return faults


def main():
    lupdate, root = sys.argv[1], Path(sys.argv[2])
    with tempfile.TemporaryDirectory() as scratch:
        fresh = Path(scratch) / "sources.ts"
        subprocess.run([lupdate, "-silent", "-no-obsolete", "-locations", "none",
                        "-tr-function-alias", "QT_TRANSLATE_NOOP+=TB_TRANSLATE_NOOP", "-I", str(root),
                        str(root / "core/TbExpConsts.cpp"), str(root / "dialog"), str(root / "design"),
                        str(root / "demos"), "-ts", str(fresh)], check=True)
        wanted = set(messages(fresh))
    failures = []
    for language in LANGUAGES:
        ts = root / "translations" / f"tabulon_{language}.ts"
        shipped = messages(ts)
        for key in sorted(wanted - set(shipped)):
            failures.append(f"{ts.name}: {key} is missing: run scripts/update_translations.sh and translate it")
        for key in sorted(set(shipped) - wanted):
            failures.append(f"{ts.name}: {key} is no longer in the sources: run scripts/update_translations.sh")
        for (context, source), element in shipped.items():
            text = element.text or ""
            if element.get("type") in ("unfinished", "vanished", "obsolete") or not text:
                failures.append(f"{ts.name}: {context}: {source!r} is not translated")
                continue
            failures += [f"{ts.name}: {context}: {source!r} -> {text!r}: {f}" for f in faults_of(source, text)]
    for failure in failures:
        print(failure)
    print(f"{len(wanted)} texts, {len(LANGUAGES)} languages, {len(failures)} faults")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
