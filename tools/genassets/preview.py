"""Draws skeletons from the generated files (skeleton JSON + atlas) into a
contact sheet, so the art can be looked at without the game:

  preview.py ASSET_DIR OUT.png [--anim NAME --time T] SKELETON ATLAS [SKELETON ATLAS ...]
  preview.py ASSET_DIR OUT.png --elements   (every map element of Info/MapElement.csv)

Poses follow docs/formats.md: timeline values add to the set-up pose (scale
multiplies), keys interpolate linearly unless stepped."""
import json
import math
import os
import sys

from PIL import Image, ImageDraw

from canvas import text_image
from tables import Tables


def read_atlas(path):
    """{region name: picture} of a text atlas: a page line, unindented page
    properties, then region names with indented properties."""
    regions, img, cur, page = {}, None, None, None
    with open(path, encoding="utf-8") as f:
        for line in f:
            line = line.rstrip("\n")
            if not line.strip():
                page = None
            elif page is None:
                page = line.strip()
                img = Image.open(os.path.join(os.path.dirname(path), page)).convert("RGBA")
                cur = None
            elif line.startswith((" ", "\t")) and cur is not None:
                k, v = [p.strip() for p in line.split(":", 1)]
                regions[cur][k] = v
            elif ":" in line and cur is None:
                continue  # page property
            else:
                cur = line.strip()
                regions[cur] = {"page": img}
    out = {}
    for name, r in regions.items():
        x, y = [int(v) for v in r["xy"].split(",")]
        w, h = [int(v) for v in r["size"].split(",")]
        out[name] = r["page"].crop((x, y, x + w, y + h))
    return out


def _sample(keys, t, fields, default):
    if not keys:
        return default
    if t <= keys[0]["time"]:
        return tuple(keys[0].get(f, d) for f, d in zip(fields, default))
    for a, b in zip(keys, keys[1:]):
        if a["time"] <= t < b["time"]:
            if a.get("curve") == "stepped":
                return tuple(a.get(f, d) for f, d in zip(fields, default))
            u = (t - a["time"]) / (b["time"] - a["time"])
            return tuple(a.get(f, d) + (b.get(f, d) - a.get(f, d)) * u for f, d in zip(fields, default))
    return tuple(keys[-1].get(f, d) for f, d in zip(fields, default))


def pose(skel, anim_name=None, t=0.0):
    """World transforms of every bone and the visible attachments, in draw order."""
    anim = skel.get("animations", {}).get(anim_name, {}) if anim_name else {}
    bt = anim.get("bones", {})
    world = {}
    for b in skel["bones"]:
        tl = bt.get(b["name"], {})
        (rot,) = _sample(tl.get("rotate", []), t, ("angle",), (0,))
        dx, dy = _sample(tl.get("translate", []), t, ("x", "y"), (0, 0))
        sx, sy = _sample(tl.get("scale", []), t, ("x", "y"), (1, 1))
        x, y = b.get("x", 0) + dx, b.get("y", 0) + dy
        r = math.radians(b.get("rotation", 0) + rot)
        sx *= b.get("scaleX", 1)
        sy *= b.get("scaleY", 1)
        local = (math.cos(r) * sx, -math.sin(r) * sy, x, math.sin(r) * sx, math.cos(r) * sy, y)
        p = world.get(b.get("parent"))
        if p is None:
            world[b["name"]] = local
        else:
            a, bb, c, d, e, f = p
            la, lb, lc, ld, le, lf = local
            world[b["name"]] = (a * la + bb * ld, a * lb + bb * le, a * lc + bb * lf + c,
                                d * la + e * ld, d * lb + e * le, d * lc + e * lf + f)
    st = anim.get("slots", {})
    out = []
    for s in skel["slots"]:
        att = s.get("attachment")
        keys = st.get(s["name"], {}).get("attachment", [])
        for k in keys:
            if k["time"] <= t:
                att = k.get("name")
        if not att:
            continue
        color = s.get("color", "ffffffff")
        ck = st.get(s["name"], {}).get("color", [])
        if ck:
            prev = [k for k in ck if k["time"] <= t]
            color = (prev[-1] if prev else ck[0])["color"]
        a = skel["skins"]["default"].get(s["name"], {}).get(att)
        if a:
            out.append((world[s["bone"]], a, att, int(color[6:8], 16) / 255.0))
    return out


def render(skel, regions, anim=None, t=0.0, size=(220, 240), origin=(110, 220), scale=1.0):
    canvas = Image.new("RGBA", size, (0, 0, 0, 0))
    for m, a, att, alpha in pose(skel, anim, t):
        img = regions.get(a.get("path", att))
        if img is None or alpha <= 0.01:
            continue
        r = math.radians(a.get("rotation", 0))
        asx, asy = a.get("scaleX", 1), a.get("scaleY", 1)
        w, h = img.size
        # attachment-local -> bone -> world -> canvas (y down)
        la = (math.cos(r) * asx * w / w, -math.sin(r) * asy, a.get("x", 0),
              math.sin(r) * asx, math.cos(r) * asy, a.get("y", 0))
        A, B, C, D, E, F = m
        wa, wb, wc = A * la[0] + B * la[3], A * la[1] + B * la[4], A * la[2] + B * la[5] + C
        wd, we, wf = D * la[0] + E * la[3], D * la[1] + E * la[4], D * la[2] + E * la[5] + F
        # map canvas pixel (u, v) back to image pixel: image coords centred, y down
        ox, oy = origin
        fa, fb, fc = wa * scale, wb * scale, wc * scale + ox
        fd, fe, ff = -wd * scale, -we * scale, -wf * scale + oy
        # canvas = M * (ix - w/2, -(iy - h/2)) ; invert the 2x2
        m00, m01, m10, m11 = fa, -fb, fd, -fe
        det = m00 * m11 - m01 * m10
        if abs(det) < 1e-9:
            continue
        i00, i01, i10, i11 = m11 / det, -m01 / det, -m10 / det, m00 / det
        tx, ty = fc, ff
        coeffs = (i00, i01, -(i00 * tx + i01 * ty) + w / 2, i10, i11, -(i10 * tx + i11 * ty) + h / 2)
        layer = img.transform(size, Image.AFFINE, coeffs, Image.BILINEAR)
        if alpha < 1:
            layer.putalpha(layer.getchannel("A").point(lambda v: int(v * alpha)))
        canvas.alpha_composite(layer)
    return canvas


def contact_sheet(entries, out, cols=6, cell=(220, 250), anim=None, t=0.0, scale=1.0):
    rows = (len(entries) + cols - 1) // cols
    sheet = Image.new("RGBA", (cols * cell[0], rows * cell[1]), (70, 90, 110, 255))
    d = ImageDraw.Draw(sheet)
    for i, (label, skel_path, atlas_path, anim_name) in enumerate(entries):
        x, y = (i % cols) * cell[0], (i // cols) * cell[1]
        d.rectangle((x + 2, y + 2, x + cell[0] - 3, y + cell[1] - 3), outline=(200, 210, 220, 255))
        try:
            skel = json.load(open(skel_path, encoding="utf-8"))
            regions = read_atlas(atlas_path)
            img = render(skel, regions, anim_name or anim, t, (cell[0], cell[1] - 24),
                         (cell[0] // 2, cell[1] - 44), scale)
            sheet.alpha_composite(img, (x, y + 4))
        except Exception as e:  # a broken file shows as a red cell, the sheet goes on
            d.rectangle((x + 10, y + 10, x + cell[0] - 10, y + cell[1] - 30), fill=(160, 30, 30, 255))
            label += f" ({type(e).__name__})"
        lab = text_image(label, 14)
        sheet.alpha_composite(lab, (x + 6, y + cell[1] - 22))
    sheet.save(out)


def main(argv):
    asset_dir, out = argv[0], argv[1]
    rest = argv[2:]
    anim, t = None, 0.0
    if "--anim" in rest:
        i = rest.index("--anim")
        anim = rest[i + 1]
        del rest[i:i + 2]
    if "--time" in rest:
        i = rest.index("--time")
        t = float(rest[i + 1])
        del rest[i:i + 2]
    entries = []
    if rest and rest[0] == "--elements":
        tables = Tables(asset_dir)
        for e in tables.elements:
            entries.append((f"{e['index']} {os.path.dirname(e['skeleton'])}",
                            os.path.join(asset_dir, "MapElement", e["skeleton"]),
                            os.path.join(asset_dir, "MapElement", e["atlas"]), None))
    else:
        for sk, at in zip(rest[0::2], rest[1::2]):
            entries.append((os.path.relpath(sk, asset_dir), sk, at, None))
    contact_sheet(entries, out, anim=anim, t=t)


if __name__ == "__main__":
    main(sys.argv[1:])
