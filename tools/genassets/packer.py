"""Packs named pictures into one texture and writes it as an XML property-list
sprite sheet or as a text texture atlas (docs/formats.md)."""
import os
from xml.sax.saxutils import escape

from PIL import Image

PAD = 2


def pack(images, max_width=1024):
    """Shelf packing, tallest first; returns (page size, {name: (x, y, w, h)}).
    The order only depends on sizes and names, so output is reproducible."""
    order = sorted(images.items(), key=lambda kv: (-kv[1].height, -kv[1].width, kv[0]))
    widest = max((im.width for im in images.values()), default=1) + 2 * PAD
    width = max(64, widest)
    area = sum((im.width + PAD) * (im.height + PAD) for im in images.values())
    while width < max_width and width * width < area * 1.3:
        width *= 2
    width = max(width, widest)
    x = y = PAD
    shelf = 0
    rects = {}
    for name, im in order:
        if x + im.width + PAD > width:
            x = PAD
            y += shelf + PAD
            shelf = 0
        rects[name] = (x, y, im.width, im.height)
        x += im.width + PAD
        shelf = max(shelf, im.height)
    height = y + shelf + PAD
    return (width, height), rects


def compose(images, size, rects):
    page = Image.new("RGBA", size, (0, 0, 0, 0))
    for name, (x, y, _w, _h) in rects.items():
        page.alpha_composite(images[name].convert("RGBA"), (x, y))
    return page


def save_png(img, path):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    img.save(path, "PNG", optimize=False, compress_level=6)


def sheet_plist(rects, texture_name, size):
    """The property-list text of a sprite sheet: {frame name: (x, y, w, h)} on a texture of `size`."""
    out = ['<?xml version="1.0" encoding="UTF-8"?>',
           '<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">',
           '<plist version="1.0">', "<dict>", "  <key>frames</key>", "  <dict>"]
    for name in sorted(rects):
        x, y, w, h = rects[name]
        out += [f"    <key>{escape(name)}</key>", "    <dict>",
                f"      <key>frame</key><string>{{{{{x},{y}}},{{{w},{h}}}}}</string>",
                "      <key>offset</key><string>{0,0}</string>",
                "      <key>rotated</key><false/>",
                f"      <key>sourceColorRect</key><string>{{{{0,0}},{{{w},{h}}}}}</string>",
                f"      <key>sourceSize</key><string>{{{w},{h}}}</string>",
                "    </dict>"]
    out += ["  </dict>", "  <key>metadata</key>", "  <dict>",
            "    <key>format</key><integer>2</integer>",
            f"    <key>textureFileName</key><string>{escape(texture_name)}</string>",
            f"    <key>size</key><string>{{{size[0]},{size[1]}}}</string>",
            "  </dict>", "</dict>", "</plist>", ""]
    return "\n".join(out)


def write_sheet(images, plist_path, max_width=2048):
    """Writes `plist_path` and its texture (same name, .png) beside it."""
    size, rects = pack(images, max_width)
    png_path = os.path.splitext(plist_path)[0] + ".png"
    save_png(compose(images, size, rects), png_path)
    with open(plist_path, "w", encoding="utf-8") as f:
        f.write(sheet_plist(rects, os.path.basename(png_path), size))
    return rects


def write_atlas(images, atlas_path, max_width=1024):
    """Writes a one-page text atlas and its page picture (named after the atlas)."""
    size, rects = pack(images, max_width)
    page_name = os.path.splitext(os.path.basename(atlas_path))[0] + ".png"
    save_png(compose(images, size, rects), os.path.join(os.path.dirname(atlas_path), page_name))
    out = [page_name, f"size: {size[0]},{size[1]}", "format: RGBA8888", "filter: Linear,Linear", "repeat: none"]
    for name in sorted(rects):
        x, y, w, h = rects[name]
        out += [name, "  rotate: false", f"  xy: {x}, {y}", f"  size: {w}, {h}",
                f"  orig: {w}, {h}", "  offset: 0, 0", "  index: -1"]
    os.makedirs(os.path.dirname(atlas_path), exist_ok=True)
    with open(atlas_path, "w", encoding="utf-8") as f:
        f.write("\n".join(out) + "\n")
    return rects
