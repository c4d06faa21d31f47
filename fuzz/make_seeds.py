#!/usr/bin/env python3
"""Writes each fuzz target's seed corpus from the built asset tree: the shipped
tables, layouts, sheets, atlases, skeletons and armatures in the form its
target reads them, and saves made here with SQLite.

    make_seeds.py --assets BUILD/assets --tests tests/data --out BUILD/fuzz/seeds
"""
import argparse
import os
import pathlib
import shutil
import sqlite3
import tempfile


def write(out, target, name, data):
    folder = out / target
    folder.mkdir(parents=True, exist_ok=True)
    (folder / name).write_bytes(data)


def flat(path, root):
    return str(path.relative_to(root)).replace(os.sep, "_")


def tables(assets, out):
    # The first line names the table as the game opens it.
    for path in sorted(assets.rglob("*.csv")):
        relative = path.relative_to(assets).as_posix()
        write(out, "fuzz_tables", flat(path, assets), relative.encode() + b"\n" + path.read_bytes())


def skeleton_for(atlas):
    """The skeleton file read with an atlas: its own, else the folder's."""
    for name in ("skeleton" + atlas.stem + ".json", "skeleton.json"):
        if (atlas.parent / name).is_file():
            return atlas.parent / name
    return next(iter(sorted(atlas.parent.glob("*.json"))), None)


def skeletons(roots, out):
    for root in roots:
        for atlas in sorted(root.rglob("*.atlas")):
            write(out, "fuzz_atlas", flat(atlas, root), atlas.read_bytes())
            json = skeleton_for(atlas)
            if json is not None:
                write(out, "fuzz_skeleton", flat(atlas, root), atlas.read_bytes() + b"\0" + json.read_bytes())
        for armature in sorted(root.rglob("*.ExportJson")):
            write(out, "fuzz_armature", flat(armature, root), armature.read_bytes())
            write(out, "fuzz_skeleton", flat(armature, root), armature.read_bytes())


def copies(root, pattern, target, out):
    for path in sorted(root.rglob(pattern)):
        write(out, target, flat(path, root), path.read_bytes())


def saves(out):
    """Stores as the game leaves them, plus the odd ones it must cope with."""
    values = [("heroLevel0", "3"), ("heroActive0", "true"), ("coins", "1200"), ("diamonds", "-5"),
              ("itemCount7", "99999999999"), ("guideNum", "abc"), ("music", "false"), ("empty", "")]
    kinds = {
        "store_wal": ("WAL", "CREATE TABLE store (key TEXT PRIMARY KEY, value TEXT)", values),
        "store_delete": ("DELETE", "CREATE TABLE store (key TEXT PRIMARY KEY, value TEXT)", values[:3]),
        "store_empty": ("WAL", "CREATE TABLE store (key TEXT PRIMARY KEY, value TEXT)", []),
        "foreign_table": ("DELETE", "CREATE TABLE other (a, b)", []),
        "extra_column": ("DELETE", "CREATE TABLE store (key TEXT PRIMARY KEY, value TEXT, more)", []),
    }
    with tempfile.TemporaryDirectory() as scratch:
        for name, (journal, schema, rows) in kinds.items():
            path = os.path.join(scratch, name)
            db = sqlite3.connect(path)
            db.execute(f"PRAGMA journal_mode={journal}")
            db.execute(schema)
            if rows:
                db.executemany("INSERT INTO store VALUES (?, ?)", rows)
            db.commit()
            db.execute("PRAGMA wal_checkpoint(TRUNCATE)")
            db.close()
            write(out, "fuzz_store", name, pathlib.Path(path).read_bytes())
    write(out, "fuzz_store", "not_a_database", b"SQLite format 2\0 these are not pages")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--assets", required=True, type=pathlib.Path)
    parser.add_argument("--tests", required=True, type=pathlib.Path)
    parser.add_argument("--out", required=True, type=pathlib.Path)
    args = parser.parse_args()
    shutil.rmtree(args.out, ignore_errors=True)
    tables(args.assets, args.out)
    copies(args.assets / "UI", "*.json", "fuzz_layout", args.out)
    copies(args.assets, "*.plist", "fuzz_plist", args.out)
    copies(args.tests / "skeleton", "*.plist", "fuzz_plist", args.out)
    skeletons([args.assets, args.tests / "skeleton"], args.out)
    saves(args.out)


if __name__ == "__main__":
    main()
