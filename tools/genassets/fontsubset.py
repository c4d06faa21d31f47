#!/usr/bin/python3
"""Writes the game's one font as a subset of the system's CJK font: exactly the
characters the game can show (every text of the tables, layouts and game code,
plus ASCII and the common Chinese punctuation), so the font costs a few hundred
kilobytes instead of five megabytes in the browser's download. The desktop and
the page use the same file. Glyph outlines, advances, hinting and the font's
line metrics are kept as they are, so text looks exactly as with the whole font.

  fontsubset.py --font SYSTEM_FONT --assets ASSET_SOURCE_DIR --code SRC_DIR --out FONT_FILE

Deterministic: the same sources give the same bytes."""
import argparse
import json
import os
import sys

from fontTools import subset

# Printable ASCII covers digits, Latin letters and the punctuation of numbers and times.
ASCII = "".join(chr(c) for c in range(0x20, 0x7F))
# What a Chinese text may add around its words, even where no text has it yet.
CJK_PUNCTUATION = "，。、；：？！…—·～“”‘’（）《》〈〉【】「」『』〔〕％＋－×÷＝／０１２３４５６７８９　"
CODE_SUFFIXES = (".cpp", ".h")


def _json_strings(value):
    if isinstance(value, str):
        yield value
    elif isinstance(value, dict):
        for k, v in value.items():
            yield k
            yield from _json_strings(v)
    elif isinstance(value, list):
        for v in value:
            yield from _json_strings(v)


def _files(root, suffixes):
    for folder, dirs, names in os.walk(root):
        dirs.sort()
        for name in sorted(names):
            if name.endswith(suffixes):
                yield os.path.join(folder, name)


def _read_text(path):
    with open(path, "rb") as f:
        return f.read().decode("utf-8", errors="replace")


def shown_characters(assets, code):
    """Every character a table, layout or game source holds (the layouts' strings
    as JSON reads them, so escaped characters count), and ASCII and punctuation."""
    chars = set(ASCII) | set(CJK_PUNCTUATION)
    for path in _files(assets, (".csv", ".txt")):
        chars |= set(_read_text(path))
    for path in _files(assets, (".json",)):
        try:
            data = json.loads(_read_text(path))
        except ValueError as e:
            raise SystemExit(f"fontsubset: {path}: not JSON ({e})")
        for s in _json_strings(data):
            chars |= set(s)
    for path in _files(code, CODE_SUFFIXES):
        chars |= set(_read_text(path))
    return {c for c in chars if c.isprintable() and c != "\ufffd"}


def write_subset(font_file, chars, out):
    options = subset.Options()
    options.font_number = 0            # the first face of a collection (.ttc)
    options.layout_features = ["*"]
    options.name_IDs = ["*"]
    options.name_languages = ["*"]
    options.hinting = True
    options.notdef_outline = True
    options.recalc_timestamp = False   # the same bytes every time
    options.glyph_names = False
    font = subset.load_font(font_file, options)
    available = set(font.getBestCmap())
    wanted = {ord(c) for c in chars}
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=sorted(wanted & available))
    subsetter.subset(font)
    os.makedirs(os.path.dirname(out) or ".", exist_ok=True)
    font.save(out)
    return sorted(wanted - available)


def main(argv):
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--font", required=True, help="the whole CJK font (a .ttf or the first face of a .ttc)")
    ap.add_argument("--assets", required=True, help="the asset sources: tables and layouts")
    ap.add_argument("--code", required=True, help="the game's sources")
    ap.add_argument("--out", required=True)
    a = ap.parse_args(argv)
    chars = shown_characters(a.assets, a.code)
    missing = write_subset(a.font, chars, a.out)
    # The asset checker fails on these where a text needs them; here they are only noted.
    if missing:
        print(f"fontsubset: the font has no glyph for {len(missing)} characters the sources hold: " +
              " ".join(f"U+{c:04X}" for c in missing[:20]), file=sys.stderr)
    print(f"fontsubset: {len(chars)} characters, {os.path.getsize(a.out)} bytes")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
