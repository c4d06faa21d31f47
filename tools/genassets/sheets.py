"""Shared texture sheets: pictures and skeleton atlases that are drawn together
are packed into the same texture pages after every other piece is made, so a
frame binds few textures. Any module's output takes part: a module adds its
files to a sheet with one line at import time,

    sheets.share("Sheets/hub", "UI/altar/*.png")          # pictures, by glob
    sheets.share_atlases("Sheets/run", "MapElement/newfoe/*.atlas")
    sheets.preload("UI/bg/altar.png")                     # too big to share: decoded while loading

Pictures keep their own files (code that reads a file still finds it) and are
listed again as frames named by their path ("UI/widget/close.png") in
"Sheets/NAME_K.plist"; the engine draws a picture from its sheet once
"Sheets/index.txt" is loaded. The index also lists the big pictures to
decode during the loading scene, so that no screen stalls on its first frame. Atlases are rewritten in place to point at the
shared page. docs/art.md explains the rules."""
import glob
import os

from PIL import Image

from packer import save_png, sheet_plist

PAGE_WIDE = 2048  # pages are at most this wide and high; every GL 3.3 driver and nearly every
PAGE_HIGH = 4096  # GLES 2 device takes 4096, and one tall page beats two pages to switch between
PAD = 2           # pixels between pictures (a picture's own edge pixels, clear around atlas regions)
LARGEST = 1024    # larger pictures a pattern matches (backdrops) keep a texture of their own; a file
                  # named without wildcards is packed whatever its size (another sheet's picture)
INDEX = "Sheets/index.txt"

_pictures = {}    # sheet -> [glob]
_atlases = {}     # sheet -> [glob]
_preloads = []    # [glob]


def share(sheet, *patterns):
    """Packs the picture files matching the patterns (relative to the asset tree) into `sheet`."""
    _pictures.setdefault(sheet, []).extend(patterns)


def share_atlases(sheet, *patterns):
    """Moves the regions of the text atlases matching the patterns onto the pages of `sheet`."""
    _atlases.setdefault(sheet, []).extend(patterns)


def preload(*patterns):
    """Lists the picture files matching the patterns in the index, to be decoded while loading."""
    _preloads.extend(patterns)


# The hub and its pop-ups, with the run's buttons and counters; the run's actors.
share("Sheets/hub", "UI/widget/*.png", "UI/words/*.png", "UI/title/*.png", "UI/digits/*.png", "UI/other/*.png",
      "Image/atkB.png", "Image/summonButton.png", "Image/th.png", "Image/redLine.png", "CityIcon/choujiang.png")
share_atlases("Sheets/hub", "CityIcon/*.atlas")
# The stage map and battle preparation, opened over the hub, and the departure.
share("Sheets/hub", "UI/stage/*.png")
share_atlases("Sheets/hub", "Image/chuzhengdonghua/*.atlas")
share_atlases("Sheets/run", "MapElement/**/*.atlas")
share("Sheets/run", "MapElement/bingnv/Atk1.png")
# The icon and blade sheets' pictures: their frames are drawn from the shared page.
share("Sheets/run", "UI/Icon/icon.png", "Image/daoguang.png")
# Backdrops of the screens and the run's maps, and the run's blade sheet.
preload("UI/bg/*.png", "UI/stage/page_*.png", "BackGround/*.png", "Image/daoguang.png")


def _matches(out_dir, patterns, ext):
    found = set()
    for pattern in patterns:
        for path in glob.glob(os.path.join(out_dir, pattern), recursive=True):
            if path.endswith(ext) and "/Sheets/" not in path:
                found.add(os.path.relpath(path, out_dir))
    return sorted(found)


def read_atlas(path):
    """Pages of a text atlas as [(image name, [(region name, {key: value})])]; see docs/formats.md."""
    pages, page, region = [], None, None
    with open(path, encoding="utf-8") as f:
        for raw in f:
            line = raw.rstrip("\n")
            if not line.strip():
                page = region = None
                continue
            if page is None:
                page = (line.strip(), [])
                pages.append(page)
            elif ":" in line:
                key, value = (s.strip() for s in line.split(":", 1))
                if region is not None:
                    region[1][key] = value
            else:
                region = (line.strip(), {})
                page[1].append(region)
    return pages


def _numbers(text):
    return [int(v) for v in text.split(",")]


def _atlas_pieces(out_dir, atlas_rel):
    """The regions of an atlas cut out of its pages: [(region name, picture, properties)]."""
    folder = os.path.dirname(os.path.join(out_dir, atlas_rel))
    pieces = []
    for image_name, regions in read_atlas(os.path.join(out_dir, atlas_rel)):
        page = Image.open(os.path.join(folder, image_name)).convert("RGBA")
        for name, props in regions:
            x, y = _numbers(props["xy"])
            w, h = _numbers(props["size"])
            if props.get("rotate", "false") == "true":
                w, h = h, w   # stored turned: it occupies h x w pixels; kept as it is stored
            pieces.append((name, page.crop((x, y, x + w, y + h)), props))
    return pieces


def _extruded(img):
    """The picture with PAD pixels of its own edge around it, so that filtering
    at its border samples the picture, as with a texture of its own."""
    w, h = img.size
    out = Image.new("RGBA", (w + 2 * PAD, h + 2 * PAD))
    out.paste(img, (PAD, PAD))
    out.paste(img.crop((0, 0, w, 1)).resize((w, PAD)), (PAD, 0))
    out.paste(img.crop((0, h - 1, w, h)).resize((w, PAD)), (PAD, h + PAD))
    out.paste(out.crop((PAD, 0, PAD + 1, h + 2 * PAD)).resize((PAD, h + 2 * PAD)), (0, 0))
    out.paste(out.crop((w + PAD - 1, 0, w + PAD, h + 2 * PAD)).resize((PAD, h + 2 * PAD)), (w + PAD, 0))
    return out


def _pack_pages(sizes):
    """Shelves, tallest first, over as many pages as needed; the
    order only depends on sizes and keys. Returns {key: (page, x, y)} of the
    picture's own top-left pixel and the pages' used sizes."""
    order = sorted(sizes, key=lambda k: (-sizes[k][1], -sizes[k][0], k))
    places, used = {}, [[0, 0]]
    x = y = shelf = 0
    for key in order:
        w, h = sizes[key][0] + 2 * PAD, sizes[key][1] + 2 * PAD
        if x + w > PAGE_WIDE:
            x, y, shelf = 0, y + shelf, 0
        if y + h > PAGE_HIGH:
            used.append([0, 0])
            x = y = shelf = 0
        places[key] = (len(used) - 1, x + PAD, y + PAD)
        x += w
        shelf = max(shelf, h)
        used[-1][0] = max(used[-1][0], x)
        used[-1][1] = max(used[-1][1], y + shelf)
    return places, [(_even(w), _even(h)) for w, h in used]


def _even(n):
    return max(4, (n + 3) // 4 * 4)


def _write_atlas(path, page_names, regions):
    """regions: [(name, page index, x, y, properties)] in their original order."""
    by_page = {}
    for name, k, x, y, props in regions:
        by_page.setdefault(k, []).append((name, x, y, props))
    out = []
    for k in sorted(by_page):
        image, size = page_names[k]
        if out:
            out.append("")
        out += [image, f"size: {size[0]},{size[1]}", "format: RGBA8888", "filter: Linear,Linear", "repeat: none"]
        for name, x, y, props in by_page[k]:
            out.append(name)
            props = dict(props, xy=f"{x}, {y}")
            for key in ("rotate", "xy", "size", "orig", "offset", "index"):
                if key in props:
                    out.append(f"  {key}: {props[key]}")
    with open(path, "w", encoding="utf-8") as f:
        f.write("\n".join(out) + "\n")


def _make_sheet(out_dir, sheet, picture_files, named_files, atlas_files):
    images = {}
    for rel in picture_files:
        img = Image.open(os.path.join(out_dir, rel)).convert("RGBA")
        if rel in named_files or (img.width <= LARGEST and img.height <= LARGEST):
            images[("picture", rel)] = img
    atlas_regions = {}
    for rel in atlas_files:
        atlas_regions[rel] = []
        for name, img, props in _atlas_pieces(out_dir, rel):
            key = ("region", rel, name)
            images[key] = img
            atlas_regions[rel].append((name, key, props))
    if not images:
        return []
    places, page_sizes = _pack_pages({k: im.size for k, im in images.items()})
    pages = [Image.new("RGBA", size, (0, 0, 0, 0)) for size in page_sizes]
    for key, img in images.items():
        k, x, y = places[key]
        # A picture had a texture of its own (edges clamped); atlas regions had clear space around them.
        if key[0] == "picture":
            pages[k].paste(_extruded(img), (x - PAD, y - PAD))
        else:
            pages[k].paste(img, (x, y))
    written = []
    for k, page in enumerate(pages):
        png_rel = f"{sheet}_{k}.png"
        save_png(page, os.path.join(out_dir, png_rel))
        frames = {key[1]: (x, y, images[key].width, images[key].height)
                  for key, (pk, x, y) in places.items() if key[0] == "picture" and pk == k}
        if frames:
            plist_rel = f"{sheet}_{k}.plist"
            with open(os.path.join(out_dir, plist_rel), "w", encoding="utf-8") as f:
                f.write(sheet_plist(frames, os.path.basename(png_rel), page.size))
            written.append(plist_rel)
        written.append(png_rel)
    for rel, regions in atlas_regions.items():
        folder = os.path.dirname(rel)
        own_pages = [os.path.join(out_dir, folder, image) for image, _ in read_atlas(os.path.join(out_dir, rel))]
        names = {k: (os.path.relpath(f"{sheet}_{k}.png", folder), page_sizes[k]) for k in range(len(pages))}
        _write_atlas(os.path.join(out_dir, rel), names,
                     [(name,) + places[key] + (props,) for name, key, props in regions])
        for path in own_pages:   # nothing names an atlas's own page any more
            if "/Sheets/" not in os.path.normpath(path) and os.path.exists(path):
                os.remove(path)
    return written


def write_all(out_dir):
    """Packs every registered sheet and writes the index the engine loads
    ("Sheets/index.txt": the sheets' files, then the pictures to preload, one a line)."""
    written = []
    for sheet in sorted(set(_pictures) | set(_atlases)):
        patterns = _pictures.get(sheet, [])
        named = {p for p in patterns if not any(c in p for c in "*?[")}
        written += _make_sheet(out_dir, sheet, _matches(out_dir, patterns, ".png"), named,
                               _matches(out_dir, _atlases.get(sheet, []), ".atlas"))
    written += [rel for rel in _matches(out_dir, _preloads, ".png") if rel not in written]
    os.makedirs(os.path.join(out_dir, os.path.dirname(INDEX)), exist_ok=True)
    with open(os.path.join(out_dir, INDEX), "w", encoding="utf-8") as f:
        f.write("".join(line + "\n" for line in written))
    return written
