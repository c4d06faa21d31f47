#!/usr/bin/env python3
"""The browser build played in headless Chromium through real input events:
the loading bar over what the start menu needs, the start chain to the hub and its
login reward, the trace lines the page prints, the start menu from the first part
of the assets alone and the game waiting for the rest, screenshots against the desktop
window's pictures of the same screens (menu, hub, a run), the icons and the
manifest, a reload with the server gone that the offline copy serves and that
finds the progress kept in IndexedDB, a second page of the game on the same save,
the page telling the player when the game stops, the stats line of ?stats, a malformed
address, WebGL 1 and no WebGL,
and a phone: touch input, its audio starting after a touch and stopping while
the page is hidden, and the prompt to turn it while it is held upright. Prints
the first visit's transfer until the start menu, measured from the network events."""
import argparse
import base64
import contextlib
import io
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

from PIL import Image, ImageChops, ImageStat

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.path.insert(0, os.path.join(HERE, "..", "..", "platform", "web"))
from cdp import Browser, BrowserError  # noqa: E402
from serve_page import start as serve  # noqa: E402

WIDTH, HEIGHT = 960, 540
# A fixed day, so the login reward is due on the first visit and taken on the reload.
FLAGS = "seed=1&trace&clock=2026-12-24T08:00:00"
TIMEOUT = float(os.environ.get("BL_BROWSER_TIMEOUT", "180"))


# Every state of the loading screen, with the game frame shown at that moment.
WATCH_LOADING = """
window.__loading = [];
document.addEventListener('DOMContentLoaded', function () {
  var cover = document.getElementById('loading'), text = document.getElementById('loading-text');
  if (!cover || !text) return;
  new MutationObserver(function () {
    var frame = 0;
    try { frame = Module._bl_frame(); } catch (e) {}
    window.__loading.push({text: text.textContent, hidden: cover.hidden, frame: frame});
  }).observe(cover, {attributes: true, childList: true, subtree: true, characterData: true});
});
"""
# The page's audio contexts, for asking their state.
WATCH_AUDIO = """
(function () {
  var Native = window.AudioContext;
  window.__audio = [];
  window.AudioContext = function (options) { var c = new Native(options); window.__audio.push(c); return c; };
  window.AudioContext.prototype = Native.prototype;
})();
"""
# How much crisper a label's edges at 2x must be than the 1x picture stretched: text
# rasterised at 2x gives about 2.9, a 1x text stretched onto the 2x canvas about 1.5.
SHARPER = 2.2
LOADING_TEXT = re.compile(r"Loading (\d+\.\d) of (\d+\.\d) MB \((\d+) %\)")


class Page:
    def __init__(self, browser):
        self.browser = browser
        self.lines = []   # everything the page printed, in order
        self.transferred = 0   # bytes the page's requests (and its offline worker's) took over the network, as sent
        self.transferred_by_file = {}   # the same by the requested file's name
        self.urls = {}   # (session, request id) -> the file's name
        self.paused = {}   # file name -> the id of its request held back (hold_back)
        browser.call("Network.enable")
        # The offline worker fetches what the browser's cache lacks: its requests count too.
        browser.call("Target.setAutoAttach", {"autoAttach": True, "waitForDebuggerOnStart": True, "flatten": True,
                                              "filter": [{"type": "service_worker"}]}, session=False)
        for script in (WATCH_LOADING, WATCH_AUDIO):
            browser.call("Page.addScriptToEvaluateOnNewDocument", {"source": script})

    def _collect(self, timeout=0.0):
        for e in self.browser.events(timeout):
            request = (e.get("sessionId"), e.get("params", {}).get("requestId"))
            if e["method"] == "Target.attachedToTarget":   # a worker, waiting until its requests are watched
                self.browser.call("Network.enable", session=e["params"]["sessionId"])
                self.browser.call("Runtime.runIfWaitingForDebugger", session=e["params"]["sessionId"])
            elif e["method"] == "Network.requestWillBeSent":
                self.urls[request] = e["params"]["request"]["url"].split("?")[0].rsplit("/", 1)[-1]
            elif e["method"] == "Network.loadingFinished":
                length = int(e["params"]["encodedDataLength"])
                self.transferred += length
                name = self.urls.get(request, "?")
                self.transferred_by_file[name] = self.transferred_by_file.get(name, 0) + length
            elif e["method"] == "Fetch.requestPaused":
                self.paused[e["params"]["request"]["url"].rsplit("/", 1)[-1]] = e["params"]["requestId"]
            elif e["method"] == "Runtime.consoleAPICalled":
                text = " ".join(str(a.get("value", "")) for a in e["params"]["args"])
                self.lines.extend(text.split("\n"))
            elif e["method"] == "Runtime.exceptionThrown":
                self.lines.append("exception: " + str(e["params"]["exceptionDetails"].get("text")))

    def open(self, url):
        self.lines = []
        self._collect()
        self.transferred = 0
        self.transferred_by_file = {}
        self.browser.call("Page.navigate", {"url": url})

    def hold_back(self, suffix):
        """Requests of files whose names end so wait until release()."""
        self.browser.call("Fetch.enable", {"patterns": [{"urlPattern": "*" + suffix}]})

    def release(self, name):
        self.wait_until_paused(name)
        self.browser.call("Fetch.continueRequest", {"requestId": self.paused.pop(name)})
        self.browser.call("Fetch.disable")

    def wait_until_paused(self, name, timeout=TIMEOUT):
        deadline = time.monotonic() + timeout
        while name not in self.paused:
            assert time.monotonic() < deadline, f"the page never asked for {name}"
            self._collect(0.1)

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

    def open_to_hub(self, url):
        """A later visit: the menu, "start", the hub; everything the page printed."""
        self.open(url)
        self.wait_for("scene GameMenu")
        self.settle(1.0)
        self.tap(540, 330)
        self.wait_for("scene CMainScene")
        self.settle(2.0)
        return "\n".join(self.lines)

    def wait_until(self, expression, what, timeout=TIMEOUT):
        """Until a JavaScript expression in the page is true."""
        deadline = time.monotonic() + timeout
        while not self.browser.evaluate(expression):
            if time.monotonic() > deadline:
                raise AssertionError(f"{what}: not within {timeout} s; the page printed:\n" + "\n".join(self.lines))
            self._collect(0.1)

    def touch(self, x, y):
        """A finger's tap at a point of the page (CSS pixels)."""
        self.browser.call("Input.dispatchTouchEvent", {"type": "touchStart", "touchPoints": [{"x": x, "y": y}]})
        self._collect(0.05)
        self.browser.call("Input.dispatchTouchEvent", {"type": "touchEnd", "touchPoints": []})
        self._collect(0.05)

    def frame_of(self, wanted):
        return int(self.wait_for(wanted).split(" ", 1)[0])

    def capture(self, path):
        """The page as it looks now, for a person to look at."""
        data = self.browser.call("Page.captureScreenshot", {"format": "png"})["data"]
        with open(path, "wb") as f:
            f.write(base64.b64decode(data))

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


# The window's --stats line (frame times and render scale included).
STATS_LINE = re.compile(r"stats frames=(\d+) draws_median=(\d+) draws_max=(\d+) frame_ms_median=\d+\.\d\d "
                        r"frame_ms_p99=\d+\.\d\d first_frame_ms=\d+\.\d fill_layers=(\d+\.\d\d) "
                        r"render_scale=\d\.\d\d")


def desktop_stats(brisklander, frames, flags=()):
    """The window build's --stats line over the same frames, seed and clock."""
    with tempfile.TemporaryDirectory() as data:
        env = dict(os.environ, SDL_AUDIODRIVER="dummy")
        out = subprocess.run([brisklander, "--seed", "1", "--clock", "2026-12-24T08:00:00", "--data-dir", data,
                              "--frames", str(frames), "--stats", *flags],
                             env=env, check=True, capture_output=True, text=True, timeout=120).stdout
    return out.strip().splitlines()[-1]


def check_stats(page, brisklander, flags):
    """With ?stats the page prints the window's stats line when it is hidden: the
    same form, and the same draw calls and fill over the same frames."""
    page.browser.evaluate("""Object.defineProperty(document, 'hidden', {value: true, configurable: true});
                             Object.defineProperty(document, 'visibilityState', {value: 'hidden', configurable: true});
                             document.dispatchEvent(new Event('visibilitychange'))""")
    deadline = time.monotonic() + 10
    while not any(STATS_LINE.fullmatch(line) for line in page.lines):
        assert time.monotonic() < deadline, "?stats: no stats line when hidden; the page printed:\n" + \
            "\n".join(page.lines[-20:])
        page.settle(0.2)
    line = next(line for line in page.lines if STATS_LINE.fullmatch(line))
    page.browser.evaluate("""delete document.hidden; delete document.visibilityState;
                             document.dispatchEvent(new Event('visibilitychange'))""")
    frames, draws_median, draws_max, fill = STATS_LINE.fullmatch(line).groups()
    window = desktop_stats(brisklander, int(frames), flags)
    match = STATS_LINE.fullmatch(window)
    assert match, f"?stats: the window printed '{window}'"
    assert match.groups()[:3] == (frames, draws_median, draws_max), f"?stats: page '{line}', window '{window}'"
    assert abs(float(match.group(4)) - float(fill)) <= 0.05, f"?stats: page '{line}', window '{window}'"
    print(f"stats: the page prints {line}")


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


# What the first visit may take over the network before the start menu shows, and in all
# (the rest of the assets too, after which the page asks for nothing more).
FIRST_VISIT_MOST = 3_000_000
WHOLE_FIRST_VISIT_MOST = 4_500_000


@contextlib.contextmanager
def laptop_page(args, extra_args=(), log=None):
    """A page in a browser of its own, with a fresh profile (a save of its own), at the
    design size and one device pixel a CSS pixel; `extra_args` go to Chromium."""
    with tempfile.TemporaryDirectory() as profile:
        browser = Browser(args.chromium, profile, WIDTH, HEIGHT, log, extra_args=extra_args)
        try:
            browser.open_page()
            browser.call("Emulation.setDeviceMetricsOverride",
                         {"width": WIDTH, "height": HEIGHT, "deviceScaleFactor": 1, "mobile": False})
            yield Page(browser)
        finally:
            browser.close()


def check_loading(page):
    """The bar counted what the start menu needs (wasm, script and the first part of the
    assets) in readable text, in the megabytes that came over the network, reached 100 %
    and gave way only to the game's first frame."""
    states = page.browser.evaluate("window.__loading")
    files = page.browser.evaluate("FILES")
    sent = sum(page.transferred_by_file.get(files[k]["name"], 0) for k in ("js", "wasm", "data"))
    midway = [m for m in (LOADING_TEXT.fullmatch(s["text"]) for s in states) if m and 0 < int(m.group(3)) < 100]
    assert midway, f"the loading bar never showed a part of the download: {states[:5]}"
    # The network's figure holds the responses' headers too: within 0.1 MB.
    counted = {float(m.group(2)) for m in midway}
    assert all(abs(mb - sent / 1e6) <= 0.1 for mb in counted), \
        f"the bar counts {sorted(counted)} MB while {sent / 1e6:.2f} MB came over the network: {midway[0][0]}"
    total_mb = midway[-1].group(2)
    hidden = next((k for k, s in enumerate(states) if s["hidden"]), None)
    assert hidden is not None and hidden > 0, f"the loading screen never went: {states[-3:]}"
    assert states[hidden - 1]["text"] == "Starting… (100 %)", f"the bar went before 100 %: {states[hidden - 1]}"
    assert states[hidden]["frame"] >= 1, f"the loading screen went before the game's first frame: {states[hidden]}"
    print(f"loading: {len(midway)} steps of the bar over {total_mb} MB, gone at game frame {states[hidden]['frame']}")


def check_first_visit(page, page_dir):
    """What came over the network until the start menu, all compressed, within the limit;
    the rest of the assets has not come yet (the test holds it back)."""
    files = page.browser.evaluate("FILES")
    plain = os.path.getsize(os.path.join(page_dir, "index.html")) + sum(files[k]["size"] for k in ("js", "wasm", "data"))
    taken = page.transferred_by_file
    assert files["rest"]["name"] not in taken, "the rest of the assets came before the test let it"
    parts = ", ".join(f"{name} {size / 1e6:.2f}" for name, size in sorted(taken.items(), key=lambda t: -t[1]))
    print(f"first visit: {page.transferred / 1e6:.2f} MB over the network until the start menu "
          f"({plain / 1e6:.2f} MB uncompressed; {parts})")
    assert page.transferred < plain * 0.95, "the page's files came uncompressed"
    assert page.transferred <= FIRST_VISIT_MOST, f"the first visit took {page.transferred} bytes"


def assert_no_file_missing(page, fault):
    missing = [line for line in page.lines if "not found" in line or "cannot read" in line]
    assert not missing, fault + ":\n" + "\n".join(missing)


def check_rest_waited_for(page, out):
    """Leaving the start menu before the rest of the assets is in, the game waits on its
    frame behind the loading bar, with no file missing so far; once let in, it goes on."""
    page.wait_for("scene CLoadingScene")
    page.settle(1.0)
    waiting = page.browser.evaluate("Module._bl_frame()")
    page.settle(1.0)
    assert page.browser.evaluate("Module._bl_frame()") == waiting, "the game went on without the rest of the assets"
    assert page.browser.evaluate("!document.getElementById('loading').hidden"), "no loading bar while the game waits"
    text = page.browser.evaluate("document.getElementById('loading-text').textContent")
    assert LOADING_TEXT.fullmatch(text), f"the bar for the rest reads '{text}'"
    page.capture(os.path.join(out, "waiting-for-rest.png"))
    assert_no_file_missing(page, "the start menu read files of the rest")
    rest = page.browser.evaluate("FILES.rest.name")
    # Held meanwhile, the game does not share the page with the offline copy's first
    # caching of every file, which would slow its own save copies.
    page.browser.evaluate("Module._bl_hold(1)")
    page.release(rest)
    page.wait_until("document.getElementById('loading').hidden", "the loading bar gone with the rest in")
    wait_for_offline_copy(page)
    deadline = time.monotonic() + 10
    while rest not in page.transferred_by_file and time.monotonic() < deadline:
        page.settle(0.1)
    page.browser.evaluate("Module._bl_hold(0)")
    print(f"rest: the game waited at frame {waiting} ('{text}') until the rest of the assets came "
          f"({page.transferred_by_file.get(rest, 0) / 1e6:.2f} MB)")


def check_whole_first_visit(page):
    """Everything the first visit took over the network, the rest of the assets included:
    the page asks for nothing more however long the player stays."""
    parts = ", ".join(f"{name} {size / 1e6:.2f}" for name, size in
                      sorted(page.transferred_by_file.items(), key=lambda t: -t[1]) if size >= 10_000)
    print(f"whole first visit: {page.transferred / 1e6:.2f} MB over the network ({parts}; "
          f"limit {WHOLE_FIRST_VISIT_MOST / 1e6:.2f})")
    assert page.transferred <= WHOLE_FIRST_VISIT_MOST, f"the whole first visit took {page.transferred} bytes"
    assert_no_file_missing(page, "the page lacks files the hub reads")


# When each store line was printed (after its commit) and when each copy of the save
# folder to IndexedDB started and finished, on the page's clock (ms).
WATCH_SAVE_COPIES = """
window.__commits = [];
window.__copies = [];
const print = console.log;
console.log = function (text) {
  if (String(text).indexOf(' store ') >= 0) window.__commits.push(performance.now());
  return print.apply(console, arguments);
};
const copy = FS.syncfs;
FS.syncfs = function (populate, done) {
  const started = performance.now();
  return copy.call(FS, populate, function (err) {
    if (!populate) window.__copies.push({started: started, finished: performance.now()});
    done(err);
  });
};
"""


def loss_windows(page):
    """For each committed value: the time from its store line until a copy to IndexedDB
    that started after it had finished, the time in which a killed browser loses it."""
    copies = page.browser.evaluate("window.__copies")
    windows = []
    for committed in page.browser.evaluate("window.__commits"):
        finished = [c["finished"] for c in copies if c["started"] >= committed]
        assert finished, f"a commit at {committed} was never copied to IndexedDB: {copies}"
        windows.append(min(finished) - committed)
    return windows


def next_build(page_dir, into):
    """The published page as the next build makes it: the script's content, and so its
    versioned name, changed; the page and the worker name the new file. Its name."""
    shutil.copytree(page_dir, into)
    old = next(f for f in os.listdir(into) if re.fullmatch(r"brisklander\.[0-9a-f]{12}\.js", f))
    new = "brisklander.0123456789ab.js"
    with open(os.path.join(into, old), "a") as f:
        f.write("\n// the next build\n")
    os.rename(os.path.join(into, old), os.path.join(into, new))
    for name in ("index.html", "service-worker.js"):
        path = os.path.join(into, name)
        with open(path) as f:
            text = f.read().replace(old, new)
        with open(path, "w") as f:
            f.write(re.sub(r'var VERSION = "[0-9a-f]+"', 'var VERSION = "0123456789ab"', text))
    for stale in (old, "index.html", "service-worker.js"):
        for suffix in (".gz", ".br"):
            if os.path.exists(os.path.join(into, stale + suffix)):
                os.remove(os.path.join(into, stale + suffix))
    return new


def check_icons(page):
    """The favicon and the installed app's icons and manifest are there."""
    found = page.browser.evaluate("""(async () => {
        const manifest = await (await fetch('manifest.webmanifest')).json();
        const icons = [document.querySelector('link[rel=icon]').href, ...manifest.icons.map(i => i.src)];
        const status = await Promise.all(icons.map(async i => (await fetch(i)).status));
        return {manifest, status};
    })()""")
    assert all(code == 200 for code in found["status"]), f"an icon is missing: {found['status']}"
    assert found["manifest"]["orientation"] == "landscape" and found["manifest"]["name"] == "Brisk Lander", found


def wait_for_offline_copy(page):
    page.wait_until("""(async () => {
        const reg = await navigator.serviceWorker.getRegistration();
        if (!reg || !reg.active) return false;
        const names = await caches.keys();
        return names.length > 0 && (await (await caches.open(names[0])).keys()).length >= 4;
    })()""", "the offline copy")


def check_bad_query(page, base):
    """A malformed escape, a value the flags refuse and an impossible clock are each
    reported in the page, and the game starts with the rest of the query."""
    page.open(base + "?%E0%A4%A&trace&seed=abc&clock=2026-13-40T99:00:00")
    page.wait_for("scene GameLogoLayer")
    notice = page.browser.evaluate("document.getElementById('notice').hidden ? '' : "
                                   "document.getElementById('notice').textContent")
    for part in ("'%E0%A4%A'", "--seed", "--clock"):
        assert part in notice, f"the page does not report {part}: '{notice}'"
    print(f"bad query: {notice}")


def check_second_page(page, url, out):
    """A second page of the game on the same browser (here a frame of the first) says
    the game runs elsewhere and does not start on the save the first one writes."""
    page.browser.evaluate(f"""(() => {{
        const frame = document.createElement('iframe');
        frame.id = 'second';
        frame.src = {url!r};
        document.body.appendChild(frame);
    }})()""")
    second = "document.getElementById('second').contentWindow"
    page.wait_until(f"{second}.document.getElementById('problem') && "
                    f"!{second}.document.getElementById('problem').hidden", "the second page's message", 30)
    page.settle(2.0)
    text = page.browser.evaluate(f"{second}.document.getElementById('problem-text').textContent")
    assert "already running in another tab" in text, text
    page.capture(os.path.join(out, "second-page.png"))
    assert not page.browser.evaluate(f"!!{second}.Module.gameRunning"), "the second page started the game as well"
    page.browser.evaluate("document.getElementById('second').remove()")
    print(f"second page: {text}")


def check_stops_told(page, base, out):
    """When the game stops (an error it reports, the program failing), the page says so
    over the frozen picture."""
    stops = (("broken-menu", "a broken start menu", "FS.writeFile('/assets/UI/ui_start.json', '{')",
              "scene GameLogoLayer", "ui_start.json"),
             ("program-failed", "the program failing", "setTimeout(() => abort('a fault for the test'))",
              "scene GameMenu", "the program failed"))
    for name, what, fault, after, wanted in stops:
        page.open(base + "?trace")
        page.wait_for(after)
        page.browser.evaluate(fault)
        page.wait_until("!document.getElementById('problem').hidden", f"the message for {what}", 30)
        text = page.browser.evaluate("document.getElementById('problem-text').textContent")
        assert text.startswith("The game stopped: ") and wanted in text, f"{what}: {text}"
        page.capture(os.path.join(out, f"stopped-{name}.png"))
        frame = page.browser.evaluate("Module._bl_frame()")
        page.settle(0.5)
        assert page.browser.evaluate("Module._bl_frame()") == frame, f"{what}: the game went on"
        print(f"stopped ({what}): {text}")


def check_menu_before_rest(args, url):
    """On a first visit the start menu and its settings pop-up need nothing of the rest of
    the assets: with it held back they open and no file is missing."""
    with laptop_page(args) as page:
        page.hold_back(".rest")
        page.open(url)
        page.wait_for("scene GameMenu")
        page.settle(1.5)
        for x, y_up, what in ((900, 485, "settings"), (380, 210, "help")):
            clicks = sum(line.endswith(" sound click") for line in page.lines)
            page.tap(x, y_up)
            page.settle(1.5)
            assert sum(line.endswith(" sound click") for line in page.lines) > clicks, f"no tap on {what}"
            page.capture(os.path.join(args.out, f"menu-{what}-before-rest.png"))
        assert_no_file_missing(page, "the start menu's pop-ups read files of the rest")
        assert page.browser.evaluate("FILES.rest.name") in page.paused, "the rest came before the test let it"
        print("menu before the rest: the start menu, its settings and help open with no file missing")


def check_webgl1(args, url, server_url_base):
    """Without WebGL 2 the game draws with WebGL 1, the same pictures."""
    with laptop_page(args, ("--disable-webgl2",)) as page:
        page.open(url)
        page.wait_for("scene GameMenu")
        version = page.browser.evaluate("(() => { const c = document.getElementById('canvas');"
                                        " return c.getContext('webgl2') ? 2 : c.getContext('webgl') ? 1 : 0; })()")
        assert version == 1, f"the page drew with WebGL {version}, not 1"
        page.settle(1.5)
        shot, frame = page.screenshot(os.path.join(args.out, "menu-webgl1.png"))
        compare(shot, desktop_picture(args.brisklander, frame, "", os.path.join(args.out, "menu-webgl1-desktop.png")),
                f"menu in WebGL 1 at frame {frame}")
    with laptop_page(args, ("--disable-webgl",)) as page:
        page.open(server_url_base + "index.html")
        page.wait_until("(document.getElementById('problem') || {hidden: true}).hidden === false",
                        "the no-WebGL message")
        text = page.browser.evaluate("document.getElementById('problem-text').textContent")
        assert "WebGL" in text, text
        print(f"no WebGL: {text}")


def edge_energy(image):
    """Mean squared brightness step between neighbouring pixels: an edge drawn over one
    pixel counts twice as much as the same edge smeared over two."""
    grey = image.convert("L")
    steps = (ImageChops.difference(grey.crop((1, 0, grey.width, grey.height)),
                                   grey.crop((0, 0, grey.width - 1, grey.height))),
             ImageChops.difference(grey.crop((0, 1, grey.width, grey.height)),
                                   grey.crop((0, 0, grey.width, grey.height - 1))))
    return sum(ImageStat.Stat(step).rms[0] ** 2 for step in steps)


def check_sharp_text(page, out):
    """At 3 device pixels per CSS pixel the canvas has twice the design's pixels and the
    menu's "start" label is rasterised at that scale: its edges are crisper than the
    same picture at the design size scaled back up (a stretched 1x text is not)."""
    size = page.browser.evaluate("[document.getElementById('canvas').width, document.getElementById('canvas').height]")
    assert size == [2 * WIDTH, 2 * HEIGHT], f"the canvas has {size} pixels, not twice the design size"
    page.browser.evaluate("Module._bl_hold(1)")
    try:
        page.settle(0.3)
        data = page.browser.evaluate("document.getElementById('canvas').toDataURL('image/png')")
    finally:
        page.browser.evaluate("Module._bl_hold(0)")
    picture = Image.open(io.BytesIO(base64.b64decode(data.split(",", 1)[1]))).convert("RGB")
    picture.save(os.path.join(out, "menu-2x.png"))
    label = picture.crop((2 * 485, 2 * 198, 2 * 595, 2 * 222))   # "开始游戏" on its button
    stretched = label.resize((label.width // 2, label.height // 2), Image.BOX).resize(label.size, Image.BILINEAR)
    ratio = edge_energy(label) / edge_energy(stretched)
    print(f"sharp text: the label's edges at 2x are {ratio:.2f} times those of the 1x picture stretched")
    assert ratio > SHARPER, f"the label at 2x is no crisper than a stretched 1x one ({ratio:.2f})"


def design_to_css(x, y_up, left, top, scale):
    return left + x * scale, top + (HEIGHT - y_up) * scale


def check_phone(args, url):
    """A phone in landscape: the game fills the height, a finger plays, the audio starts
    with the first touch and stops while the page is hidden; held upright, the game
    waits behind a prompt until the phone is turned back."""
    wide, high = 844, 390
    landscape = {"width": wide, "height": high, "deviceScaleFactor": 3, "mobile": True,
                 "screenOrientation": {"type": "landscapePrimary", "angle": 90}}
    portrait = {"width": high, "height": wide, "deviceScaleFactor": 3, "mobile": True,
                "screenOrientation": {"type": "portraitPrimary", "angle": 0}}
    with tempfile.TemporaryDirectory() as profile:
        browser = Browser(args.chromium, profile, wide, high, audio_needs_gesture=True)
        try:
            browser.open_page()
            browser.call("Emulation.setDeviceMetricsOverride", landscape)
            browser.call("Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": 5})
            page = Page(browser)
            page.open(url)
            page.wait_for("scene GameMenu")
            page.settle(1.5)
            assert browser.evaluate("window.__audio.map(c => c.state).join()") == "suspended", \
                "the audio ran before any gesture: the test cannot see what a touch does"
            scale = high / HEIGHT
            left = (wide - WIDTH * scale) / 2
            # On the grass: no sound follows, which would start the audio by itself.
            page.touch(*design_to_css(480, 40, left, 0, scale))
            page.wait_until("window.__audio.every(c => c.state === 'running')", "the audio after a touch", 10)
            check_sharp_text(page, args.out)
            page.touch(*design_to_css(540, 330, left, 0, scale))   # "start"
            page.wait_for("scene CMainScene")

            browser.evaluate("""Object.defineProperty(document, 'hidden', {value: true, configurable: true});
                                Object.defineProperty(document, 'visibilityState', {value: 'hidden', configurable: true});
                                document.dispatchEvent(new Event('visibilitychange'))""")
            page.wait_until("window.__audio.every(c => c.state === 'suspended')", "the audio of a hidden page", 10)
            browser.evaluate("""delete document.hidden; delete document.visibilityState;
                                document.dispatchEvent(new Event('visibilitychange'))""")
            page.wait_until("window.__audio.every(c => c.state === 'running')", "the audio of a shown page", 10)

            browser.call("Emulation.setDeviceMetricsOverride", portrait)
            page.wait_until("getComputedStyle(document.getElementById('turn')).display !== 'none'", "the turn prompt", 10)
            page.settle(0.5)
            held = browser.evaluate("Module._bl_frame()")
            page.settle(1.0)
            assert browser.evaluate("Module._bl_frame()") == held, "the game went on while the phone was upright"
            browser.call("Emulation.setDeviceMetricsOverride", landscape)
            page.wait_until("getComputedStyle(document.getElementById('turn')).display === 'none'", "the prompt gone", 10)
            page.wait_until(f"Module._bl_frame() > {held + 10}", "the game after turning the phone", 10)
            print("phone: touch plays, audio after a touch and off while hidden, the game waits while upright")
        finally:
            browser.close()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--page", required=True, help="the built page's folder (build/web/page)")
    parser.add_argument("--brisklander", required=True, help="the desktop executable, for reference pictures")
    parser.add_argument("--out", required=True, help="where screenshots go")
    parser.add_argument("--chromium", default="chromium")
    args = parser.parse_args()
    os.makedirs(args.out, exist_ok=True)

    server = serve(args.page)
    port = server.server_address[1]
    base = f"http://127.0.0.1:{port}/"
    url = f"{base}index.html?{FLAGS}"
    with open(os.path.join(args.out, "chromium.log"), "w") as log, laptop_page(args, log=log) as page:
        page.hold_back(".rest")
        started = time.monotonic()
        page.open(url)
        page.wait_for("scene GameLogoLayer")
        print(f"first frame {time.monotonic() - started:.2f} s after the navigation")
        page.wait_for("scene GameMenu")
        page.settle(1.5)   # the menu's opening animation
        shot, frame = page.screenshot(os.path.join(args.out, "menu.png"))
        compare(shot, desktop_picture(args.brisklander, frame, "", os.path.join(args.out, "menu-desktop.png")),
                f"menu at frame {frame}")
        check_loading(page)
        check_first_visit(page, args.page)

        page.browser.evaluate(WATCH_SAVE_COPIES)
        page.tap(540, 330)   # "start"
        page.wait_for("sound click")
        check_rest_waited_for(page, args.out)
        page.wait_for("scene CMainScene")
        page.settle(2.0)     # the login reward opens over the hub
        page.tap(480, 100)   # its "button"
        page.wait_for("prompt 领取成功")
        page.wait_for("store MRrecevie=true")
        page.wait_for("guide 0")
        page.settle(1.0)
        check_whole_first_visit(page)
        windows = sorted(loss_windows(page))
        print(f"save: {len(windows)} commits, each in IndexedDB {windows[0]:.1f}–{windows[-1]:.1f} ms "
              f"(median {windows[len(windows) // 2]:.1f} ms) after its store line")
        # The window build gets the same taps at the frames the page took them.
        taps = f"{page.frame_of('sound click')} tapwidget start\n{page.frame_of('sound 11')} tapwidget button\n"
        shot, frame = page.screenshot(os.path.join(args.out, "hub.png"))
        compare(shot, desktop_picture(args.brisklander, frame, taps, os.path.join(args.out, "hub-desktop.png")),
                f"hub at frame {frame}")
        check_icons(page)
        check_second_page(page, url, args.out)

        # Every commit reaches IndexedDB before the page goes.
        deadline = time.monotonic() + 30
        while page.browser.evaluate("Module._bl_save_folder_pending()") != 0:
            assert time.monotonic() < deadline, "the save never reached IndexedDB"
            page.settle(0.1)
        wait_for_offline_copy(page)

        # The second visit without a server: the offline copy starts the game, the save is kept.
        server.shutdown()
        server.server_close()
        printed = page.open_to_hub(url)
        assert "store MRrecevie=true" not in printed and "prompt 领取成功" not in printed, \
            "the reload offered the login reward again: the save was lost\n" + printed
        assert "guide 0" in printed, printed
        print(f"offline reload: the hub opens ({page.transferred} bytes over the network), "
              "the login reward stays taken, the guide resumes")

        # A save kept in IndexedDB under the name saves had before moves to
        # the new name on the next visit, its progress with it.
        page.browser.evaluate("""new Promise(done => {
            FS.rename('/save/progress.sqlite', '/save/UserDefault.sqlite');
            for (const j of ['-wal', '-shm']) {
                try { FS.rename('/save/progress.sqlite' + j, '/save/UserDefault.sqlite' + j); } catch (e) {}
            }
            FS.syncfs(false, () => done(0));
        })""")
        printed = page.open_to_hub(url)
        assert "store MRrecevie=true" not in printed and "guide 0" in printed, \
            "the save under its old name was not played on\n" + printed
        names = page.browser.evaluate("FS.readdir('/save').join(' ')")
        assert "progress.sqlite" in names.split() and "UserDefault.sqlite" not in names, names
        print("old-named save: moved to progress.sqlite with its progress")

        # A new build on the server is taken on the next launch, and kept for a visit offline.
        with tempfile.TemporaryDirectory() as folder:
            script = next_build(args.page, os.path.join(folder, "page"))
            server = serve(os.path.join(folder, "page"), port)
            page.open(url)
            page.wait_for("scene GameMenu")
            assert page.browser.evaluate("FILES.js.name") == script, "the launch after an update ran the old build"
            page.wait_until(f"""(async () => {{
                const reg = await navigator.serviceWorker.getRegistration();
                return !!(reg && reg.active && !reg.installing && !reg.waiting && await caches.match('{script}'));
            }})()""", "the new build's offline copy")
            server.shutdown()
            server.server_close()
            page.open(url)
            page.wait_for("scene GameMenu")
            assert page.browser.evaluate("FILES.js.name") == script, "offline, the old build came back"
            print("update: the next launch runs the new build, and so does the visit offline after it")

    server = serve(args.page, port)
    try:
        # A run, straight from the loading screen, in a fresh profile (a save of its own).
        with laptop_page(args) as page:
            page.open(url + "&start-stage=0&stats")
            page.wait_for("scene GameBattleLayer")
            page.settle(3.0)
            shot, frame = page.screenshot(os.path.join(args.out, "run.png"))
            compare(shot, desktop_picture(args.brisklander, frame, "", os.path.join(args.out, "run-desktop.png"),
                                          ("--start-stage", "0")), f"run at frame {frame}")
            check_stats(page, args.brisklander, ("--start-stage", "0"))
            assert_no_file_missing(page, "the page lacks files the run reads")
            check_bad_query(page, base + "index.html")
            check_stops_told(page, base + "index.html", args.out)
        check_menu_before_rest(args, url)
        check_webgl1(args, url, base)
        check_phone(args, url)
    finally:
        server.shutdown()
    return 0


if __name__ == "__main__":
    try:
        sys.exit(main())
    except (AssertionError, BrowserError) as e:
        print(f"FAIL: {e}", file=sys.stderr)
        sys.exit(1)
