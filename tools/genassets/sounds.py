"""Music and sound effects, synthesised with sox (repeatable mode, so the same
bytes every run) and encoded to MP3 with lame."""
import os
import subprocess
import tempfile

RATE = "44100"  # the pluck voice needs 44.1 kHz

NOTE = {"C": -9, "D": -7, "E": -5, "F": -4, "G": -2, "A": 0, "B": 2}


def hz(name):
    """'A4' -> 440.0; 'C#5', 'Bb3' with sharps and flats."""
    letter, rest = name[0], name[1:]
    semis = NOTE[letter]
    if rest.startswith("#"):
        semis, rest = semis + 1, rest[1:]
    elif rest.startswith("b"):
        semis, rest = semis - 1, rest[1:]
    return round(440.0 * 2 ** ((semis + 12 * (int(rest) - 4)) / 12), 2)


def _mp3(wav, mp3, kbps):
    os.makedirs(os.path.dirname(mp3), exist_ok=True)
    subprocess.run(["lame", "--quiet", "--noreplaygain", "-b", str(kbps), wav, mp3], check=True)


def _render(chain_args, mp3, kbps=64, channels=1):
    """Runs one sox effect chain from silence into `mp3`, normalised to -3 dB."""
    with tempfile.TemporaryDirectory() as tmp:
        raw = os.path.join(tmp, "raw.wav")
        subprocess.run(["sox", "-R", "-V1", "-r", RATE, "-c", str(channels), "-n", "-c", "1", raw] + chain_args,
                       check=True)
        wav = os.path.join(tmp, "out.wav")
        subprocess.run(["sox", "-R", "-V1", raw, wav, "gain", "-n", "-3"], check=True)
        _mp3(wav, mp3, kbps)


def _chain(segments):
    out = []
    for k, seg in enumerate(segments):
        if k:
            out.append(":")
        out += seg.split()
    return out


# -- music -------------------------------------------------------------------------

TRACKS = {
    # file: (eighth-note length in seconds, chords (root, third, fifth) one per bar, melody degrees)
    "battle_bgm.mp3": (0.2, [("A3", "C4", "E4"), ("F3", "A3", "C4"), ("C3", "E3", "G3"), ("G3", "B3", "D4")],
                       [5, 4, 3, 4, 5, 7, 5, 3, 3, 2, 1, 2, 3, 5, 3, 1, 5, 6, 5, 3, 2, 3, 5, 8, 7, 5, 4, 5, 7, 5, 2, 1]),
    "battle_bgm_crusade.mp3": (0.3, [("C3", "E3", "G3"), ("A2", "C3", "E3"), ("F2", "A2", "C3"), ("G2", "B2", "D3")],
                               [1, 3, 5, 3, 6, 5, 3, 2, 1, 3, 6, 5, 3, 1, 2, 3, 4, 6, 8, 6, 5, 4, 3, 2, 5, 4, 3, 2,
                                2, 3, 2, 1]),
    "battle_bgm_arena.mp3": (0.25, [("D3", "F3", "A3"), ("Bb2", "D3", "F3"), ("F3", "A3", "C4"), ("C3", "E3", "G3")],
                             [1, 5, 8, 5, 7, 5, 4, 5, 3, 5, 8, 10, 8, 7, 5, 3, 4, 6, 8, 6, 5, 4, 3, 4, 5, 3, 2, 3,
                              2, 1, 7, 1]),
}

SCALES = {"battle_bgm.mp3": ["A4", "B4", "C5", "D5", "E5", "F5", "G5", "A5", "B5", "C6"],
          "battle_bgm_crusade.mp3": ["C5", "D5", "E5", "F5", "G5", "A5", "B5", "C6", "D6", "E6"],
          "battle_bgm_arena.mp3": ["D5", "E5", "F5", "G5", "A5", "Bb5", "C6", "D6", "E6", "F6"]}


# A track is five sections of its four bars: the tune, the tune a third
# higher, the tune backwards, turned upside down, and the tune again, so that
# a loop lasts over 30 s before it repeats.
SECTIONS = ("tune", "higher", "backwards", "inverted", "tune")
SEAM_FADE = 0.02   # s of half-sine fade at both ends: the loop's seam meets at silence


def _section(melody, kind):
    if kind == "higher":
        return [d + 2 for d in melody]
    if kind == "backwards":
        return list(reversed(melody))
    if kind == "inverted":
        return [max(1, 10 - d) for d in melody]
    return list(melody)


def music(out_dir, name):
    eighth, chords, tune = TRACKS[name]
    scale = SCALES[name]
    bar = eighth * 8
    melody = [d for kind in SECTIONS for d in _section(tune, kind)]
    progression = chords * len(SECTIONS)
    mel = [f"synth {eighth} pluck {hz(scale[(d - 1) % len(scale)])} fade 0 {eighth} {eighth * 0.6} vol 0.8"
           for d in melody]
    pad = [f"synth {bar} sine {hz(a)} sine {hz(b)} sine {hz(c)} remix - fade 0.04 {bar} 0.3 vol 0.35"
           for a, b, c in progression]
    bass = []
    for a, _, c in progression:
        root = a[:-1] + str(int(a[-1]) - 1)
        for k in range(4):
            note = root if k % 2 == 0 else c[:-1] + str(int(c[-1]) - 1)
            bass.append(f"synth {eighth * 2} pluck {hz(note)} fade 0 {eighth * 2} {eighth} vol 0.9")
    # drums: a noise tick on every eighth, louder on the beat, a fill closing each section
    drums = []
    for k in range(len(melody)):
        fill = k % 32 >= 28
        level = 0.5 if fill else (0.25 if k % 2 else 0.45)
        drums.append(f"synth {eighth} whitenoise highpass {4000 if fill else 6000} fade 0 {eighth} {eighth * 0.8} "
                     f"vol {level}")
    with tempfile.TemporaryDirectory() as tmp:
        layers = []
        for k, (segs, ch) in enumerate(((mel, 1), (pad, 3), (bass, 1), (drums, 1))):
            path = os.path.join(tmp, f"layer{k}.wav")
            subprocess.run(["sox", "-R", "-V1", "-r", RATE, "-c", str(ch), "-n", "-c", "1", path] + _chain(segs),
                           check=True)
            layers.append(path)
        mixed = os.path.join(tmp, "mix.wav")
        subprocess.run(["sox", "-R", "-V1", "-m"] + layers + [mixed, "gain", "-n", "-3",
                        "fade", "h", str(SEAM_FADE), str(bar * len(progression)), str(SEAM_FADE)], check=True)
        # 48 kb/s, resampled by lame to 32 kHz: the tracks are heard whole on a first visit in the
        # browser, where their bytes count most.
        _mp3(mixed, os.path.join(out_dir, "Music", name), 48)


def click(out_dir):
    _render(_chain(["synth 0.05 pluck 1318.51 fade 0 0.05 0.03", "synth 0.12 pluck 1975.53 fade 0 0.12 0.1"]),
            os.path.join(out_dir, "Music", "common_click_feedback.mp3"))


# -- effects -------------------------------------------------------------------------

def _arp(notes, step, voice="pluck"):
    return [f"synth {step} {voice} {hz(n)} fade 0 {step} {step * 0.5}" for n in notes]


RECIPES = {
    "depart": _arp(["G4", "C5", "E5", "G5"], 0.12) + ["synth 0.4 pluck 1046.5 fade 0 0.4 0.3"],
    "choose_hero": ["synth 0.5 sine 880 sine 1320 remix - fade 0 0.5 0.45 tremolo 12 40"],
    "heal": _arp(["C5", "E5", "G5", "C6"], 0.09, "sine"),
    "coin": ["synth 0.06 sine 1318.5", "synth 0.2 sine 1760 fade 0 0.2 0.17"],
    "element": ["synth 0.18 pinknoise band 900 400 fade 0 0.18 0.15"],
    "lose": _arp(["G4", "E4", "C4"], 0.2, "triangle") + ["synth 0.5 triangle 196 fade 0 0.5 0.45"],
    "page": ["synth 0.25 pinknoise highpass 1500 fade 0.05 0.25 0.18 vol 0.6"],
    "win": _arp(["C5", "E5", "G5"], 0.12, "square") + ["synth 0.5 square 1046.5 fade 0 0.5 0.4 vol 0.6"],
    "button": ["synth 0.06 square 880 fade 0 0.06 0.05 vol 0.4"],
    "close": ["synth 0.07 sine 660", "synth 0.09 sine 440 fade 0 0.09 0.07"],
    "buy": ["synth 0.06 sine 1568", "synth 0.06 sine 2093", "synth 0.25 sine 2637 fade 0 0.25 0.2"],
    "upgrade": ["synth 0.45 sine 400-1600 fade 0 0.45 0.1"] + _arp(["C6", "E6"], 0.1, "sine"),
    "roar": ["synth 0.6 sawtooth 110-70 tremolo 20 70 overdrive 12 lowpass 1500 fade 0 0.6 0.3"],
    "skill_up": _arp(["E5", "G5", "B5", "E6"], 0.08, "sine"),
    "pick": ["synth 0.15 pluck 1760 fade 0 0.15 0.12"],
    "magnet": ["synth 0.45 sine 300-1200 tremolo 30 60 fade 0 0.45 0.1"],
    "thunder": ["synth 0.05 whitenoise", "synth 0.8 brownnoise lowpass 500 fade 0 0.8 0.7"],
    "sprint": ["synth 0.5 pinknoise band 1400 900 fade 0.05 0.5 0.25", "synth 0.2 sine 500-1400 fade 0 0.2 0.15 vol 0.4"],
    "shield": ["synth 0.6 sine 700 sine 1050 remix - tremolo 9 50 fade 0.05 0.6 0.3"],
    "monster_hit": ["synth 0.22 sawtooth 220-90 overdrive 8 fade 0 0.22 0.15"],
    "monster_die": ["synth 0.3 square 500-70 fade 0 0.3 0.2 vol 0.6"],
    "boss_enter": ["synth 1.2 sawtooth 55 sawtooth 82.4 remix - lowpass 700 fade 0.2 1.2 0.5"],
    "boss_warning": ["synth 0.14 square 880 vol 0.5", "synth 0.14 square 660 vol 0.5",
                     "synth 0.14 square 880 vol 0.5", "synth 0.14 square 660 vol 0.5"],
}

# Each hero's own attack, skill and death, by the hero's place in the hero table.
HERO_SOUNDS = [
    {   # the sword master: a quick blade swish; a whirl of cuts; a falling cry
        "attack": ["synth 0.2 pinknoise band 2600 1200 fade 0 0.2 0.14", "synth 0.05 sine 2400 fade 0 0.05 0.04 vol 0.3"],
        "skill": ["synth 0.12 pinknoise band 3000 1500 fade 0 0.12 0.08"] * 3
                 + ["synth 0.4 sawtooth 300-900 lowpass 3000 fade 0 0.4 0.25 vol 0.6"],
        "die": _arp(["E4", "C4"], 0.15, "sawtooth") + ["synth 0.4 sawtooth 98 lowpass 900 fade 0 0.4 0.35"],
    },
    {   # the shadow assassin: two short stabs; a dark rush; a fading hiss
        "attack": ["synth 0.07 pinknoise band 4200 1500 fade 0 0.07 0.05", "synth 0.03 sine 100",
                   "synth 0.09 pinknoise band 5000 1800 fade 0 0.09 0.07"],
        "skill": ["synth 0.6 brownnoise band 700 500 tremolo 18 60 fade 0.1 0.6 0.3",
                  "synth 0.15 square 220-110 fade 0 0.15 0.1 vol 0.5"],
        "die": ["synth 0.8 pinknoise highpass 2000 fade 0 0.8 0.75 vol 0.6", "synth 0.3 triangle 150-80 fade 0 0.3 0.25"],
    },
    {   # the paladin: a heavy hammer thud; a bell of holy light; an armoured fall
        "attack": ["synth 0.25 sine 110-55 overdrive 10 fade 0 0.25 0.2",
                   "synth 0.1 brownnoise lowpass 600 fade 0 0.1 0.08"],
        "skill": ["synth 0.9 sine 523.25 sine 784 sine 1046.5 remix - tremolo 5 30 fade 0 0.9 0.7"],
        "die": ["synth 0.15 whitenoise lowpass 2500 fade 0 0.15 0.1", "synth 0.5 square 130-65 lowpass 800 fade 0 0.5 0.4"],
    },
    {   # the ice maiden: a glassy shard; a ringing frost chord; ice cracking apart
        "attack": ["synth 0.18 sine 1760-2637 fade 0 0.18 0.15", "synth 0.08 sine 3520 fade 0 0.08 0.07 vol 0.4"],
        "skill": _arp(["E6", "B5", "G6", "E7"], 0.07, "sine") + ["synth 0.5 sine 2637 sine 3951 remix - fade 0 0.5 0.45"],
        "die": ["synth 0.05 whitenoise highpass 5000", "synth 0.05 whitenoise highpass 3000",
                "synth 0.5 triangle 660-330 fade 0 0.5 0.45 vol 0.6"],
    },
    {   # the white tiger: a claw rake; a roar; a low groan
        "attack": ["synth 0.16 pinknoise band 1500 700 tremolo 40 80 fade 0 0.16 0.12"],
        "skill": ["synth 0.7 sawtooth 140-90 tremolo 25 70 overdrive 15 lowpass 1800 fade 0.05 0.7 0.35"],
        "die": ["synth 0.7 sawtooth 90-45 tremolo 9 60 lowpass 700 fade 0 0.7 0.5"],
    },
]

# The ordinary monsters' own attack and death, by their animation folder (the
# forest's first two share the common monster sounds, numbers 48 and 49).
MONSTER_SOUNDS = {
    "yinglang": {   # the shadow wolf: a snarl and a snap of jaws; a yelp trailing off into a whine
        "attack": ["synth 0.22 brownnoise lowpass 900 tremolo 38 70 fade 0 0.22 0.08",
                   "synth 0.07 square 320-140 fade 0 0.07 0.05 vol 0.5"],
        "die": ["synth 0.1 sine 850-1250 vol 0.6", "synth 0.5 sine 1150-420 tremolo 9 35 fade 0 0.5 0.4 vol 0.6"],
    },
    "dugu": {   # the poison mushroom: a soft puff of spores and a thud of its club; a wet, sagging squelch
        "attack": ["synth 0.2 pinknoise lowpass 1400 fade 0.02 0.2 0.16 vol 0.8",
                   "synth 0.09 sine 170-110 fade 0 0.09 0.07"],
        "die": ["synth 0.15 brownnoise lowpass 600 fade 0 0.15 0.12",
                "synth 0.55 sine 380-85 tremolo 16 60 fade 0 0.55 0.45 vol 0.7"],
    },
    "bingjiachong": {   # the ice beetle: a clicking snap of mandibles; its shell shattering
        "attack": ["synth 0.04 square 1800 vol 0.5", "synth 0.03 sine 100", "synth 0.06 square 2200-1400 vol 0.5"],
        "die": ["synth 0.06 whitenoise highpass 4000", "synth 0.35 triangle 1400-500 fade 0 0.35 0.3 vol 0.6"],
    },
    "xueguai": {   # the yeti: a deep huff and club swing; a long falling moan
        "attack": ["synth 0.3 brownnoise lowpass 400 fade 0 0.3 0.2", "synth 0.15 sine 90-60 overdrive 6"],
        "die": ["synth 0.8 sawtooth 160-60 tremolo 6 40 lowpass 900 fade 0 0.8 0.6 vol 0.7"],
    },
    "huoyanxiaogui": {   # the fire imp: a shrill cackle; a pop of flame
        "attack": _arp(["A5", "C6", "A5"], 0.06, "square"),
        "die": ["synth 0.08 whitenoise lowpass 3000", "synth 0.4 pinknoise band 600 400 fade 0 0.4 0.35 vol 0.7"],
    },
    "lieyanmoju": {   # the flame steed: a snorting charge; a neigh dying in a roar of fire
        "attack": ["synth 0.2 pinknoise band 900 500 tremolo 30 60 fade 0 0.2 0.15",
                   "synth 0.12 sawtooth 220-110 fade 0 0.12 0.1 vol 0.6"],
        "die": ["synth 0.5 sawtooth 700-300 tremolo 14 50 fade 0 0.5 0.3 vol 0.6",
                "synth 0.5 brownnoise lowpass 700 fade 0 0.5 0.45"],
    },
}

# sound numbers the game plays (row positions of Info/MusicInfo.csv)
ROLE_OF_NUMBER = {0: "depart", 4: "choose_hero", 5: "heal", 6: "coin", 7: "lose", 8: "page", 9: "win",
                  11: "button", 12: "close", 13: "buy", 14: "upgrade", 15: "roar", 16: "skill_up", 17: "pick",
                  18: "magnet", 19: "thunder", 20: "sprint", 48: "monster_hit", 49: "monster_die",
                  54: "boss_enter", 55: "boss_warning", 56: "shield"}


def roles(tables):
    """{row number: recipe name} for every row of the sound table."""
    out = {}
    for h in tables.heroes:
        for col, role in (("sound_atk", "attack"), ("sound_skill", "skill"), ("sound_die", "die")):
            if h[col] >= 0:
                out.setdefault(h[col], f"hero{h['index'] % len(HERO_SOUNDS)}_{role}")
    for m in tables.monsters:
        element = tables.elements[m["element"]] if 0 <= m["element"] < len(tables.elements) else None
        folder = element["skeleton"].split("/")[0] if element else ""
        for col, role in (("sound_atk", "attack"), ("sound_die", "die")):
            if m["boss"] != 1 and m[col] > 0 and folder in MONSTER_SOUNDS:
                out.setdefault(m[col], f"monster:{folder}:{role}")
    for n, role in ROLE_OF_NUMBER.items():
        out[n] = role
    return out


def _recipe(role):
    if role.startswith("monster:"):
        _, folder, what = role.split(":")
        return MONSTER_SOUNDS[folder][what]
    if role.startswith("hero") and "_" in role:
        hero, what = role[4:].split("_", 1)
        return HERO_SOUNDS[int(hero)][what]
    return RECIPES.get(role)


def effect(out_dir, rel_file, role, number):
    segs = _recipe(role)
    if segs is None:  # a row nothing names: a soft blip of its own pitch
        segs = [f"synth 0.12 sine {300 + 40 * (number % 20)} fade 0 0.12 0.1"]
    channels = 3 if any("remix -" in s for s in segs) else 1
    if channels == 3:
        segs = [s if "remix -" in s else s + " remix -" for s in segs]
    _render(_chain(segs), os.path.join(out_dir, "Music", rel_file), 64, channels)


def jobs(tables):
    """(function name, args) for every sound file to make."""
    out = [("music", (name,)) for name in TRACKS] + [("click", ())]
    role = roles(tables)
    seen = {"battle_bgm.mp3", "battle_bgm_crusade.mp3", "battle_bgm_arena.mp3", "common_click_feedback.mp3"}
    for s in tables.sounds:
        f = s["file"]
        if not f or f in seen:
            continue
        seen.add(f)
        out.append(("effect", (f, role.get(s["index"], "blip"), s["index"])))
    return out
