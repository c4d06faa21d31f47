#!/usr/bin/python3
"""How smoothly the browser build draws a run on an emulated phone at device
pixel ratios 1 to 3 (the canvas follows the ratio up to 1920 x 1080), in
headless Chromium with WebGL on the CPU (SwiftShader: a slow stand-in for a
phone's GPU, so the figures are a floor, not a phone's):

  bench/bench_web_phone.py --page build/web/page [--seconds 10] [--csv FILE]

For each ratio, the autoplayer plays the first stage from a fresh profile;
over the measured seconds the page counts at each animation frame whether a
new game frame is on the canvas. Prints and writes per ratio: the canvas's
pixels, the game frames stepped a second (the loop keeps 50 by catching up),
the browser's animation frames a second (what it could present at most), the
distinct game frames shown a second (what the player sees; 50 is smooth),
the longest time between two shown frames, and the CPU time of a frame from
the page's ?stats line."""
import argparse
import csv
import os
import re
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "tests", "web"))
sys.path.insert(0, os.path.join(HERE, "..", "platform", "web"))
from cdp import Browser  # noqa: E402
from serve_page import start as serve  # noqa: E402

PHONE = (844, 390)   # CSS pixels, landscape
RATIOS = (1, 2, 3)
QUERY = "seed=1&start-stage=0&autoplay&stats&trace&clock=2026-12-24T08:00:00"
# Counts, at each animation frame, whether the canvas shows a game frame it did not before.
COUNT_SHOWN = """
window.__shown = {frames: 0, ticks: 0, longest: 0, last: performance.now(), seen: Module._bl_frame(),
                  startFrame: Module._bl_frame(), start: performance.now()};
(function count(now) {
  const s = window.__shown, frame = Module._bl_frame();
  s.ticks++;
  if (frame !== s.seen) {
    s.frames++;
    s.longest = Math.max(s.longest, now - s.last);
    s.last = now;
    s.seen = frame;
  }
  s.end = now;
  s.endFrame = frame;
  if (!s.stop) requestAnimationFrame(count);
})(performance.now());
"""
STATS = re.compile(r"stats .*frame_ms_median=([\d.]+) frame_ms_p99=([\d.]+)")


def measure(chromium, url, ratio, seconds):
    wide, high = PHONE
    with tempfile.TemporaryDirectory() as profile:
        browser = Browser(chromium, profile, wide, high)
        try:
            browser.open_page()
            browser.call("Emulation.setDeviceMetricsOverride",
                         {"width": wide, "height": high, "deviceScaleFactor": ratio, "mobile": True,
                          "screenOrientation": {"type": "landscapePrimary", "angle": 90}})
            browser.call("Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": 5})
            lines = []

            def collect(timeout):
                for e in browser.events(timeout):
                    if e["method"] == "Runtime.consoleAPICalled":
                        lines.extend(" ".join(str(a.get("value", "")) for a in e["params"]["args"]).split("\n"))

            browser.call("Page.navigate", {"url": url})
            deadline = time.monotonic() + 180
            while not any(line.endswith(" scene GameBattleLayer") for line in lines):
                if time.monotonic() > deadline:
                    raise SystemExit(f"ratio {ratio}: the run never started")
                collect(0.2)
            end = time.monotonic() + 3   # the run under way
            while time.monotonic() < end:
                collect(0.1)
            browser.evaluate(COUNT_SHOWN)
            end = time.monotonic() + seconds
            while time.monotonic() < end:
                collect(0.1)
            shown = browser.evaluate("(() => { window.__shown.stop = true; return window.__shown; })()")
            canvas = browser.evaluate("[document.getElementById('canvas').width, "
                                      "document.getElementById('canvas').height]")
            browser.evaluate("window.dispatchEvent(new Event('beforeunload'))")   # the page prints ?stats
            collect(1.0)
        finally:
            browser.close()
    took = (shown["end"] - shown["start"]) / 1000
    stats = next((STATS.search(line) for line in lines if STATS.search(line)), None)
    return {"ratio": ratio, "canvas": f"{canvas[0]}x{canvas[1]}",
            "game_fps": round((shown["endFrame"] - shown["startFrame"]) / took, 1),
            "animation_fps": round(shown["ticks"] / took, 1), "shown_fps": round(shown["frames"] / took, 1),
            "longest_gap_ms": round(shown["longest"], 1),
            "frame_cpu_ms_median": stats.group(1) if stats else "", "frame_cpu_ms_p99": stats.group(2) if stats else ""}


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--page", required=True, help="the built page's folder (build/web/page)")
    parser.add_argument("--chromium", default="chromium")
    parser.add_argument("--seconds", type=float, default=10)
    parser.add_argument("--csv", help="append the rows here (bench/results/KIND/bench_web_phone.csv)")
    args = parser.parse_args()
    server = serve(args.page)
    url = f"http://127.0.0.1:{server.server_address[1]}/index.html?{QUERY}"
    commit = subprocess.run(["git", "-C", HERE, "rev-parse", "--short", "HEAD"], capture_output=True,
                            text=True).stdout.strip()
    rows = []
    try:
        for ratio in RATIOS:
            row = {"date": time.strftime("%Y-%m-%dT%H:%M:%SZ", time.gmtime()), "commit": commit,
                   "cores": os.cpu_count(), "load": round(os.getloadavg()[0], 1), **measure(args.chromium, url, ratio,
                                                                                              args.seconds)}
            print(", ".join(f"{k} {v}" for k, v in row.items()))
            rows.append(row)
    finally:
        server.shutdown()
    if args.csv:
        new = not os.path.exists(args.csv)
        with open(args.csv, "a", newline="") as f:
            out = csv.DictWriter(f, fieldnames=list(rows[0]), lineterminator="\n")
            if new:
                out.writeheader()
            out.writerows(rows)
    return 0


if __name__ == "__main__":
    sys.exit(main())
