"""Who looks like what: the heroes, monsters and bosses by their animation
folder, with a colour scheme derived from the folder name for any actor the
data adds later."""
import hashlib

from parts import Look

# The five heroes, in hero order; their accent colour also colours their
# icons, name plates and skill effects.
HEROES = {
    "jiansheng": dict(look=Look(main="#c0392b", second="#f5c542", hair="#2b1d16", hair_style="topknot",
                                weapon="katana", cape="#8e2418"), accent="#ffb347", ranged=False),
    "anyingcike": dict(look=Look(main="#5b2c83", second="#b39ddb", skin="#e8c4a8", head="hood",
                                 weapon="dagger", offhand="dagger"), accent="#b06cff", ranged=False),
    "shengqishi": dict(look=Look(main="#2f6fbf", second="#f5d76e", metal="#dfe6ee", head="helmet",
                                 weapon="hammer", offhand="shield", cape="#f0f0f0", bulk=1.15), accent="#ffe680",
                       ranged=False),
    "bingnv": dict(look=Look(main="#5dade2", second="#eaf6ff", hair="#e8f4ff", hair_style="long",
                             weapon="staff", extras=["crown"]), accent="#9fe8ff", ranged=True),
    "baihu": dict(look=Look(main="#e9e4da", second="#3d3d3d", head="tiger", hair_style="none", weapon="claw",
                            bulk=1.1, cape="#d35400"), accent="#ffd27f", ranged=True),
}
HERO_ORDER = ["jiansheng", "anyingcike", "shengqishi", "bingnv", "baihu"]

# Bosses face right in their art: the run flips them to face the hero.
BOSSES = {
    "fatiaodijing": dict(kind="humanoid", look=Look(skin="#7fbf4d", main="#b87333", second="#e0b050",
                                                    metal="#c9a25a", head="goblin", hair_style="none",
                                                    weapon="wrench", extras=["goggles", "crown"], size=1.15, bulk=1.2),
                         accent="#ffcc66"),
    "renma": dict(kind="centaur", look=Look(main="#8d5524", second="#c68642", hair="#2c1a0e", hair_style="long",
                                            weapon="bow", size=1.0), accent="#ffdd88"),
    "dixuelingzhu": dict(kind="beetle", look=Look(main="#4b2a6b", second="#7d4fa8", size=1.2), accent="#c080ff"),
}

# Ordinary monsters by folder, in the order each chapter meets them; "kind" picks the rig.
MONSTERS = {
    # the dark forest's first stages: a spider and a skeleton guard
    "hanzhu": dict(kind="spider", look=Look(main="#3f6f9f", second="#a9d8ff", size=0.75), accent="#bfe9ff"),
    "kulou": dict(kind="humanoid", look=Look(main="#37474f", second="#90a4ae", head="skull", hair_style="none",
                                             weapon="axe", offhand="shield", metal="#9aa4ad", size=0.95),
                  accent="#ff8080"),
    # deeper in the forest: a shadow wolf and a poisonous mushroom with a club
    "yinglang": dict(kind="wolf", look=Look(main="#2e3244", second="#5a6178", eye="#ffd23f", size=0.78),
                     accent="#ffe27a"),
    "dugu": dict(kind="humanoid", look=Look(skin="#efe2c4", hair="#c0392b", main="#5f7a3a", second="#c9b27a",
                                            metal="#8a6a4a", head="mushroom", hair_style="none", weapon="club",
                                            size=0.82, bulk=1.1), accent="#b6e36a"),
    # the frozen plain: an ice-shelled beetle and a horned yeti with a club of ice
    "bingjiachong": dict(kind="beetle", look=Look(main="#8fd8ea", second="#f4fbff", size=0.62), accent="#e5f8ff"),
    "xueguai": dict(kind="humanoid", look=Look(skin="#dfeff7", main="#c9e4f2", second="#5d8aa8", metal="#bfe9ff",
                                               head="ogre", hair_style="none", weapon="club", extras=["horns"],
                                               size=1.0, bulk=1.25), accent="#e5f8ff"),
    # the lava hell: a fire imp with a spear and a steed with a burning mane
    "huoyanxiaogui": dict(kind="humanoid", look=Look(skin="#e74c3c", main="#3b1f1a", second="#ff8c1a",
                                                     metal="#ffb347", head="goblin", hair_style="none",
                                                     weapon="spear", extras=["horns"], size=0.8), accent="#ffb347"),
    "lieyanmoju": dict(kind="horse", look=Look(main="#ff6a00", second="#3b2a2a", size=0.8), accent="#ff9a3c"),
}

_PALETTES = [
    ("#c0392b", "#f1c40f"), ("#27ae60", "#f39c12"), ("#2980b9", "#ecf0f1"), ("#8e44ad", "#f5b7b1"),
    ("#d35400", "#fdebd0"), ("#16a085", "#f7dc6f"), ("#7f8c8d", "#f4d03f"), ("#c71585", "#ffe4e1"),
]


def name_hash(name):
    return int(hashlib.md5(name.encode("utf-8")).hexdigest()[:8], 16)


def palette(name):
    return _PALETTES[name_hash(name) % len(_PALETTES)]


def generic_monster(name):
    """A humanoid monster whose looks follow from its folder name."""
    main, second = palette(name)
    heads = ["goblin", "skull", "ogre", "human"]
    weapons = ["club", "axe", "spear", "dagger"]
    h = name_hash(name)
    return dict(kind="humanoid", look=Look(main=main, second=second, skin="#9ccc65" if heads[h % 4] == "goblin" else "#e0b08a",
                          head=heads[h % 4], hair_style="none" if heads[h % 4] != "human" else "spiky",
                          weapon=weapons[(h >> 3) % 4], size=0.9), accent=second)
