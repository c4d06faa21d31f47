#!/usr/bin/python3
"""Kills the headless game with SIGKILL at random moments while it writes its
save, and checks the save after every kill.

  killtest.py --game BIN [--assets DIR] [--kills N] [--seed S] [--keep DIR]

Each launch plays the same scripted game on the same save: through the start
chain to the hub, claims the day's login reward (every launch runs two days
after the one before on the game clock, so a day-one reward is always offered) and then switches the
sound in the settings on and off every other frame, which is one durable
commit each. The game is killed after a random share of the time a whole
launch takes. After each kill the save must open, pass SQLite's integrity
check and hold, for every key, the last value that any launch's trace
reported as stored: a `store` trace line is printed only once its value is
committed.

Prints one line per 100 kills and a closing `N passed, N failed` line; exits 1
when any check failed."""
import argparse
import datetime
import os
import random
import signal
import sqlite3
import subprocess
import sys
import tempfile
import threading
import time

SAVE = "UserDefault.sqlite"
TOGGLES = 400              # sound switches per launch
FIRST_TOGGLE_FRAME = 420   # the settings face is up by then
SOUND_BUTTON = (480, 300)  # the settings face's sound switch, in design points
FIRST_DAY = datetime.datetime(2027, 1, 1, 9, 0, 0)


def script_text():
    lines = ["160 tapwidget start", "200 tapwidget button", "400 tapwidget setButton"]
    for i in range(TOGGLES):
        lines.append(f"{FIRST_TOGGLE_FRAME + 2 * i} tap {SOUND_BUTTON[0]} {SOUND_BUTTON[1]}")
    return "\n".join(lines) + "\n"


def prepare_save(data_dir):
    """A save whose tutorial is done, so that no guide overlay holds the settings button."""
    db = sqlite3.connect(os.path.join(data_dir, SAVE))
    db.execute("PRAGMA journal_mode=WAL")
    db.execute("CREATE TABLE IF NOT EXISTS store (key TEXT PRIMARY KEY, value TEXT)")
    db.execute("INSERT OR REPLACE INTO store (key, value) VALUES ('playerGuideNum', '101')")
    db.commit()
    db.close()


def launch(args, data_dir, script, day, kill_after):
    """Runs one launch, killed after kill_after seconds (None: let it finish).
    Returns (stdout lines, whether it was killed, return code, seconds taken)."""
    clock = (FIRST_DAY + datetime.timedelta(days=2 * day)).strftime("%Y-%m-%dT%H:%M:%S")
    cmd = [args.game, "--headless", "--data-dir", data_dir, "--trace", "--seed", "1",
           "--frames", str(FIRST_TOGGLE_FRAME + 2 * TOGGLES + 10), "--script", script, "--clock", clock]
    if args.assets:
        cmd += ["--assets", args.assets]
    env = dict(os.environ, SDL_AUDIODRIVER="dummy", SDL_VIDEODRIVER="dummy")
    start = time.monotonic()
    proc = subprocess.Popen(cmd, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, env=env)
    killed = threading.Event()
    timer = None
    if kill_after is not None:
        def kill():
            if proc.poll() is None:
                proc.send_signal(signal.SIGKILL)
                killed.set()
        timer = threading.Timer(kill_after, kill)
        timer.start()
    out = proc.stdout.read()
    code = proc.wait()
    if timer:
        timer.cancel()
    return out.decode("utf-8", "replace").splitlines(), killed.is_set(), code, time.monotonic() - start


def stored_values(lines):
    """KEY -> VALUE of the trace's complete `FRAME store KEY=VALUE` lines, last one winning.
    A line cut short by the kill (no newline yet) may be the last one: it is ignored
    only when it cannot be parsed."""
    values = {}
    for line in lines:
        parts = line.split(" ", 2)
        if len(parts) == 3 and parts[1] == "store" and "=" in parts[2]:
            key, value = parts[2].split("=", 1)
            values[key] = value
    return values


def check_save(path, expected):
    """A list of problems with the save (empty when it is sound)."""
    try:
        db = sqlite3.connect(f"file:{path}?mode=ro", uri=True)
        ok = db.execute("PRAGMA integrity_check").fetchone()[0]
        rows = dict(db.execute("SELECT key, value FROM store").fetchall())
        db.close()
    except sqlite3.Error as e:
        return [f"the save does not open: {e}"]
    problems = [] if ok == "ok" else [f"integrity check: {ok}"]
    for key, value in expected.items():
        if rows.get(key) != value:
            problems.append(f"{key}: traced {value!r}, saved {rows.get(key)!r}")
    return problems


def main(argv):
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--game", required=True, help="the brisklander binary")
    ap.add_argument("--assets", help="the built asset tree (default: the binary's own)")
    ap.add_argument("--kills", type=int, default=1000)
    ap.add_argument("--seed", type=int, default=1, help="seeds the kill moments")
    ap.add_argument("--keep", help="folder for the save (default: a temporary one, removed)")
    a = ap.parse_args(argv)
    rng = random.Random(a.seed)
    with tempfile.TemporaryDirectory(prefix="bl-killtest-") as tmp:
        data_dir = a.keep or tmp
        os.makedirs(data_dir, exist_ok=True)
        script = os.path.join(tmp, "game.txt")
        with open(script, "w", encoding="utf-8") as f:
            f.write(script_text())
        prepare_save(data_dir)
        expected = {"playerGuideNum": "101"}

        # One whole launch first: how long a launch takes, and that it really writes.
        lines, _, code, whole = launch(a, data_dir, script, 0, None)
        traced = stored_values(lines)
        if code != 0 or sum(1 for line in lines if " store sonudOn=" in line) < TOGGLES // 2:
            print(f"killtest: the scripted game did not play (exit {code}, {len(traced)} keys stored)")
            return 1
        expected.update(traced)
        passed = failed = 0
        problems = check_save(os.path.join(data_dir, SAVE), expected)
        if problems:
            print("killtest: after a whole launch: " + "; ".join(problems))
            return 1
        kills = 0
        for day in range(1, a.kills + 1):
            lines, killed, code, _ = launch(a, data_dir, script, day, rng.uniform(0.0, whole))
            expected.update(stored_values(lines))
            kills += killed
            problems = check_save(os.path.join(data_dir, SAVE), expected)
            if not killed and code != 0:
                problems.append(f"the launch ended with exit {code} before it was killed")
            if problems:
                failed += 1
                print(f"killtest: launch {day}: " + "; ".join(problems[:5]))
            else:
                passed += 1
            if day % 100 == 0:
                print(f"killtest: {day} launches, {kills} killed, {failed} failed")
        print(f"killtest: {kills} of {a.kills} launches killed mid-way; a whole launch takes {whole:.2f} s")
        print(f"{passed} passed, {failed} failed")
        return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
