#!/usr/bin/python3
"""Makes the folder a web server hands to players from the linked program:

  publish_page.py --program DIR --source DIR --assets DIR --out DIR

- brisklander.js, .wasm, .data and .rest get their content's hash in their
  names, so a browser never mixes a new build's files with a cached old one;
- index.html and the service worker get those names (and the sizes the
  loading bar counts, before and after compression, and the rest's list of
  files), the worker a version of its own;
- the icons (favicon, the installed app's icons) come from the hero's head in
  the game's icon sheet (the app's in 256 colours); a web app manifest names them;
- every file that compresses is written beside itself as .gz and .br, for a
  server to hand out as it is (serve_page.py does).
Deterministic: the same program and sources give the same bytes."""
import argparse
import gzip
import hashlib
import json
import os
import plistlib
import re
import shutil

import brotli
from PIL import Image

PROGRAM_FILES = ("js", "wasm", "data", "rest")
ICON_SHEET = "UI/Icon/icon"
ICON_FRAME = "100.png"   # the first hero's head
ICON_SIZES = (192, 512)
# Files below this are sent as they are: compression would save less than a header costs.
SMALLEST_COMPRESSED = 512


def content_hash(path):
    digest = hashlib.sha256()
    with open(path, "rb") as f:
        for block in iter(lambda: f.read(1 << 20), b""):
            digest.update(block)
    return digest.hexdigest()[:12]


def fill(template, marker, value):
    """Replaces /*MARKER*/... /*END*/ in a template with a JSON value."""
    pattern = re.compile(r"/\*" + marker + r"\*/.*?/\*END\*/", re.S)
    assert pattern.search(template), f"the template has no /*{marker}*/ slot"
    return pattern.sub(lambda _: json.dumps(value), template, count=1)


def hero_head(assets):
    with open(os.path.join(assets, ICON_SHEET + ".plist"), "rb") as f:
        frame = plistlib.load(f)["frames"][ICON_FRAME]["frame"]
    x, y, w, h = (int(n) for n in re.findall(r"-?\d+", frame))
    return Image.open(os.path.join(assets, ICON_SHEET + ".png")).convert("RGBA").crop((x, y, x + w, y + h))


def write_icons(assets, out):
    head = hero_head(assets)
    for size in ICON_SIZES:
        # In 256 colours: the head enlarged is all soft edges, 140 KB at 512 in full colour
        # (a fifth of the program), 25 KB so, and alike at a launcher's size.
        icon = head.resize((size, size), Image.LANCZOS).quantize(256, method=Image.Quantize.FASTOCTREE)
        icon.save(os.path.join(out, f"icon-{size}.png"), optimize=True)
    head.resize((32, 32), Image.LANCZOS).save(os.path.join(out, "favicon.ico"), sizes=[(32, 32)])
    return [{"src": f"icon-{s}.png", "sizes": f"{s}x{s}", "type": "image/png", "purpose": "any"}
            for s in ICON_SIZES]


def write_manifest(out, icons):
    manifest = {
        "name": "Brisk Lander", "short_name": "Brisk Lander", "start_url": "./index.html", "scope": "./",
        "display": "fullscreen", "orientation": "landscape", "background_color": "#1d2a4a",
        "theme_color": "#1d2a4a", "icons": icons,
    }
    with open(os.path.join(out, "manifest.webmanifest"), "w") as f:
        json.dump(manifest, f, indent=2)


def compress(path):
    with open(path, "rb") as f:
        data = f.read()
    if len(data) < SMALLEST_COMPRESSED:
        return
    # Brotli's largest window (16 MB) finds the repeats across the pictures of a package.
    packed = {".gz": gzip.compress(data, 9, mtime=0), ".br": brotli.compress(data, quality=11, lgwin=24)}
    for suffix, bytes_ in packed.items():
        if len(bytes_) < len(data) * 0.95:
            with open(path + suffix, "wb") as f:
                f.write(bytes_)


def sent_size(path):
    """What a file takes over the network from a server that hands out its .br copy."""
    return os.path.getsize(path + ".br" if os.path.exists(path + ".br") else path)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--program", required=True, help="the linker's brisklander.js, .wasm and .data, and the rest of the assets")
    parser.add_argument("--source", required=True, help="platform/web: index.html and service-worker.js")
    parser.add_argument("--assets", required=True, help="the asset tree, for the icons")
    parser.add_argument("--out", required=True)
    args = parser.parse_args()

    shutil.rmtree(args.out, ignore_errors=True)
    os.makedirs(args.out)
    files = {}
    for kind in PROGRAM_FILES:
        source = os.path.join(args.program, "brisklander." + kind)
        name = f"brisklander.{content_hash(source)}.{kind}"
        shutil.copyfile(source, os.path.join(args.out, name))
        compress(os.path.join(args.out, name))
        files[kind] = {"name": name, "size": os.path.getsize(source), "sent": sent_size(os.path.join(args.out, name))}
    with open(os.path.join(args.program, "brisklander.rest.json")) as f:
        files["rest"]["files"] = json.load(f)

    with open(os.path.join(args.source, "index.html")) as f:
        page = fill(f.read(), "FILES", files)
    with open(os.path.join(args.out, "index.html"), "w") as f:
        f.write(page)

    icons = write_icons(args.assets, args.out)
    write_manifest(args.out, icons)
    cached = sorted([f["name"] for f in files.values()] + ["favicon.ico", "manifest.webmanifest"] +
                    [i["src"] for i in icons])
    version = hashlib.sha256((page + "".join(cached)).encode()).hexdigest()[:12]
    with open(os.path.join(args.source, "service-worker.js")) as f:
        worker = fill(fill(f.read(), "VERSION", version), "FILES", cached)
    with open(os.path.join(args.out, "service-worker.js"), "w") as f:
        f.write(worker)

    program_files = {f["name"] for f in files.values()}   # compressed already, for their sizes sent
    for name in sorted(os.listdir(args.out)):
        if name not in program_files and not name.endswith((".gz", ".br")):
            compress(os.path.join(args.out, name))
    return 0


if __name__ == "__main__":
    raise SystemExit(main())
