#!/usr/bin/python3
"""Draws every picture, sprite sheet, skeleton and sound of the game into the
build's asset tree, reading the data tables so that art and data agree.

  genassets.py --tables ASSET_SOURCE_DIR --out BUILD_ASSET_DIR [--jobs N] [--stamp FILE]

Deterministic: the same tables give the same bytes. Independent pieces are
made in parallel worker processes."""
import argparse
import multiprocessing
import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import altar  # noqa: E402
import armature  # noqa: E402
import economy  # noqa: E402
import elements  # noqa: E402
import icons  # noqa: E402
import pictures  # noqa: E402
import rewards  # noqa: E402
import sheets  # noqa: E402
import sounds  # noqa: E402
import stageart  # noqa: E402
from tables import Tables  # noqa: E402

_out = None
_tables = None


def _init(out, tables):
    global _out, _tables
    _out, _tables = out, tables


def _skeleton_files(skel_rel, atlas_rel):
    return os.path.join(_out, skel_rel), os.path.join(_out, atlas_rel)


def run(job):
    kind, args = job
    if kind == "icons":
        icons.write_icon_sheet(_out, _tables)
    elif kind == "shop":
        icons.write_shop_sheet(_out, _tables)
    elif kind == "stage":
        icons.write_stage_sheet(_out, _tables)
    elif kind == "blade":
        icons.write_blade_sheet(_out, _tables)
    elif kind == "background":
        icons.write_background(_out, *args)
    elif kind == "singles":
        pictures.single_images(_out)
    elif kind == "widgets":
        pictures.widget_art(_out, _tables)
    elif kind == "altar":
        altar.write_altar_art(_out)
    elif kind == "rewards":
        rewards.write(_out)
    elif kind == "stageart":
        stageart.write(_out, _tables)
    elif kind == "armature":
        armature.write_marker(_out)
    elif kind == "economy":
        economy.write_art(_out)
    elif kind == "element":
        element, roles, skel_rel, atlas_rel = args
        sk = elements.build_element(element, set(roles), _tables.scene_obstacle_maps())
        sk.write(*_skeleton_files(skel_rel, atlas_rel))
    elif kind == "fixed":
        skel_rel, atlas_rel, builder, bargs = args
        elements.build_fixed(builder, bargs).write(*_skeleton_files(skel_rel, atlas_rel))
    elif kind == "sound":
        name, sargs = args
        getattr(sounds, name)(_out, *sargs)
    else:
        raise ValueError(kind)
    return kind


def plan(tables):
    jobs = [("icons", ()), ("shop", ()), ("stage", ()), ("blade", ()), ("singles", ()), ("widgets", ()),
            ("armature", ()), ("economy", ()), ("altar", ()), ("rewards", ()), ("stageart", ())]
    jobs += [("background", (m,)) for m in (0, 1, 2)]
    made = set()
    roles = tables.element_roles()
    menu = {skel: (anim, role) for skel, _, anim, role in elements.MENU_ACTORS}
    for e in tables.elements:
        if not e["skeleton"] or not e["atlas"]:
            continue
        skel_rel, atlas_rel = f"MapElement/{e['skeleton']}", f"MapElement/{e['atlas']}"
        if skel_rel in made:
            continue
        made.add(skel_rel)
        r = set(roles.get(e["index"], ()))
        if skel_rel in menu:
            r.add(f"menu:{menu[skel_rel][0]}")
        jobs.append(("element", (e, sorted(r), skel_rel, atlas_rel)))
    for skel_rel, atlas_rel, anim, role in elements.MENU_ACTORS:
        if skel_rel not in made:
            made.add(skel_rel)
            fake = dict(index=-1, skeleton=skel_rel[len("MapElement/"):], atlas=atlas_rel[len("MapElement/"):])
            jobs.append(("element", (fake, [role, f"menu:{anim}"], skel_rel, atlas_rel)))
    for skel_rel, atlas_rel, builder, bargs in elements.fixed_skeletons():
        if skel_rel not in made:
            made.add(skel_rel)
            jobs.append(("fixed", (skel_rel, atlas_rel, builder, bargs)))
    jobs += [("sound", j) for j in sounds.jobs(tables)]
    return jobs


def main(argv):
    ap = argparse.ArgumentParser(description=__doc__)
    ap.add_argument("--tables", required=True, help="folder holding Info/*.csv and ChapterInfo.csv")
    ap.add_argument("--out", required=True, help="the build's asset tree")
    ap.add_argument("--jobs", type=int, default=os.cpu_count() or 2)
    ap.add_argument("--stamp", help="file written when everything was made")
    ap.add_argument("--no-sheets", action="store_true",
                    help="leave every picture and atlas on a texture of its own (to compare screenshots)")
    a = ap.parse_args(argv)
    start = time.time()
    tables = Tables(a.tables)
    for rel in tables.missing:
        print(f"genassets: {rel} not found, using the built-in list", file=sys.stderr)
    jobs = plan(tables)
    # the slow pieces (sheets with many frames, music) go first
    jobs.sort(key=lambda j: (j[0] not in ("icons", "widgets", "sound"), j[0]))
    if a.jobs <= 1:
        _init(a.out, tables)
        for j in jobs:
            run(j)
    else:
        with multiprocessing.Pool(a.jobs, initializer=_init, initargs=(a.out, tables)) as pool:
            for _ in pool.imap_unordered(run, jobs):
                pass
    if not a.no_sheets:
        sheets.write_all(a.out)   # after every piece: it packs what they drew
    if a.stamp:
        with open(a.stamp, "w", encoding="utf-8") as f:
            f.write(f"{len(jobs)} pieces\n")
    print(f"genassets: {len(jobs)} pieces in {time.time() - start:.1f} s")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
