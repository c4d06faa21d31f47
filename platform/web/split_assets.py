#!/usr/bin/python3
"""Splits the asset tree for the page into what the start menu needs and the rest:

  split_assets.py --assets DIR --first DIR --rest FILE --rest-index FILE

- the first part (a folder, packaged with the program and loaded before its
  first frame): every file that is neither a picture nor a sound (tables,
  layouts, skeletons, atlases, sheet lists, fonts, shaders: small and well
  compressed), and the pictures and sounds of the logo and the start menu;
- the rest (one file, the pictures and sounds of every other screen, fetched
  by the page once the game shows its first frame): the files one after the
  other, in the order of its index, a JSON list of [path, size].

A file of the rest that the start menu reads would be missing there: the
browser test opens the menu with the rest held back and fails on any missing
file. Deterministic: the same tree gives the same bytes."""
import argparse
import glob
import json
import os
import re
import shutil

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
    shutil.rmtree(args.first, ignore_errors=True)
    index = []
    with open(args.rest, "wb") as rest:
        for path in tree(args.assets):
            source = os.path.join(args.assets, path)
            if path.endswith(DEFERRABLE) and path not in first:
                with open(source, "rb") as f:
                    data = f.read()
                rest.write(data)
                index.append([path, len(data)])
            else:
                os.makedirs(os.path.dirname(os.path.join(args.first, path)), exist_ok=True)
                shutil.copyfile(source, os.path.join(args.first, path))
    with open(args.rest_index, "w") as f:
        json.dump(index, f, separators=(",", ":"))
    return 0


if __name__ == "__main__":
    raise SystemExit(main())
