#!/usr/bin/python3
"""Plays the game in a window and lays chosen frames out on one picture, to
look at the whole first session and a run of every chapter at a glance.

  contact_sheet.py --game build/release/brisklander --out sheet.png [--jobs N] [--keep DIR] [--assets DIR]

Each frame is its own launch from an empty save with `--screenshot FILE
--at-frame N` (the same seed and clock every time, so the frames are those of
one session). Without a DISPLAY it starts its own Xvfb. Every frame is
captioned with its session and number; --keep DIR keeps the full-size PNGs."""
import argparse
import concurrent.futures
import os
import shutil
import subprocess
import sys
import tempfile

from PIL import Image, ImageDraw, ImageFont

CLOCK = "2026-12-24T10:00:00"
FONT = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc"
THUMB_W, THUMB_H, CAPTION = 384, 216, 22

# (session, extra flags, frames): the autoplayed tutorial from an empty save
# (story, hub, altar, stage map with its numbers and page dots, preparation,
# departure, the three tutorial runs, the screens after them and the final
# message), then one run of each chapter (its first stage, with frames where
# the chapter's own monsters and obstacles are on the field), the forest's later
# stages where its wolf and mushroom have come in, and the endless run.
SESSIONS = [
    ("first session", ["--autoplay"],
     [200, 360, 500, 650, 800, 886, 890, 905, 915, 1000, 1200, 1396, 1480, 1810, 1910, 3187, 3215, 3295, 3695,
      4272, 6636, 6745, 8307, 8440, 9000, 9216, 10735, 10796, 11000, 11100, 11250, 11288]),
    ("chapter 1 (stage 0)", ["--autoplay", "--start-stage", "0"], [300, 1500]),
    ("chapter 1 (stage 3)", ["--autoplay", "--start-stage", "3"], [1878]),
    ("chapter 1 (stage 10)", ["--autoplay", "--start-stage", "10"], [320, 1305]),
    ("chapter 2 (stage 17)", ["--autoplay", "--start-stage", "17"], [300, 900, 1300, 1500, 2750]),
    ("chapter 3 (stage 35)", ["--autoplay", "--start-stage", "35"], [300, 1300, 1500, 2150, 2300]),
    ("endless", ["--autoplay", "--endless"], [300, 1500]),
]


def shoot(game, seed, flags, frame, png):
    with tempfile.TemporaryDirectory() as save:
        cmd = [*game, "--data-dir", save, "--seed", str(seed), "--clock", CLOCK, *flags,
               "--screenshot", png, "--at-frame", str(frame)]
        done = subprocess.run(cmd, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=900)
    return done.returncode == 0 and os.path.exists(png)


def start_display():
    """An Xvfb of our own; returns (process, display name)."""
    read, write = os.pipe()
    xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(write), "-screen", "0", "1280x720x24", "-nolisten", "tcp"],
                            pass_fds=(write,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write)
    with os.fdopen(read) as f:
        number = f.readline().strip()
    return xvfb, f":{number}"


def compose(shots, out):
    cols = 6
    rows = (len(shots) + cols - 1) // cols
    sheet = Image.new("RGB", (cols * THUMB_W, rows * (THUMB_H + CAPTION)), (24, 24, 28))
    draw = ImageDraw.Draw(sheet)
    font = ImageFont.truetype(FONT, 16)
    for k, (label, png) in enumerate(shots):
        x, y = (k % cols) * THUMB_W, (k // cols) * (THUMB_H + CAPTION)
        if png:
            sheet.paste(Image.open(png).convert("RGB").resize((THUMB_W - 4, THUMB_H - 4), Image.LANCZOS),
                        (x + 2, y + 2))
        else:
            draw.rectangle((x + 2, y + 2, x + THUMB_W - 3, y + THUMB_H - 3), outline=(200, 60, 60), width=2)
        draw.text((x + 6, y + THUMB_H + 1), label + ("" if png else " (no frame)"), font=font, fill=(230, 230, 230))
    sheet.save(out)


def main(argv):
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--game", required=True)
    ap.add_argument("--out", required=True)
    ap.add_argument("--seed", type=int, default=1)
    ap.add_argument("--jobs", type=int, default=4)
    ap.add_argument("--keep", help="folder for the full-size frames")
    ap.add_argument("--assets", help="an asset tree other than the build's")
    a = ap.parse_args(argv)
    game = [os.path.abspath(a.game)] + (["--assets", os.path.abspath(a.assets)] if a.assets else [])
    xvfb = None
    if not os.environ.get("DISPLAY"):
        xvfb, os.environ["DISPLAY"] = start_display()
    work = tempfile.mkdtemp(prefix="contact_sheet_")
    try:
        jobs = []
        for s, (session, flags, frames) in enumerate(SESSIONS):
            for frame in frames:
                jobs.append((f"{session} · {frame}", flags, frame, os.path.join(work, f"s{s}_f{frame:05d}.png")))
        with concurrent.futures.ThreadPoolExecutor(a.jobs) as pool:
            made = list(pool.map(lambda j: shoot(game, a.seed, j[1], j[2], j[3]), jobs))
        shots = [(label, png if ok else None) for (label, _, _, png), ok in zip(jobs, made)]
        compose(shots, a.out)
        if a.keep:
            os.makedirs(a.keep, exist_ok=True)
            for _, png in shots:
                if png:
                    shutil.copy(png, a.keep)
        print(f"contact_sheet: {sum(made)} of {len(jobs)} frames in {a.out}")
        return 0 if all(made) else 1
    finally:
        shutil.rmtree(work, ignore_errors=True)
        if xvfb:
            xvfb.terminate()


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
