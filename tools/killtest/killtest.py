#!/usr/bin/python3
"""Kills the headless game with SIGKILL while it writes its save, and checks
the save after every kill.

  killtest.py --game BIN [--assets DIR] [--kills N] [--seed S] [--keep DIR]
  killtest.py --game BIN [--assets DIR] --sync [--every K]

At random moments (the default): each launch plays the same scripted game on
the same save: through the start chain to the hub, claims the day's login
reward (every launch runs two days after the one before on the game clock, so
a day-one reward is always offered) and then opens the exchange shop from the
player's head and buys a coin pack for a diamond every other frame. The game
is killed after a random share of the time a whole launch takes. The game is
deterministic, so after each kill the same launch is played to its end on a
copy of the save as it was before the launch: its trace is the reference.

At every disk sync (--sync): scripted sessions that spend and grant in every
way a player can (the login reward; a purchase in each shop tab; a chest, a
summoning and a socket in the bank; an achievement claim; a gem synthesis; a
hero upgrade; a lottery 100-draw; a departure with an item, the stage lost and
its result left) are played
whole once under strace, which counts their fdatasync calls, and then once
more from the same starting save for each call, killed by strace
(inject=fdatasync:signal=SIGKILL:when=N) as the N-th begins. --every K kills
at every K-th sync only (the short form scripts/test runs).

Either way the killed launch's trace must be a prefix of the reference, the
save must open and pass SQLite's integrity check, and its values must be
exactly those of the save before the launch with all of the store writes of
the reference's first frames applied: a player action happens in one frame, so
all of a frame's writes or none of them. The frames applied reach at least the
last store line the killed launch traced (a traced value is committed) and at
most the next frame with writes (the commit the kill may have caught before
its trace line). A save that holds only part of a frame's writes is counted as
half applied.

Prints one line per 100 kills and a closing `N passed, N failed` line; exits 1
when any check failed."""
import argparse
import datetime
import os
import random
import shutil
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
TUTORIAL_DONE = {"playerGuideNum": "101", "playAnimation": "true"}


class Session:
    """A scripted launch from a fixed save: flags, input script, frames."""

    def __init__(self, name, save, script, frames, flags=()):
        self.name, self.save, self.script, self.frames, self.flags = name, save, script, frames, list(flags)


def shop_script():
    lines = ["160 tapwidget start", "200 tapwidget button", f"400 tap {PLAYER_HEAD[0]} {PLAYER_HEAD[1]}"]
    # The first visible buy button is the first good of the diamond tab.
    lines += [f"{FIRST_PURCHASE_FRAME + 2 * i} tapwidget Button_82" for i in range(PURCHASES)]
    return "\n".join(lines) + "\n"


# The random-kill launch: a long run of coin packs bought for diamonds.
SHOP = Session("shop", dict(TUTORIAL_DONE, gold=str(DIAMONDS)), shop_script(), FIRST_PURCHASE_FRAME + 2 * PURCHASES + 10)

# Every way the hub spends and grants, one action at a time (design points; the
# map rests at its middle after the tutorial, swipes bring the far buildings in).
HUB = Session("hub", dict(TUTORIAL_DONE, gold="100000", money="100000", AchieveNum="1000", iCount0="1", iCount32="2",
                          iCount39="1", heroActive0="true", heroBattle0="true", useHeroId="0", heroLevel0="5",
                          heroExp0="100000", AchievePR0="100", AchieveDC0="1"), """\
160 tapwidget start
200 tapwidget button
400 tap 55 488
440 tap 190 81
470 tap 745 81
500 tap 350 427
530 tap 190 81
560 tap 510 427
590 tap 375 81
620 tap 862 474
680 tapwidget Button_5
720 tap 490 394
760 tap 490 298
800 tap 490 298
840 tap 490 394
880 tap 880 500
980 swipe 100 300 900 300
1060 tapwidget Button_2
1100 tap 780 394
1140 tap 880 500
1200 tapwidget Button_6
1240 tap 440 414
1280 tap 695 82
1420 tap 862 474
1480 tapwidget Button_0
1520 tap 733 200
1550 tap 480 70
1580 tap 838 470
1620 tap 905 495
1680 swipe 900 300 100 300
1720 swipe 900 300 100 300
1800 tapwidget Button_4
1840 tap 830 150
2100 tap 480 130
2160 tap 910 490
""", 2300)
# Actions the hub session must have stored, as (key, what it shows): a session
# that stopped hitting its buttons would otherwise pass with nothing to kill.
HUB_PROOF = [("MRlogNumber", "the login reward"), ("tili", "the stamina pack"), ("iCount12", "the card bought"),
             ("iCount9", "the point-tab chest"), ("iCount0", "the bank's chest"), ("heroActive2", "the summoning"),
             ("heroGem00", "the socket"), ("AchieveLQ0", "the claim"), ("iCount32", "the synthesis"),
             ("heroLevel0", "the upgrade"), ("iCount81", "the 100-draw")]

# From the hub's stage map through the preparation (an item chosen) to a
# departure, the stage lost on its own and its result left for the hub.
RUN = Session("run", dict(TUTORIAL_DONE, MRday="1", MRmonth="0", MRlogNumber="1", iCurrentStage="17", iCount15="1",
                          money="1000"), """\
160 tapwidget start
180 swipe 800 250 300 250
230 tapwidget Button_1
260 tap 110 422
290 tap 495 348
310 tap 840 70
1256 tapwidget no
""", 1400)
RUN_PROOF = [("iCount15", "the departure"), ("heroExp0", "the run's experience"),
             ("AchievePR0", "the run's achievements"), ("money", "the run's coins")]


def prepare_save(data_dir, values):
    os.makedirs(data_dir, exist_ok=True)
    db = sqlite3.connect(os.path.join(data_dir, SAVE))
    db.execute("PRAGMA journal_mode=WAL")
    db.execute("CREATE TABLE IF NOT EXISTS store (key TEXT PRIMARY KEY, value TEXT)")
    db.executemany("INSERT OR REPLACE INTO store (key, value) VALUES (?, ?)", values.items())
    db.commit()
    db.close()


def game_command(args, session, data_dir, script, clock):
    cmd = [args.game, "--headless", "--data-dir", data_dir, "--trace", "--seed", "1", "--frames", str(session.frames),
           "--script", script, "--clock", clock] + session.flags
    if args.assets:
        cmd += ["--assets", args.assets]
    return cmd


def run_game(cmd, kill_after=None):
    """Runs one launch, killed after kill_after seconds (None: let it finish).
    Returns (complete trace lines, whether it was killed, exit code, seconds taken)."""
    env = dict(os.environ, SDL_AUDIODRIVER="dummy", SDL_VIDEODRIVER="dummy")
    if cmd[0] == "strace":
        # A sanitizer build's leak check cannot run under ptrace and would fail every launch.
        env["ASAN_OPTIONS"] = ":".join(filter(None, [env.get("ASAN_OPTIONS", ""), "detect_leaks=0"]))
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
    return lines, killed.is_set() or code == -signal.SIGKILL, code, time.monotonic() - start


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
    """(problems, half applied) of a killed launch's save against the reference launch."""
    if killed_lines != reference_lines[:len(killed_lines)]:
        first = next(i for i, (a, b) in enumerate(zip(killed_lines + [None], reference_lines + [None])) if a != b)
        return [f"the killed launch's trace leaves the reference at line {first + 1}: "
                f"{killed_lines[first] if first < len(killed_lines) else 'end'!r} vs "
                f"{reference_lines[first] if first < len(reference_lines) else 'end'!r}"], False
    traced = len(store_writes(killed_lines))
    writes = store_writes(reference_lines)
    # Whole frames: the write counts at which a frame's writes end.
    ends = [j for j in range(1, len(writes) + 1) if j == len(writes) or writes[j][0] != writes[j - 1][0]]
    allowed = [j for j in [0] + ends if j >= traced]
    allowed = allowed[:1] + [j for j in allowed[1:] if j <= next((e for e in ends if e > traced), traced)]
    state = dict(before)
    applied = 0
    for j in allowed:
        for _, key, value in writes[applied:j]:
            state[key] = value
        applied = j
        if state == saved:
            return [], False
    # Not at any whole frame: does it lie between two of them (part of one frame applied)?
    state = dict(before)
    for _, key, value in writes[:traced]:
        state[key] = value
    half = False
    for _, key, value in writes[traced:]:
        state[key] = value
        if state == saved:
            half = True
            break
    if not half:
        state = dict(before)
        for _, key, value in writes[:allowed[-1] if allowed else traced]:
            state[key] = value
    missing = {k: (v, saved.get(k)) for k, v in state.items() if saved.get(k) != v}
    what = "part of one frame's writes (half applied)" if half else "no state of the reference"
    frame = writes[traced][0] if traced < len(writes) else "end"
    return [f"the save holds {what}: after {traced} traced writes of {len(writes)} (next in frame {frame}), "
            f"it differs from the next whole frame in {dict(list(missing.items())[:4])}"], half


class Tally:
    """Kills, passed and failed checks and half-applied saves; a line per failure."""

    def __init__(self):
        self.passed = self.failed = self.kills = self.halves = 0

    def check(self, label, data_dir, before, lines, reference, killed, fault=None):
        """Checks the save in data_dir after a launch; fault: what went wrong before the save is read."""
        saved, problem = read_save(os.path.join(data_dir, SAVE))
        problems = [p for p in (problem, fault) if p]
        if not fault and saved is not None:
            found, half = check_kill(before, lines, reference, saved)
            problems += found
            self.halves += half
        self.kills += killed
        if problems:
            self.failed += 1
            print(f"killtest: {label}: " + "; ".join(problems[:3]))
        else:
            self.passed += 1

    def close(self):
        print(f"{self.passed} passed, {self.failed} failed")
        return 1 if self.failed else 0


def random_kills(a, tmp):
    rng = random.Random(a.seed)
    data_dir = a.keep or os.path.join(tmp, "save")
    reference_dir = os.path.join(tmp, "reference")
    script = os.path.join(tmp, "game.txt")
    with open(script, "w", encoding="utf-8") as f:
        f.write(SHOP.script)
    prepare_save(data_dir, SHOP.save)

    def clock(day):
        return (FIRST_DAY + datetime.timedelta(days=2 * day)).strftime("%Y-%m-%dT%H:%M:%S")

    # One whole launch first: how long a launch takes, and that it really writes.
    lines, _, code, whole = run_game(game_command(a, SHOP, data_dir, script, clock(0)))
    bought = sum(1 for _, key, _ in store_writes(lines) if key == "gold")
    if code != 0 or bought < PURCHASES:
        print(f"killtest: the scripted game did not play (exit {code}, {bought} purchases stored)")
        return 1
    tally = Tally()
    for day in range(1, a.kills + 1):
        before, problem = read_save(os.path.join(data_dir, SAVE))
        if problem:
            print(f"killtest: before launch {day}: {problem}")
            return 1
        copy_save(data_dir, reference_dir)
        lines, killed, code, _ = run_game(game_command(a, SHOP, data_dir, script, clock(day)), rng.uniform(0.0, whole))
        reference, _, ref_code, taken = run_game(game_command(a, SHOP, reference_dir, script, clock(day)))
        whole = 0.8 * whole + 0.2 * taken   # a busy machine slows launches down
        fault = (f"the reference launch ended with exit {ref_code}" if ref_code != 0 else
                 f"the launch ended with exit {code} before it was killed" if not killed and code != 0 else None)
        tally.check(f"launch {day}", data_dir, before, lines, reference, killed, fault)
        if day % 100 == 0:
            print(f"killtest: {day} launches, {tally.kills} killed, {tally.failed} failed", flush=True)
    print(f"killtest: {tally.kills} of {a.kills} launches killed mid-way, {tally.halves} saves half applied; "
          f"a whole launch takes {whole:.2f} s")
    return tally.close()


def under_strace(cmd, trace_file, kill_at=None):
    wrap = ["strace", "-f", "-qq", "-o", trace_file, "-e", "trace=fdatasync"]
    if kill_at is not None:
        wrap += ["-e", f"inject=fdatasync:signal=SIGKILL:when={kill_at}"]
    return wrap + cmd


def sync_kills(a, tmp):
    if not shutil.which("strace"):
        print("killtest: --sync needs strace (scripts/setup-deps installs it)")
        return 1
    clock = FIRST_DAY.strftime("%Y-%m-%dT%H:%M:%S")
    tally = Tally()
    for session, proof in ((HUB, HUB_PROOF), (RUN, RUN_PROOF)):
        start_dir = os.path.join(tmp, session.name + "-start")
        data_dir = os.path.join(tmp, session.name)
        syncs_file = os.path.join(tmp, session.name + ".syncs")
        script = os.path.join(tmp, session.name + ".txt")
        with open(script, "w", encoding="utf-8") as f:
            f.write(session.script)
        prepare_save(start_dir, session.save)
        before, _ = read_save(os.path.join(start_dir, SAVE))
        copy_save(start_dir, data_dir)
        reference, _, code, _ = run_game(under_strace(game_command(a, session, data_dir, script, clock), syncs_file))
        with open(syncs_file, encoding="utf-8") as f:
            syncs = sum(1 for line in f if "fdatasync(" in line)
        stored = {key for _, key, _ in store_writes(reference)}
        unplayed = [what for key, what in proof if key not in stored]
        if code != 0 or unplayed:
            print(f"killtest: the {session.name} session did not play (exit {code}; nothing stored for "
                  f"{', '.join(unplayed) or '-'})")
            return 1
        points = range(1, syncs + 1, a.every)
        for n in points:
            copy_save(start_dir, data_dir)
            lines, killed, code, _ = run_game(
                under_strace(game_command(a, session, data_dir, script, clock), os.devnull, n))
            tally.check(f"{session.name} session, sync {n} of {syncs}", data_dir, before, lines, reference, killed,
                        None if killed else f"not killed at sync {n} (exit {code})")
        print(f"killtest: {session.name} session: {syncs} disk syncs, {len(points)} killed", flush=True)
    print(f"killtest: {tally.kills} kills at disk syncs, {tally.halves} saves half applied")
    return tally.close()


def main(argv):
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--game", required=True, help="the brisklander binary")
    ap.add_argument("--assets", help="the built asset tree (default: the binary's own)")
    ap.add_argument("--kills", type=int, default=1000, help="random kills")
    ap.add_argument("--seed", type=int, default=1, help="seeds the kill moments")
    ap.add_argument("--keep", help="folder for the random kills' save (default: a temporary one, removed)")
    ap.add_argument("--sync", action="store_true", help="kill at every disk sync of the scripted sessions instead")
    ap.add_argument("--every", type=int, default=1, help="with --sync: kill at every K-th sync only")
    a = ap.parse_args(argv)
    with tempfile.TemporaryDirectory(prefix="bl-killtest-") as tmp:
        return sync_kills(a, tmp) if a.sync else random_kills(a, tmp)


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
