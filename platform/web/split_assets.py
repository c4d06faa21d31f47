#!/usr/bin/python3
"""Splits the asset tree for the page into what the start menu needs and the rest:

  split_assets.py --assets DIR --first DIR --rest FILE --rest-index FILE

- the first part (a folder, packaged with the program and loaded before its
  first frame): every file that is neither a picture nor a sound (tables,
  layouts, skeletons, atlases, sheet lists, fonts, shaders: small and well
  compressed), and the pictures and sounds of the logo and the start menu;
  Its pictures' pixel data is stored rather than deflated, but for long runs
  of zero bytes (clear space), and filtered the way brotli packs best: the
  same pixels, byte for byte, in files a little over half their decoded size.
  The package as a whole is sent brotli-compressed, which packs these rows
  about a third smaller than the pictures' own deflate does (plain pictures,
  which gain little for many times their bytes in memory, stay deflated);
- the rest (one file, the pictures and sounds of every other screen, fetched
  by the page once the game shows its first frame): the files one after the
  other, in the order of its index, a JSON list of [path, size]. Its pictures
  are stored the same way.
- left out: the files of pictures packed into a shared sheet. Once the sheet
  index is loaded (the loading screen after the start menu) the game draws
  them from the sheet's page and never opens their files, unless the index
  names them to decode while loading; the start menu's are in the first part.

A file of the rest that the start menu reads would be missing there: the
browser test opens the menu with the rest held back and fails on any missing
file. Deterministic: the same tree gives the same bytes."""
import argparse
import glob
import io
import json
import os
import plistlib
import re
import shutil
import struct
import zlib

import brotli
from PIL import Image, ImageChops

DEFERRABLE = (".png", ".mp3")
# The start menu's layouts (and those of its settings pop-up and the help and about
# pages it opens): the pictures they name.
MENU_LAYOUTS = ("UI/ui_start.json", "UI/ui_shezhi_1.json", "UI/ui_help.json", "UI/ui_about.json")
# The skeletons that walk over the start menu: the texture pages of their atlases.
MENU_ATLASES = ("MapElement/dixuelingzhu/*.atlas", "MapElement/hanzhu/*.atlas", "MapElement/baihu/*.atlas",
                "MapElement/bingnv/*.atlas")
# Named in the logo's and the menu's code.
MENU_FILES = ("Image/zblogo.png", "Music/common_click_feedback.mp3")
NAMED_FILE = re.compile(r'"([^"]+\.(?:png|mp3))"')
SHEET_INDEX = "Sheets/index.txt"


def menu_files(assets):
    """The pictures and sounds the logo and the start menu show or play."""
    wanted = set(MENU_FILES)
    for layout in MENU_LAYOUTS:
        with open(os.path.join(assets, layout), encoding="utf-8") as f:
            wanted.update(NAMED_FILE.findall(f.read()))
    for pattern in MENU_ATLASES:
        for atlas in sorted(glob.glob(os.path.join(assets, pattern))):
            with open(atlas, encoding="utf-8") as f:
                page = f.readline().strip()   # an atlas begins with its page's file, relative to itself
            wanted.add(os.path.relpath(os.path.normpath(os.path.join(os.path.dirname(atlas), page)), assets))
    missing = sorted(w for w in wanted if not os.path.isfile(os.path.join(assets, w)))
    if missing:
        raise SystemExit("split_assets.py: the start menu names files the tree lacks: " + ", ".join(missing))
    return wanted


def drawn_from_sheets(assets):
    """The pictures packed into the shared sheets that the game never opens: every
    frame of the sheets the index lists but for the pictures it names to decode."""
    with open(os.path.join(assets, SHEET_INDEX), encoding="utf-8") as f:
        listed = [line.strip() for line in f if line.strip()]
    packed = set()
    for sheet in (entry for entry in listed if entry.endswith(".plist")):
        with open(os.path.join(assets, sheet), "rb") as f:
            packed.update(plistlib.load(f)["frames"])
    return {name for name in packed if os.path.isfile(os.path.join(assets, name))} - set(listed)


PNG_SIGNATURE = b"\x89PNG\r\n\x1a\n"
RGBA8 = (8, 6, 0)   # bit depth, colour type, interlace: what the generator writes
PICTURE_FILE_BYTES = 16 << 20   # the most the game reads of a picture file (engine/core/DataLimits.h)
# A picture's pixels are stored where each byte more in the page's memory saves at least
# this much of a byte over the network (sheets and pictures of many colours, not plain backdrops).
MEMORY_PER_BYTE_SAVED = 100
ZERO_RUN = re.compile(rb"\x00{256,}")
LAST_EMPTY_BLOCK = b"\x01\x00\x00\xff\xff"   # a final stored block of no bytes


def deflated(data, level):
    """A piece of a deflate stream, ending on a byte boundary and not final."""
    if not data:
        return b""
    piece = zlib.compressobj(level, zlib.DEFLATED, -15)
    return piece.compress(data) + piece.flush(zlib.Z_FULL_FLUSH)


def mostly_stored(data):
    """A zlib stream of `data` whose bytes stand as they are (stored blocks), but for
    the long runs of zero bytes, which are deflated."""
    out, at = [b"\x78\x01"], 0
    for run in ZERO_RUN.finditer(data):
        out += [deflated(data[at:run.start()], 0), deflated(data[run.start():run.end()], 9)]
        at = run.end()
    out += [deflated(data[at:], 0), LAST_EMPTY_BLOCK, struct.pack(">I", zlib.adler32(data))]
    return b"".join(out)


def filtered_for_brotli(data):
    """The rows of an 8-bit RGBA picture, each under the same PNG filter: none, the
    difference to the left or to the row above, whichever brotli packs smallest. (The
    encoder's filter per row suits its own deflate; brotli does better with one throughout.)"""
    picture = Image.open(io.BytesIO(data))
    picture.load()
    w, h = picture.size
    left, above = Image.new("RGBA", (w, h)), Image.new("RGBA", (w, h))
    left.paste(picture.crop((0, 0, w - 1, h)), (1, 0))
    above.paste(picture.crop((0, 0, w, h - 1)), (0, 1))
    candidates = []
    for kind, rows in ((0, picture), (1, ImageChops.subtract_modulo(picture, left)),
                       (2, ImageChops.subtract_modulo(picture, above))):
        raw, stride = rows.tobytes(), 4 * w
        candidates.append(b"".join(bytes([kind]) + raw[y * stride:(y + 1) * stride] for y in range(h)))
    return min(candidates, key=packed_size)


def packed_size(data):
    """About what brotli makes of the bytes in the page's package (a quicker quality)."""
    return len(brotli.compress(data, quality=5, lgwin=24))


def stored_png(data):
    """The same PNG with its image data mostly stored; the other chunks as they were."""
    assert data.startswith(PNG_SIGNATURE), "not a PNG"
    chunks, at = [], len(PNG_SIGNATURE)
    while at < len(data):
        length, kind = struct.unpack(">I4s", data[at:at + 8])
        chunks.append((kind, data[at + 8:at + 8 + length]))
        at += 12 + length
    width, height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", chunks[0][1])
    if (depth, colour, interlace) == RGBA8 and width > 1 and height > 1:
        pixels = filtered_for_brotli(data)
    else:
        pixels = zlib.decompress(b"".join(body for kind, body in chunks if kind == b"IDAT"))
    out, pixels_written = [PNG_SIGNATURE], False
    for kind, body in chunks:
        if kind == b"IDAT":
            if pixels_written:
                continue   # the first image data chunk holds them all
            body, pixels_written = mostly_stored(pixels), True
        out.append(struct.pack(">I4s", len(body), kind) + body + struct.pack(">I", zlib.crc32(kind + body)))
    return b"".join(out)


def for_the_package(path, png):
    """The picture stored, or as it is where storing costs too much memory for what it saves."""
    stored = stored_png(png)
    if len(stored) > PICTURE_FILE_BYTES:
        print(f"split_assets.py: {path} stored would take {len(stored)} bytes, too many: kept deflated")
        return png
    saved = packed_size(png) - packed_size(stored)
    return stored if len(stored) - len(png) < MEMORY_PER_BYTE_SAVED * saved else png


def tree(assets):
    for root, dirs, files in os.walk(assets):
        dirs.sort()
        for name in sorted(files):
            yield os.path.relpath(os.path.join(root, name), assets)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--assets", required=True, help="the native build's asset tree")
    parser.add_argument("--first", required=True, help="the folder the program's package is made of")
    parser.add_argument("--rest", required=True, help="the file of every other picture and sound")
    parser.add_argument("--rest-index", required=True, help="its JSON list of [path, size]")
    args = parser.parse_args()

    first = menu_files(args.assets)
    unread = drawn_from_sheets(args.assets) - first
    shutil.rmtree(args.first, ignore_errors=True)
    index = []
    with open(args.rest, "wb") as rest:
        for path in tree(args.assets):
            if path in unread:
                continue
            with open(os.path.join(args.assets, path), "rb") as f:
                data = f.read()
            if path.endswith(".png"):
                data = for_the_package(path, data)
            if path.endswith(DEFERRABLE) and path not in first:
                rest.write(data)
                index.append([path, len(data)])
            else:
                os.makedirs(os.path.dirname(os.path.join(args.first, path)), exist_ok=True)
                with open(os.path.join(args.first, path), "wb") as out:
                    out.write(data)
    with open(args.rest_index, "w") as f:
        json.dump(index, f, separators=(",", ":"))
    return 0


if __name__ == "__main__":
    raise SystemExit(main())
