#!/usr/bin/env python3
"""Plays the page with ?autoplay in headless Chromium until a tutorial step and
compares its trace with the native headless run of the same seed and clock,
line by line up to that step's frame. Prints the first difference, if any.
Takes the game's own time: step 101 is about 3.5 minutes of play."""
import argparse
import os
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from cdp import Browser  # noqa: E402
from test_browser import HEIGHT, WIDTH, Page, serve  # noqa: E402

CLOCK = "2026-12-24T08:00:00"


def traced(lines):
    """The trace lines: those that start with a frame number, less the texture
    store's notes of pictures decoded late, which only a drawing host prints."""
    return [line for line in lines
            if line.split(" ", 1)[0].isdigit() and not line.endswith("on its first draw")]


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--page", required=True)
    parser.add_argument("--brisklander", required=True)
    parser.add_argument("--chromium", default="chromium")
    parser.add_argument("--seed", default="1")
    parser.add_argument("--step", default="101")
    parser.add_argument("--out", default=None, help="writes web.trace and native.trace here")
    args = parser.parse_args()

    with tempfile.TemporaryDirectory() as data:
        native = subprocess.run([args.brisklander, "--headless", "--autoplay", "--trace", "--seed", args.seed,
                                 "--clock", CLOCK, "--data-dir", data, "--frames", "60000"],
                                capture_output=True, text=True, check=True).stdout.splitlines()
    wanted = f"log guide step {args.step}"
    reached = [line for line in native if line.split(" ", 1)[-1] == wanted]
    if not reached:
        print(f"the native run never reaches '{wanted}'")
        return 1
    last_frame = int(reached[0].split(" ", 1)[0])

    server = serve(args.page)
    url = f"http://127.0.0.1:{server.server_address[1]}/index.html?seed={args.seed}&autoplay&trace&clock={CLOCK}"
    with tempfile.TemporaryDirectory() as profile:
        browser = Browser(args.chromium, profile, WIDTH, HEIGHT)
        try:
            browser.open_page()
            page = Page(browser)
            started = time.monotonic()
            page.open(url)
            page.wait_for(wanted, timeout=last_frame / 50 * 2 + 120)
            page.settle(1.0)
            print(f"step {args.step} at frame {last_frame}, reached in the page after "
                  f"{time.monotonic() - started:.0f} s")
            web = traced(page.lines)
        finally:
            browser.close()
            server.shutdown()

    def upto(lines):
        return [line for line in traced(lines) if int(line.split(" ", 1)[0]) <= last_frame]

    web, native = upto(web), upto(native)
    if args.out:
        os.makedirs(args.out, exist_ok=True)
        for name, lines in (("web.trace", web), ("native.trace", native)):
            with open(os.path.join(args.out, name), "w") as f:
                f.write("\n".join(lines) + "\n")
    for i, (a, b) in enumerate(zip(web, native)):
        if a != b:
            print(f"first difference at line {i + 1}:\n  page:   {a}\n  native: {b}")
            return 1
    if len(web) != len(native):
        print(f"the page traced {len(web)} lines, the native run {len(native)}")
        return 1
    print(f"the same {len(web)} trace lines up to frame {last_frame}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
