#!/usr/bin/python3
"""A day of game time in one headless launch: the game plays itself
(--autoplay) from a new player's save through the tutorial, runs, their result
screens, the hub and its screens, with the game clock running on from a fixed
start at 50 frames per second. The player has stamina to spare (--stamina), so
the day goes to playing rather than to waiting at the map for the refill. The
bot wins every stage within the first two game hours and from then on plays
endless runs from the city, one after another.

  soak.py --game BIN [--assets DIR] [--frames N] [--seed S] [--clock T] [--stamina N] [--keep DIR]

Passes when the game ends by itself at the last frame (no crash, exit 0), its
resident memory is flat (sampled at every game hour; the last sample within 5 %
of the second, the first hour being warm-up), the save opens, passes SQLite's
integrity check and holds exactly the values the game printed at its end, the
store logged no failure, and the clock went round (departures stamped the
stamina refill at half the hours of the day or more, and the next day's login
reward came). Prints the samples and what was played, then
`soak: passed` or `soak: FAILED: why`; exits 1 on failure."""
import argparse
import collections
import fcntl
import os
import re
import sqlite3
import subprocess
import sys
import tempfile
import time

FRAMES_PER_SECOND = 50
FRAMES_PER_HOUR = 3600 * FRAMES_PER_SECOND
DAY = 24 * FRAMES_PER_HOUR
SAVE = "progress.sqlite"
TRACE = re.compile(r"^(\d+) (\S+) ?(.*)$")
RSS_TOLERANCE = 0.05


def rss_kib(pid):
    with open(f"/proc/{pid}/status") as status:
        for line in status:
            if line.startswith("VmRSS:"):
                return int(line.split()[1])
    return 0


class Played:
    """What the trace says the game went through."""

    def __init__(self):
        self.scenes = collections.Counter()
        self.popups = collections.Counter()
        self.results = collections.Counter()
        self.refill_hours = set()
        self.login_days = set()
        self.store_writes = 0
        self.last_frame = 0

    def take(self, frame, kind, detail):
        self.last_frame = frame
        if kind == "scene":
            self.scenes[detail] += 1
        elif kind == "popup" and detail.endswith(" open"):
            self.popups[detail[:-5]] += 1
        elif kind == "event" and detail.startswith("result "):
            self.results[detail] += 1
        elif kind == "store":
            self.store_writes += 1
            key, _, value = detail.partition("=")
            if key == "TiLihour":
                self.refill_hours.add(value)
            elif key == "MRday":
                self.login_days.add(value)


def prepare_save(data_dir, stamina):
    """A player past the tutorial whose first hero is strong enough for the
    endless run, which the bot turns to once every stage is won."""
    for name in os.listdir(data_dir):
        if name.startswith(SAVE):
            os.remove(os.path.join(data_dir, name))
    db = sqlite3.connect(os.path.join(data_dir, SAVE))
    db.execute("PRAGMA journal_mode=WAL")
    db.execute("CREATE TABLE store (key TEXT PRIMARY KEY, value TEXT)")
    values = {"playerGuideNum": "101", "playAnimation": "1", "heroActive0": "true", "heroLevel0": "3",
              "tili": str(stamina)}
    db.executemany("INSERT INTO store (key, value) VALUES (?, ?)", values.items())
    db.commit()
    db.close()


def play(args, data_dir):
    command = [args.game, "--headless", "--autoplay", "--trace", "--dump-store", "--seed", str(args.seed),
               "--frames", str(args.frames), "--clock", args.clock, "--data-dir", data_dir]
    if args.assets:
        command += ["--assets", args.assets]
    played = Played()
    dumped = {}
    samples = []   # (game hour, frame, RSS in KiB)
    hours = args.frames // FRAMES_PER_HOUR
    next_hour = 1
    with open(os.path.join(data_dir, "stderr.log"), "wb") as errors:
        game = subprocess.Popen(command, stdout=subprocess.PIPE, stderr=errors, bufsize=4096)
        # A short pipe keeps the game a few lines ahead of the reader, so a
        # sample taken at a trace line's frame is the memory at that frame.
        fcntl.fcntl(game.stdout.fileno(), fcntl.F_SETPIPE_SZ, 4096)
        for raw in game.stdout:
            line = raw.decode("utf-8", "replace").rstrip("\n")
            match = TRACE.match(line)
            if not match:
                # The printed store comes after the last frame, with the game
                # still there writing the rest of it: the last hour's sample.
                if not dumped and next_hour <= hours:
                    samples.append((next_hour, played.last_frame, rss_kib(game.pid)))
                    next_hour += 1
                key, _, value = line.partition("=")
                dumped[key] = value
                continue
            frame = int(match.group(1))
            played.take(frame, match.group(2), match.group(3))
            while next_hour < hours and frame >= next_hour * FRAMES_PER_HOUR:
                samples.append((next_hour, frame, rss_kib(game.pid)))
                next_hour += 1
        code = game.wait()
    return code, played, dumped, samples


def check_save(path, dumped):
    """Problems with the save, [] when it is sound and holds what was printed."""
    try:
        db = sqlite3.connect(f"file:{path}?mode=ro", uri=True)
        verdict = db.execute("PRAGMA integrity_check").fetchone()[0]
        rows = dict(db.execute("SELECT key, value FROM store").fetchall())
        db.close()
    except sqlite3.Error as e:
        return [f"the save does not open: {e}"]
    problems = [] if verdict == "ok" else [f"integrity check: {verdict}"]
    if rows != dumped:
        differ = sorted(k for k in rows.keys() | dumped.keys() if rows.get(k) != dumped.get(k))
        problems.append(f"{len(differ)} keys differ from the printed store, e.g. {differ[:5]}")
    return problems


def main(argv):
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--game", required=True, help="the brisklander binary")
    ap.add_argument("--assets", help="the built asset tree (default: the binary's own)")
    ap.add_argument("--frames", type=int, default=DAY, help="default: 24 game hours")
    ap.add_argument("--seed", type=int, default=1)
    ap.add_argument("--clock", default="2027-01-01T09:00:00", help="the game clock's start, local time")
    ap.add_argument("--stamina", type=int, default=100_000, help="the player's stamina at the start")
    ap.add_argument("--keep", help="folder for the save and the game's log (default: a temporary one, removed)")
    args = ap.parse_args(argv)

    with tempfile.TemporaryDirectory(prefix="bl_soak_") as scratch:
        data_dir = args.keep or scratch
        os.makedirs(data_dir, exist_ok=True)
        prepare_save(data_dir, args.stamina)
        started = time.monotonic()
        code, played, dumped, samples = play(args, data_dir)
        wall = time.monotonic() - started

        hours = args.frames / FRAMES_PER_HOUR
        print(f"soak: {args.frames} frames ({hours:g} game hours) in {wall:.1f} s wall, "
              f"{args.frames / wall:.0f} frames/s; exit {code}")
        print("soak: RSS MiB by game hour: " + " ".join(f"{h}:{kib / 1024:.1f}" for h, _, kib in samples))
        print(f"soak: scenes {dict(played.scenes)}")
        print(f"soak: screens opened {dict(played.popups)}")
        print(f"soak: results {dict(played.results)}, {played.store_writes} store writes, "
              f"stamina refill stamped at {len(played.refill_hours)} different hours, "
              f"login rewards on {len(played.login_days)} days")

        problems = []
        if code != 0:
            problems.append(f"the game exited with {code}")
        if played.last_frame < args.frames - FRAMES_PER_SECOND:
            problems.append(f"the trace stops at frame {played.last_frame}")
        if len(samples) >= 3:
            second, last = samples[1][2], samples[-1][2]
            growth = (last - second) / second
            print(f"soak: RSS last {last / 1024:.1f} MiB vs second {second / 1024:.1f} MiB: {growth:+.1%}")
            if abs(growth) > RSS_TOLERANCE:
                problems.append(f"memory is not flat ({growth:+.1%} from the second sample to the last)")
        problems += check_save(os.path.join(data_dir, SAVE), dumped)
        if any(name.startswith(SAVE + ".corrupt") for name in os.listdir(data_dir)):
            problems.append("the save was moved aside")
        with open(os.path.join(data_dir, "stderr.log"), errors="replace") as log:
            store_lines = [line.strip() for line in log if line.startswith("[store]")]
        if store_lines:
            problems.append(f"the store logged: {store_lines[0]}")
        if args.frames >= DAY and (len(played.refill_hours) < 12 or len(played.login_days) < 2):
            problems.append(f"the clock did not go round: refill stamped at {len(played.refill_hours)} hours, "
                            f"login rewards on {len(played.login_days)} days")
        if not played.results:
            problems.append("no run came to its result screen")

        if problems:
            print("soak: FAILED: " + "; ".join(problems))
            return 1
        print("soak: passed")
        return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
