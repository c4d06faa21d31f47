#!/usr/bin/env python3
"""Writes assets/Info/BattleStageInfo.csv: 50 steps x 35 patterns x 3 lanes.

Lane codes: 0 two coins, 1 monster, 2 blocking obstacle, 3 damaging obstacle,
4 nothing, 5..9 the stage's five pickups (heal, roar, magnet, storm, crystal).

Patterns:   0-19  normal, four groups of five rising in difficulty
            20    tutorial of the first stage (after its opening sprint)
            21-23 tutorials of stages two and three, also fever patterns
            24-26 fever: coins and pickups only
            27-34 rest between normal patterns (32-34 for the early stages)

Deterministic: the same script always writes the same file.
Usage: make_battlefield.py [OUTPUT]   (default: assets/Info/BattleStageInfo.csv)
"""
import os
import sys

STEPS, PATTERNS, LANES = 50, 35, 3
COIN, MON, BLOCK, HAZ, NONE = 0, 1, 2, 3, 4
HEAL, ROAR, MAGNET, STORM, CRYSTAL = 5, 6, 7, 8, 9
SOLID = (MON, BLOCK, HAZ)      # cells the hero cannot simply run through
OBSTACLE = (BLOCK, HAZ)        # cells a lane change has to avoid

# Pool sizes of the run, as budgets over a window of steps on screen at once.
BUDGETS = {BLOCK: (4, 7), HAZ: (4, 7), MON: (6, 7), COIN: (11, 6)}


class Rng:
    """A small LCG so the output never depends on Python's own generator."""

    def __init__(self, seed):
        self.state = (seed * 2654435761 + 12345) & 0xFFFFFFFF

    def next(self):
        self.state = (self.state * 1103515245 + 12345) & 0x7FFFFFFF
        return self.state / 0x80000000

    def below(self, n):
        return int(self.next() * n)

    def chance(self, p):
        return self.next() < p

    def pick(self, seq):
        return seq[self.below(len(seq))]


def row(*cells):
    return list(cells)


def empty():
    return [NONE] * LANES


# ---- segments: short phrases of level design, each a list of rows ----------

def coin_line(rng, n, lane):
    out = []
    for _ in range(n):
        r = empty()
        r[lane] = COIN
        out.append(r)
    return out


def coin_snake(rng, n):
    lane, step, out = rng.below(3), rng.pick([-1, 1]), []
    for _ in range(n):
        r = empty()
        r[lane] = COIN
        out.append(r)
        if not 0 <= lane + step <= 2:
            step = -step
        lane += step
    return out


def monster_walk(rng, n, level):
    """Single monsters in changing lanes, coins beside them."""
    out = []
    for _ in range(n):
        r = empty()
        m = rng.below(3)
        r[m] = MON
        if rng.chance(0.6):
            r[(m + rng.pick([1, 2])) % 3] = COIN
        if level > 0.5 and rng.chance(level - 0.4):
            free = [l for l in range(3) if r[l] == NONE]
            r[rng.pick(free)] = MON
        out.append(r)
        out.append(empty() if rng.chance(0.6 - level * 0.4) else coin_line(rng, 1, rng.below(3))[0])
    return out[:n]


def wall(rng, gap, level):
    """Two lanes closed, coins through the gap, then room to breathe."""
    r = empty()
    for lane in range(3):
        if lane == gap:
            r[lane] = COIN
        else:
            r[lane] = BLOCK if rng.chance(0.25 + 0.5 * level) else HAZ
    after = empty()
    after[gap] = COIN
    return [r, after]


def slalom(rng, n, level):
    """Hazards that push the hero from lane to lane."""
    out, gap = [], rng.below(3)
    for _ in range(n):
        r = empty()
        for lane in range(3):
            if lane == gap:
                r[lane] = COIN
            elif rng.chance(0.4 + 0.4 * level):
                r[lane] = HAZ
        out.append(r)
        out.append(empty())
        gap = max(0, min(2, gap + rng.pick([-1, 1])))
    return out[:n]


def ambush(rng, level):
    """Monsters in two lanes: fight through or slip past on the third."""
    free = rng.below(3)
    r = [MON if lane != free else COIN for lane in range(3)]
    if level > 0.6 and rng.chance(0.5):
        r[(free + 1) % 3] = BLOCK
    return [r, coin_line(rng, 1, free)[0]]


def pickup(rng, level):
    r = empty()
    lane = rng.below(3)
    roll = rng.next()
    if roll < 0.30 + 0.15 * level:
        r[lane] = HEAL
    elif roll < 0.55:
        r[lane] = ROAR
    elif roll < 0.80:
        r[lane] = MAGNET
    elif roll < 0.90:
        r[lane] = STORM
    else:
        r[lane] = CRYSTAL
    r[(lane + 1) % 3] = COIN
    return [r]


def weighted(rng, weights):
    roll = rng.next() * sum(w for w, _ in weights)
    for w, make in weights:
        roll -= w
        if roll < 0:
            return make()
    return weights[-1][1]()


def normal_pattern(seed, level):
    """One normal pattern at a difficulty level from 0 (easiest) to 1 (hardest)."""
    rng = Rng(1000 + seed)
    steps = coin_line(rng, 2, 1)               # every pattern opens gently, in the middle
    segments = [
        (0.22 - 0.14 * level, lambda: coin_snake(rng, 3 + rng.below(4))),
        (0.16 - 0.10 * level, lambda: coin_line(rng, 2 + rng.below(3), rng.below(3))),
        (0.26, lambda: monster_walk(rng, 3 + rng.below(3), level)),
        (0.08 + 0.14 * level, lambda: wall(rng, rng.below(3), level)),
        (0.06 + 0.10 * level, lambda: slalom(rng, 3 + rng.below(3), level)),
        (0.05 + 0.12 * level, lambda: ambush(rng, level)),
        (0.08, lambda: pickup(rng, level)),
    ]
    while len(steps) < STEPS:
        steps += weighted(rng, segments)
    return steps[:STEPS]


def threat(steps):
    return sum(r.count(MON) + 1.5 * r.count(HAZ) + 2 * r.count(BLOCK) for r in steps)


# Threat bands of the four groups: each group is harder than the one before.
GROUP_THREAT = [(10, 21), (21, 29), (29, 37), (37, 56)]


def normal_group(group):
    """Five patterns of a group, easiest first: candidates are drawn until five
    fall into the group's threat band."""
    lo, hi = GROUP_THREAT[group]
    made, seed = [], 0
    while len(made) < 5:
        level = min(1.0, (group + (seed % 5) / 5.0) / 3.6)
        steps = repair(fit_budgets(normal_pattern(group * 100 + seed, level)))
        if lo <= threat(steps) < hi:
            made.append(steps)
        seed += 1
    return sorted(made, key=threat)


# ---- tutorials, fever and rest ---------------------------------------------

def tutorial_first_stage():
    """Pattern 20: swipe up, swipe down, first monsters, then a pack for the skill."""
    steps = coin_line(None, 2, 1)
    steps += coin_line(None, 6, 0)             # coins above: swipe up
    steps += coin_line(None, 6, 2)             # coins below: swipe down
    for lane in (2, 1, 1, 2, 1):               # single monsters to attack
        r = empty()
        r[lane] = MON
        steps += [r, coin_line(None, 1, lane)[0]]
    steps += [row(MON, MON, COIN), empty(), row(COIN, MON, MON), empty()]   # a pack: use the skill
    while len(steps) < STEPS:
        steps += coin_line(None, 3, len(steps) % 3) + [row(NONE, MON, NONE)]
    return steps[:STEPS]


def tutorial_fever(pattern):
    """Patterns 21-23: coin-rich with lone monsters in the middle lane, no obstacles."""
    rng = Rng(2000 + pattern)
    steps = []
    while len(steps) < STEPS:
        r = [COIN, NONE, COIN] if len(steps) % 2 else [NONE, COIN, NONE]
        if len(steps) % 7 == 6:
            r = [COIN, MON, COIN] if pattern != 22 else [NONE, MON, COIN]
        if len(steps) % 17 == 16:
            r[rng.pick([0, 2])] = rng.pick([HEAL, MAGNET])
        steps.append(r)
    return steps


def fever(pattern):
    rng = Rng(3000 + pattern)
    shapes = [[COIN, COIN, NONE], [NONE, COIN, COIN], [COIN, NONE, COIN], [NONE, COIN, NONE]]
    steps = []
    for k in range(STEPS):
        r = list(shapes[(k + pattern) % len(shapes)])
        if k % 10 == 9:
            free = [l for l in range(3) if r[l] == NONE]
            r[rng.pick(free)] = rng.pick([MAGNET, ROAR, CRYSTAL, HEAL])
        steps.append(r)
    return steps


def rest(pattern, early):
    rng = Rng(4000 + pattern)
    steps = []
    while len(steps) < STEPS:
        steps += coin_snake(rng, 3 + rng.below(3))
        if rng.chance(0.25 if early else 0.45):
            r = empty()
            r[rng.below(3)] = MON
            steps.append(r)
        if rng.chance(0.15):
            steps += pickup(rng, 0.0)
        steps.append(empty())
    return steps[:STEPS]


# ---- checks shared with the data checker's rules ---------------------------

def passable(steps):
    """A hero moving at most one lane per step can avoid every obstacle."""
    reach = {l for l in range(3) if steps[0][l] not in OBSTACLE}
    for r in steps[1:]:
        reach = {l for l in range(3) if r[l] not in OBSTACLE and any(abs(l - p) <= 1 for p in reach)}
        if not reach:
            return False
    return True


def fit_budgets(steps):
    """Trims cells that would ask more of a pool than it holds on screen."""
    for code, (limit, window) in BUDGETS.items():
        for t in range(len(steps)):
            lo = max(0, t - window + 1)
            used = sum(r.count(code) for r in steps[lo:t])
            for lane in range(3):
                if steps[t][lane] == code:
                    if used >= limit:
                        steps[t][lane] = NONE
                    else:
                        used += 1
    return steps


def repair(steps):
    for r in steps:
        if all(c in SOLID for c in r):         # never three solid cells side by side
            r[1] = COIN
    reach = {l for l in range(3) if steps[0][l] not in OBSTACLE}
    for r in steps[1:]:
        nxt = {l for l in range(3) if r[l] not in OBSTACLE and any(abs(l - q) <= 1 for q in reach)}
        if not nxt:                             # open the lane the hero is already in
            lane = min(reach)
            r[lane] = COIN
            nxt = {lane}
        reach = nxt
    return steps


def build():
    patterns = [steps for group in range(4) for steps in normal_group(group)]
    for p in range(20, PATTERNS):
        if p == 20:
            steps = tutorial_first_stage()
        elif p <= 23:
            steps = tutorial_fever(p)
        elif p <= 26:
            steps = fever(p)
        else:
            steps = rest(p, early=p >= 32)
        steps = repair(fit_budgets(steps))
        patterns.append(steps)
    for p, steps in enumerate(patterns):
        assert len(steps) == STEPS and passable(steps), p
    return patterns


def kind_of(p):
    if p < 20:
        return f"normal{p // 5 + 1}"
    if p == 20:
        return "tutorial"
    if p <= 23:
        return "tutorial+fever"
    if p <= 26:
        return "fever"
    return "rest-early" if p >= 32 else "rest"


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(
        os.path.dirname(os.path.abspath(__file__)), "..", "assets", "Info", "BattleStageInfo.csv")
    patterns = build()
    names = [f"p{p}l{l}" for p in range(PATTERNS) for l in range(LANES)]
    kinds = [kind_of(p) for p in range(PATTERNS) for _ in range(LANES)]
    with open(out, "w", encoding="utf-8", newline="\n") as f:
        f.write(",".join(names) + "\n")
        f.write(",".join(kinds) + "\n")
        for t in range(STEPS):
            f.write(",".join(str(patterns[p][t][l]) for p in range(PATTERNS) for l in range(LANES)) + "\n")


if __name__ == "__main__":
    main()
