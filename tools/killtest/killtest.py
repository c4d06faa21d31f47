#!/usr/bin/python3
"""Kills the headless game with SIGKILL at random moments while it writes its
save, and checks the save after every kill.

  killtest.py --game BIN [--assets DIR] [--kills N] [--seed S] [--keep DIR]

Each launch plays the same scripted game on the same save: through the start
chain to the hub, claims the day's login reward (every launch runs two days
after the one before on the game clock, so a day-one reward is always offered)
and then opens the exchange shop from the player's head and buys a coin pack
for a diamond every other frame (the diamonds and the coins are each one
durable commit, and they only ever go one way, so a lost commit shows). The game is killed after a random share of the time a
whole launch takes.

The game is deterministic, so after each kill the same launch is played to
its end on a copy of the save as it was before the launch: its trace is the
reference. The killed launch's trace must be a prefix of it, the save must
open and pass SQLite's integrity check, and its values must be exactly those
of the save before the launch with the reference's first J store writes
applied, where J is at least the number of writes the killed launch traced (a
traced value is committed) and at most that plus the writes of the next frame
that has any (the commit the kill may have caught before its trace line).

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

SAVE = "progress.sqlite"
PURCHASES = 400            # coin packs bought per launch
FIRST_PURCHASE_FRAME = 430 # the shop is up by then
PLAYER_HEAD = (55, 488)    # the hub's head opens the shop, in design points
DIAMONDS = 10_000_000      # enough for every purchase of a long test
FIRST_DAY = datetime.datetime(2027, 1, 1, 9, 0, 0)


def script_text():
    lines = ["160 tapwidget start", "200 tapwidget button", f"400 tap {PLAYER_HEAD[0]} {PLAYER_HEAD[1]}"]
    # The first visible buy button is the first good of the diamond tab.
    lines += [f"{FIRST_PURCHASE_FRAME + 2 * i} tapwidget Button_82" for i in range(PURCHASES)]
    return "\n".join(lines) + "\n"


def prepare_save(data_dir):
    """A save whose tutorial is done (no guide overlay holds the head) with diamonds to spend."""
    db = sqlite3.connect(os.path.join(data_dir, SAVE))
    db.execute("PRAGMA journal_mode=WAL")
    db.execute("CREATE TABLE IF NOT EXISTS store (key TEXT PRIMARY KEY, value TEXT)")
    db.execute("INSERT OR REPLACE INTO store (key, value) VALUES ('playerGuideNum', '101')")
    db.execute("INSERT OR REPLACE INTO store (key, value) VALUES ('gold', ?)", (str(DIAMONDS),))
    db.commit()
    db.close()


def launch(args, data_dir, script, day, kill_after):
    """Runs one launch, killed after kill_after seconds (None: let it finish).
    Returns (complete trace lines, whether it was killed, exit code, seconds taken)."""
    clock = (FIRST_DAY + datetime.timedelta(days=2 * day)).strftime("%Y-%m-%dT%H:%M:%S")
    cmd = [args.game, "--headless", "--data-dir", data_dir, "--trace", "--seed", "1",
           "--frames", str(FIRST_PURCHASE_FRAME + 2 * PURCHASES + 10), "--script", script, "--clock", clock]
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
    out = proc.stdout.read().decode("utf-8", "replace")
    code = proc.wait()
    if timer:
        timer.cancel()
    # A line the kill cut short has no newline yet: it is not part of the trace.
    lines = out.split("\n")[:-1]
    return lines, killed.is_set(), code, time.monotonic() - start


def store_writes(lines):
    """(frame, key, value) of every `FRAME store KEY=VALUE` line, in order."""
    writes = []
    for line in lines:
        parts = line.split(" ", 2)
        if len(parts) == 3 and parts[1] == "store" and "=" in parts[2]:
            key, value = parts[2].split("=", 1)
            writes.append((parts[0], key, value))
    return writes


def read_save(path):
    """(values, problem): the save's key/value pairs, or a problem with the file."""
    try:
        db = sqlite3.connect(f"file:{path}?mode=ro", uri=True)
        ok = db.execute("PRAGMA integrity_check").fetchone()[0]
        rows = dict(db.execute("SELECT key, value FROM store").fetchall())
        db.close()
    except sqlite3.Error as e:
        return None, f"the save does not open: {e}"
    return rows, None if ok == "ok" else f"integrity check: {ok}"


def copy_save(src_dir, dst_dir):
    """A consistent copy of the save (through SQLite's backup, so the WAL is included)."""
    os.makedirs(dst_dir, exist_ok=True)
    dst_path = os.path.join(dst_dir, SAVE)
    for suffix in ("", "-wal", "-shm"):
        if os.path.exists(dst_path + suffix):
            os.remove(dst_path + suffix)
    src = sqlite3.connect(os.path.join(src_dir, SAVE))
    dst = sqlite3.connect(dst_path)
    src.backup(dst)
    dst.execute("PRAGMA journal_mode=WAL")
    src.close()
    dst.close()


def check_kill(before, killed_lines, reference_lines, saved):
    """Problems with a killed launch's save against the reference launch."""
    if killed_lines != reference_lines[:len(killed_lines)]:
        first = next(i for i, (a, b) in enumerate(zip(killed_lines + [None], reference_lines + [None])) if a != b)
        return [f"the killed launch's trace leaves the reference at line {first + 1}: "
                f"{killed_lines[first] if first < len(killed_lines) else 'end'!r} vs "
                f"{reference_lines[first] if first < len(reference_lines) else 'end'!r}"]
    traced = len(store_writes(killed_lines))
    writes = store_writes(reference_lines)
    most = traced
    if traced < len(writes):
        next_frame = writes[traced][0]
        most += sum(1 for w in writes[traced:] if w[0] == next_frame)
    state = dict(before)
    for _, key, value in writes[:traced]:
        state[key] = value
    for j in range(traced, most + 1):
        if state == saved:
            return []
        if j < most:
            state[writes[j][1]] = writes[j][2]
    missing = {k: (v, saved.get(k)) for k, v in state.items() if saved.get(k) != v}
    return [f"the save is not the state after {traced}..{most} of {len(writes)} writes; "
            f"after {most} it differs in {dict(list(missing.items())[:4])}"]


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
        data_dir = a.keep or os.path.join(tmp, "save")
        reference_dir = os.path.join(tmp, "reference")
        os.makedirs(data_dir, exist_ok=True)
        script = os.path.join(tmp, "game.txt")
        with open(script, "w", encoding="utf-8") as f:
            f.write(script_text())
        prepare_save(data_dir)

        # One whole launch first: how long a launch takes, and that it really writes.
        lines, _, code, whole = launch(a, data_dir, script, 0, None)
        bought = sum(1 for _, key, _ in store_writes(lines) if key == "gold")
        if code != 0 or bought < PURCHASES:
            print(f"killtest: the scripted game did not play (exit {code}, {bought} purchases stored)")
            return 1
        passed = failed = kills = 0
        for day in range(1, a.kills + 1):
            before, problem = read_save(os.path.join(data_dir, SAVE))
            if problem:
                print(f"killtest: before launch {day}: {problem}")
                return 1
            copy_save(data_dir, reference_dir)
            lines, killed, code, _ = launch(a, data_dir, script, day, rng.uniform(0.0, whole))
            reference, _, ref_code, taken = launch(a, reference_dir, script, day, None)
            whole = 0.8 * whole + 0.2 * taken   # a busy machine slows launches down
            saved, problem = read_save(os.path.join(data_dir, SAVE))
            problems = [problem] if problem else []
            if ref_code != 0:
                problems.append(f"the reference launch ended with exit {ref_code}")
            elif not killed and code != 0:
                problems.append(f"the launch ended with exit {code} before it was killed")
            elif saved is not None:
                problems += check_kill(before, lines, reference, saved)
            kills += killed
            if problems:
                failed += 1
                print(f"killtest: launch {day}: " + "; ".join(problems[:3]))
            else:
                passed += 1
            if day % 100 == 0:
                print(f"killtest: {day} launches, {kills} killed, {failed} failed", flush=True)
        print(f"killtest: {kills} of {a.kills} launches killed mid-way; a whole launch takes {whole:.2f} s")
        print(f"{passed} passed, {failed} failed")
        return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
