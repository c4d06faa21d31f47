"""A small builder for skeleton files: bones, slots with region attachments,
events and keyed animations, written as skeleton JSON plus its texture atlas.

Bones are pivots: every bone's set-up rotation is 0 and its attachments sit
at an offset from the pivot, so an animation's rotate keys swing a part about
its joint. Times in seconds, angles in degrees counter-clockwise, y up."""
import json
import os

from packer import write_atlas


def _num(v):
    v = round(float(v), 4)
    return int(v) if v == int(v) else v


class Anim:
    def __init__(self):
        self.bones = {}
        self.slots = {}
        self.events = []

    def _timeline(self, bone, kind):
        return self.bones.setdefault(bone, {}).setdefault(kind, [])

    def rotate(self, bone, keys, stepped=False):
        tl = self._timeline(bone, "rotate")
        for t, a in keys:
            k = {"time": _num(t), "angle": _num(a)}
            if stepped:
                k["curve"] = "stepped"
            tl.append(k)
        return self

    def move(self, bone, keys):
        tl = self._timeline(bone, "translate")
        for t, x, y in keys:
            tl.append({"time": _num(t), "x": _num(x), "y": _num(y)})
        return self

    def scale(self, bone, keys):
        tl = self._timeline(bone, "scale")
        for t, x, y in keys:
            tl.append({"time": _num(t), "x": _num(x), "y": _num(y)})
        return self

    def color(self, slot, keys):
        tl = self.slots.setdefault(slot, {}).setdefault("color", [])
        for t, c in keys:
            tl.append({"time": _num(t), "color": c})
        return self

    def attach(self, slot, keys):
        tl = self.slots.setdefault(slot, {}).setdefault("attachment", [])
        for t, name in keys:
            tl.append({"time": _num(t), "name": name})
        return self

    def event(self, t, name):
        self.events.append({"time": _num(t), "name": name, "int": 0, "float": 0, "string": ""})
        return self

    def duration(self):
        times = [k["time"] for b in self.bones.values() for tl in b.values() for k in tl]
        times += [k["time"] for s in self.slots.values() for tl in s.values() for k in tl]
        times += [e["time"] for e in self.events]
        return max(times, default=0)

    def to_json(self):
        out = {}
        if self.bones:
            out["bones"] = self.bones
        if self.slots:
            out["slots"] = self.slots
        if self.events:
            out["events"] = sorted(self.events, key=lambda e: (e["time"], e["name"]))
        return out


class Skeleton:
    def __init__(self, width=100, height=100):
        self.width, self.height = width, height
        self.bones = [{"name": "root"}]
        self.bone_pos = {"root": (0.0, 0.0)}
        self.slots = []
        self.skin = {}
        self.regions = {}
        self.anims = {}

    def bone(self, name, parent="root", x=0, y=0, length=0):
        b = {"name": name, "parent": parent, "x": _num(x), "y": _num(y), "rotation": 0,
             "scaleX": 1, "scaleY": 1, "length": _num(length)}
        self.bones.append(b)
        px, py = self.bone_pos[parent]
        self.bone_pos[name] = (px + x, py + y)
        return name

    def region(self, name, image):
        """Registers a picture; a name already taken must hold the same picture."""
        self.regions.setdefault(name, image)
        return name

    def slot(self, name, bone, image=None, x=0, y=0, rotation=0, attachment=None, color="ffffffff",
             visible=True):
        """A slot on `bone` showing `image` centred at (x, y) of the bone.
        `attachment` names the region (default: the slot name)."""
        att = attachment or name
        self.slots.append({"name": name, "bone": bone, "attachment": att if visible else None,
                           "color": color})
        if image is not None:
            self.add_attachment(name, att, image, x, y, rotation)
        return name

    def add_attachment(self, slot, att, image, x=0, y=0, rotation=0, scale=1.0):
        self.region(att, image)
        self.skin.setdefault(slot, {})[att] = {
            "x": _num(x), "y": _num(y), "rotation": _num(rotation), "scaleX": _num(scale),
            "scaleY": _num(scale), "width": image.width, "height": image.height}

    def anim(self, name):
        return self.anims.setdefault(name, Anim())

    def event_names(self):
        return sorted({e["name"] for a in self.anims.values() for e in a.events})

    def to_json(self):
        slots = []
        for s in self.slots:
            d = {"name": s["name"], "bone": s["bone"], "color": s["color"]}
            if s["attachment"]:
                d["attachment"] = s["attachment"]
            slots.append(d)
        return {
            "skeleton": {"width": _num(self.width), "height": _num(self.height)},
            "bones": self.bones,
            "slots": slots,
            "skins": {"default": self.skin},
            "events": {n: {"int": 0, "float": 0, "string": ""} for n in self.event_names()},
            "animations": {n: a.to_json() for n, a in self.anims.items()},
        }

    def write(self, skeleton_path, atlas_path):
        os.makedirs(os.path.dirname(skeleton_path), exist_ok=True)
        write_atlas(self.regions, atlas_path)
        with open(skeleton_path, "w", encoding="utf-8") as f:
            json.dump(self.to_json(), f, ensure_ascii=False, separators=(",", ":"))
            f.write("\n")


def fade(alpha):
    """A white slot colour with the given alpha (0..1) as RRGGBBAA."""
    return "ffffff%02x" % max(0, min(255, int(round(alpha * 255))))


def hexcolor(rgb, alpha=1.0):
    return "%02x%02x%02x%02x" % (rgb[0], rgb[1], rgb[2], max(0, min(255, int(round(alpha * 255)))))


def mirror(skel):
    """Turns a skeleton drawn facing left into one facing right, in place."""
    from PIL import ImageOps
    for b in skel.bones:
        if "x" in b:
            b["x"] = _num(-b["x"])
    for atts in skel.skin.values():
        for a in atts.values():
            a["x"] = _num(-a["x"])
            a["rotation"] = _num(-a["rotation"])
    skel.regions = {n: ImageOps.mirror(im) for n, im in skel.regions.items()}
    for anim in skel.anims.values():
        for tls in anim.bones.values():
            for k in tls.get("rotate", []):
                k["angle"] = _num(-k["angle"])
            for k in tls.get("translate", []):
                k["x"] = _num(-k["x"])
    return skel
