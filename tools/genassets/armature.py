"""The lottery wheel's marker: a frame-based armature ("UI/choujiang.ExportJson")
with its sprite sheet "UI/choujiang0.plist", format in docs/formats.md."""
import json
import os

import effects
from canvas import glow
from packer import write_sheet

MARKER_FRAMES = 30  # one pulse, at 60 frames a second


def write_marker(out_dir):
    frames = {
        "choujiang_glow0.png": effects.soft_disc("#fff3a0", 130, 10, 170),
        "choujiang_glow1.png": effects.soft_disc("#ffd24a", 130, 10, 210),
        "choujiang_marker.png": glow(effects.ring("#ffe45c", 112, 8), 5, (255, 230, 90, 230)),
    }
    write_sheet(frames, os.path.join(out_dir, "UI", "choujiang0.plist"))
    arm = {
        "armature": "choujiang",
        "sheets": ["choujiang0.plist"],
        "bones": [
            {"name": "glow", "x": 0, "y": 0, "displays": ["choujiang_glow0.png", "choujiang_glow1.png"]},
            {"name": "marker", "x": 0, "y": 0, "rotation": 0, "scaleX": 1, "scaleY": 1, "opacity": 255,
             "display": 0, "displays": ["choujiang_marker.png"]},
        ],
        "animations": [
            {"name": "play", "frames": MARKER_FRAMES, "speed": 1, "loop": True,
             "bones": {
                 "glow": [{"frame": 0, "display": 0, "opacity": 200},
                          {"frame": MARKER_FRAMES // 2, "display": 1, "opacity": 255, "scaleX": 1.15, "scaleY": 1.15},
                          {"frame": MARKER_FRAMES, "display": 0, "opacity": 200}],
                 "marker": [{"frame": 0, "scaleX": 1, "scaleY": 1},
                            {"frame": MARKER_FRAMES // 2, "scaleX": 1.08, "scaleY": 1.08, "rotation": 8},
                            {"frame": MARKER_FRAMES, "scaleX": 1, "scaleY": 1}],
             }},
        ],
    }
    with open(os.path.join(out_dir, "UI", "choujiang.ExportJson"), "w", encoding="utf-8") as f:
        json.dump(arm, f, indent=1)
        f.write("\n")
