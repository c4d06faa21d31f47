#!/usr/bin/env python3
"""The browser build played in headless Chromium through real input events:
the start chain to the hub and its login reward, the trace lines the page
prints, screenshots against the desktop window's pictures of the same screens
(menu, hub, a run), and a reload that finds the progress kept in IndexedDB."""
import argparse
import base64
import functools
import http.server
import io
import os
import subprocess
import sys
import tempfile
import threading
import time

from PIL import Image, ImageChops, ImageStat

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from cdp import Browser, BrowserError  # noqa: E402

WIDTH, HEIGHT = 960, 540
# A fixed day, so the login reward is due on the first visit and taken on the reload.
FLAGS = "seed=1&trace&clock=2026-12-24T08:00:00"
TIMEOUT = float(os.environ.get("BL_BROWSER_TIMEOUT", "180"))


def serve(folder):
    class Quiet(http.server.SimpleHTTPRequestHandler):
        extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map, ".wasm": "application/wasm"}

        def log_message(self, *args):
            pass

    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), functools.partial(Quiet, directory=folder))
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server


class Page:
    def __init__(self, browser):
        self.browser = browser
        self.lines = []   # everything the page printed, in order

    def _collect(self, timeout=0.0):
        for e in self.browser.events(timeout):
            if e["method"] == "Runtime.consoleAPICalled":
                text = " ".join(str(a.get("value", "")) for a in e["params"]["args"])
                self.lines.extend(text.split("\n"))
            elif e["method"] == "Runtime.exceptionThrown":
                self.lines.append("exception: " + str(e["params"]["exceptionDetails"].get("text")))

    def open(self, url):
        self.lines = []
        self.browser.call("Page.navigate", {"url": url})

    def wait_for(self, wanted, timeout=TIMEOUT):
        """The first printed line (from the end of the game's frame number on) that equals `wanted`."""
        deadline = time.monotonic() + timeout
        while True:
            for line in self.lines:
                if line.split(" ", 1)[-1] == wanted:
                    return line
            if time.monotonic() > deadline:
                raise AssertionError(f"no '{wanted}' within {timeout} s; the page printed:\n" + "\n".join(self.lines))
            self._collect(0.2)

    def settle(self, seconds):
        end = time.monotonic() + seconds
        while time.monotonic() < end:
            self._collect(0.1)

    def tap(self, x, y_up):
        """A left click at design point (x, y measured upwards), as a player's press and release."""
        cx, cy = x, HEIGHT - y_up
        for kind in ("mouseMoved", "mousePressed", "mouseReleased"):
            self.browser.call("Input.dispatchMouseEvent", {"type": kind, "x": cx, "y": cy, "button": "left",
                                                           "buttons": 1 if kind == "mousePressed" else 0,
                                                           "clickCount": 1})
            self._collect(0.05)

    def frame_of(self, wanted):
        return int(self.wait_for(wanted).split(" ", 1)[0])

    def screenshot(self, path):
        """The picture of one game frame (the game is held on it meanwhile), and that frame's number."""
        self.browser.evaluate("Module._bl_hold(1)")
        try:
            self.settle(0.3)   # the held frame reaches the screen
            frame = int(self.browser.evaluate("Module._bl_frame()"))
            data = self.browser.call("Page.captureScreenshot", {"format": "png"})["data"]
        finally:
            self.browser.evaluate("Module._bl_hold(0)")
        image = Image.open(io.BytesIO(base64.b64decode(data))).convert("RGB")
        image.save(path)
        return image, frame


def desktop_picture(brisklander, frames, script, path, flags=()):
    """The window build's picture of a screen, from the same seed, clock and taps."""
    with tempfile.TemporaryDirectory() as data:
        script_file = os.path.join(data, "taps.script")
        with open(script_file, "w") as f:
            f.write(script)
        env = dict(os.environ, SDL_AUDIODRIVER="dummy")
        subprocess.run([brisklander, "--seed", "1", "--clock", "2026-12-24T08:00:00", "--data-dir", data,
                        "--script", script_file, "--screenshot", path, "--at-frame", str(frames), *flags],
                       env=env, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=120)
    return Image.open(path).convert("RGB")


def compare(web, desktop, name):
    """Both pictures of the same frame cell by cell: a 16 x 9 grid of mean colours
    within a small tolerance (the fonts' rasterizers and the GL drivers differ in
    single pixels, not in what a screen shows)."""
    assert web.size == desktop.size, f"{name}: page is {web.size}, window {desktop.size}"
    cells, worst = 0, 0.0
    cw, ch = WIDTH // 16, HEIGHT // 9
    for gy in range(9):
        for gx in range(16):
            box = (gx * cw, gy * ch, (gx + 1) * cw, (gy + 1) * ch)
            a = ImageStat.Stat(web.crop(box)).mean
            b = ImageStat.Stat(desktop.crop(box)).mean
            diff = max(abs(p - q) for p, q in zip(a, b))
            worst = max(worst, diff)
            if diff > 4:
                cells += 1
    whole = ImageStat.Stat(ImageChops.difference(web, desktop)).mean
    print(f"{name}: {cells} of 144 cells differ by more than 4; worst cell {worst:.1f}; "
          f"mean pixel difference {max(whole):.2f}")
    assert cells <= 2, f"{name}: the page's picture differs from the window's in {cells} cells"


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--page", required=True, help="the built page's folder (build/web/page)")
    parser.add_argument("--brisklander", required=True, help="the desktop executable, for reference pictures")
    parser.add_argument("--out", required=True, help="where screenshots go")
    parser.add_argument("--chromium", default="chromium")
    args = parser.parse_args()
    os.makedirs(args.out, exist_ok=True)

    server = serve(args.page)
    url = f"http://127.0.0.1:{server.server_address[1]}/index.html?{FLAGS}"
    with tempfile.TemporaryDirectory() as profile:
        log = open(os.path.join(args.out, "chromium.log"), "w")
        browser = Browser(args.chromium, profile, WIDTH, HEIGHT, log)
        try:
            browser.open_page()
            browser.call("Emulation.setDeviceMetricsOverride",
                         {"width": WIDTH, "height": HEIGHT, "deviceScaleFactor": 1, "mobile": False})
            page = Page(browser)
            started = time.monotonic()
            page.open(url)
            page.wait_for("scene GameLogoLayer")
            print(f"first frame {time.monotonic() - started:.2f} s after the navigation")
            page.wait_for("scene GameMenu")
            page.settle(1.5)   # the menu's opening animation
            shot, frame = page.screenshot(os.path.join(args.out, "menu.png"))
            compare(shot, desktop_picture(args.brisklander, frame, "", os.path.join(args.out, "menu-desktop.png")),
                    f"menu at frame {frame}")

            page.tap(540, 330)   # "start"
            page.wait_for("sound click")
            page.wait_for("scene CMainScene")
            page.settle(2.0)     # the login reward opens over the hub
            page.tap(480, 100)   # its "button"
            page.wait_for("prompt 领取成功")
            page.wait_for("store MRrecevie=true")
            page.wait_for("guide 0")
            page.settle(1.0)
            # The window build gets the same taps at the frames the page took them.
            taps = f"{page.frame_of('sound click')} tapwidget start\n{page.frame_of('sound 11')} tapwidget button\n"
            shot, frame = page.screenshot(os.path.join(args.out, "hub.png"))
            compare(shot, desktop_picture(args.brisklander, frame, taps, os.path.join(args.out, "hub-desktop.png")),
                    f"hub at frame {frame}")

            # Every commit reaches IndexedDB before the page goes.
            deadline = time.monotonic() + 30
            while page.browser.evaluate("Module._bl_save_folder_pending()") != 0:
                assert time.monotonic() < deadline, "the save never reached IndexedDB"
                page.settle(0.1)

            page.open(url)
            page.wait_for("scene GameMenu")
            page.settle(1.0)
            page.tap(540, 330)
            page.wait_for("scene CMainScene")
            page.settle(2.0)
            printed = "\n".join(page.lines)
            assert "store MRrecevie=true" not in printed and "prompt 领取成功" not in printed, \
                "the reload offered the login reward again: the save was lost\n" + printed
            assert "guide 0" in printed, printed
            print("reload: the login reward stays taken, the guide resumes")
        finally:
            browser.close()
            log.close()

    # A run, straight from the loading screen, in a fresh profile (a save of its own).
    with tempfile.TemporaryDirectory() as profile:
        browser = Browser(args.chromium, profile, WIDTH, HEIGHT)
        try:
            browser.open_page()
            browser.call("Emulation.setDeviceMetricsOverride",
                         {"width": WIDTH, "height": HEIGHT, "deviceScaleFactor": 1, "mobile": False})
            page = Page(browser)
            page.open(url + "&start-stage=0")
            page.wait_for("scene GameBattleLayer")
            page.settle(3.0)
            shot, frame = page.screenshot(os.path.join(args.out, "run.png"))
            compare(shot, desktop_picture(args.brisklander, frame, "", os.path.join(args.out, "run-desktop.png"),
                                          ("--start-stage", "0")), f"run at frame {frame}")
        finally:
            browser.close()
            server.shutdown()
    return 0


if __name__ == "__main__":
    try:
        sys.exit(main())
    except (AssertionError, BrowserError) as e:
        print(f"FAIL: {e}", file=sys.stderr)
        sys.exit(1)
