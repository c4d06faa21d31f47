"""Reads the game's CSV tables the way the game does (split at every comma, no
quoting, C atoi numbers) so that the art is drawn for exactly the ids, names
and files the data names. A table that is missing falls back to a small
built-in list that follows the game's fixed facts."""
import os
import re

_INT = re.compile(r"\s*([+-]?\d+)")
_NUM = re.compile(r"\s*([+-]?(\d+(\.\d*)?|\.\d+)([eE][+-]?\d+)?)")


def atoi(cell):
    m = _INT.match(cell)
    return int(m.group(1)) if m else 0


def trunc(cell):
    m = _NUM.match(cell)
    return int(float(m.group(1))) if m else 0


def read_rows(path, header_rows=1):
    """The data rows of a CSV file as lists of cells, or None when it is missing."""
    if not os.path.exists(path):
        return None
    with open(path, "rb") as f:
        text = f.read().decode("utf-8", errors="replace")
    if text.startswith("\ufeff"):
        text = text[1:]
    lines = text.split("\n")
    if lines and lines[-1] == "":
        lines.pop()
    rows = []
    for line in lines[header_rows:]:
        line = line.rstrip("\r")
        cells = line.split(",")
        if cells and cells[-1] == "" and line.endswith(","):
            cells.pop()
        if cells and line:
            rows.append(cells)
    return rows


def cell(row, k, default=""):
    return row[k] if k < len(row) else default


# The game's heroes, their animation folders and the folders of their skills
# are fixed by the code; these rows stand in until the data tables exist.
FALLBACK_HEROES = [
    ("剑圣", "jiansheng"), ("暗影刺客", "anyingcike"), ("圣骑士", "shengqishi"),
    ("冰女", "bingnv"), ("白虎", "baihu"),
]
FALLBACK_ELEMENTS = [f"{f}/skeleton.json,{f}/{f}.atlas" for _, f in FALLBACK_HEROES] + [
    "hanzhu/skeleton.json,hanzhu/hanzhu.atlas",               # 5 monster 0
    "kulou/skeleton.json,kulou/kulou.atlas",                  # 6 monster 1
    "dici/skeleton.json,dici/dici.atlas",                     # 7 damaging obstacle
    "muzhalan/skeleton.json,muzhalan/muzhalan.atlas",         # 8 blocking obstacle
    "changjing/skeleton.json,changjing/changjing.atlas",      # 9 scene obstacle
    "jinbi/skeleton.json,jinbi/jinbi.atlas",                  # 10 coin
    "xitieshi/skeleton.json,xitieshi/xitieshi.atlas",         # 11 magnet
    "kongxiang/skeleton.json,kongxiang/kongxiang.atlas",      # 12 empty pickup
    "daoju/skeleton.json,daoju/daoju.atlas",                  # 13 heal / roar / storm
    "fatiaodijing/skeleton.json,fatiaodijing/fatiaodijing.atlas",  # 14 boss 2
    "renma/skeleton.json,renma/renma.atlas",                  # 15 boss 3
    "dixuelingzhu/skeleton.json,dixuelingzhu/dixuelingzhu.atlas",  # 16 boss 4
]
FALLBACK_MONSTERS = [(0, 0, 5), (1, 0, 6), (2, 1, 14), (3, 1, 15), (4, 1, 16)]  # id, boss, element
FALLBACK_OBSTACLES = [(0, 7), (1, 9), (2, 8)]  # id, element
FALLBACK_STAGE_ITEMS = [(0, 10, 0), (2, 13, 16), (6, 13, 20), (10, 13, 24), (11, 12, 0), (15, 11, 0)]


class Tables:
    """Everything the art needs to know from the data, with missing tables
    replaced by the fallback lists."""

    def __init__(self, root):
        self.root = root
        self.missing = []
        self.heroes = self._heroes()
        self.skills = self._skills()
        self.items = self._items()
        self.achievements = self._achievements()
        self.stages = self._stages()
        self.chapters = self._chapters()
        self.elements = self._elements()
        self.monsters = self._monsters()
        self.obstacles = self._obstacles()
        self.stage_items = self._stage_items()
        self.sounds = self._sounds()

    def _rows(self, rel, header_rows=1):
        rows = read_rows(os.path.join(self.root, rel), header_rows)
        if rows is None:
            self.missing.append(rel)
        return rows

    def _heroes(self):
        rows = self._rows("Info/HeroInfo.csv")
        if rows is None:
            return [dict(index=i, name=n, head=-1, img1=-1, img2=-1, quality=0, skill=i,
                         sound_atk=-1, sound_die=-1, sound_skill=-1)
                    for i, (n, _) in enumerate(FALLBACK_HEROES)]
        return [dict(index=i, name=cell(r, 1), head=atoi(cell(r, 4)), img1=atoi(cell(r, 11)),
                     img2=atoi(cell(r, 12)), quality=atoi(cell(r, 15)), skill=atoi(cell(r, 8)),
                     sound_atk=atoi(cell(r, 9)), sound_die=atoi(cell(r, 13)), sound_skill=atoi(cell(r, 14)))
                for i, r in enumerate(rows)]

    def _skills(self):
        rows = self._rows("Info/SkillInfo.csv") or []
        return [dict(index=i, id=atoi(cell(r, 0)), name=cell(r, 1), icon=atoi(cell(r, 3)),
                     category=atoi(cell(r, 5)), effect=atoi(cell(r, 6)))
                for i, r in enumerate(rows)]

    def _items(self):
        rows = self._rows("Info/ItemInfo.csv") or []
        return [dict(index=i, name=cell(r, 1), category=atoi(cell(r, 3)), grade=atoi(cell(r, 4)),
                     quality=atoi(cell(r, 5)), image=atoi(cell(r, 6)), link=atoi(cell(r, 7)),
                     image2=atoi(cell(r, 10)), gemtype=atoi(cell(r, 11)))
                for i, r in enumerate(rows)]

    def _achievements(self):
        rows = self._rows("Info/AchievementInfo.csv") or []
        return [dict(index=i, name=cell(r, 1), type=atoi(cell(r, 3)), icon=atoi(cell(r, 9)))
                for i, r in enumerate(rows)]

    def _stages(self):
        rows = self._rows("Info/StageInfo.csv")
        if rows is None:
            return [dict(index=0, title="无尽关卡", bigicon=-1, map=0, boss=-1, music=1)]
        return [dict(index=i, title=cell(r, 6), bigicon=atoi(cell(r, 25)), map=atoi(cell(r, 26)),
                     boss=atoi(cell(r, 27)), music=atoi(cell(r, 29)))
                for i, r in enumerate(rows)]

    def _chapters(self):
        rows = self._rows("ChapterInfo.csv") or []
        return [dict(index=i, name=cell(r, 1), count=atoi(cell(r, 5))) for i, r in enumerate(rows)]

    def _elements(self):
        rows = self._rows("Info/MapElement.csv")
        if rows is None:
            rows = [[str(i)] + line.split(",") for i, line in enumerate(FALLBACK_ELEMENTS)]
        return [dict(index=i, skeleton=cell(r, 1).strip(), atlas=cell(r, 2).strip()) for i, r in enumerate(rows)]

    def _monsters(self):
        rows = self._rows("Info/MonsterInfo.csv")
        if rows is None:
            return [dict(index=i, id=m, boss=b, element=e, sound_atk=0, sound_die=0)
                    for i, (m, b, e) in enumerate(FALLBACK_MONSTERS)]
        return [dict(index=i, id=atoi(cell(r, 0)), boss=atoi(cell(r, 3)), element=atoi(cell(r, 10)),
                     sound_atk=atoi(cell(r, 7)), sound_die=atoi(cell(r, 8)))
                for i, r in enumerate(rows)]

    def _obstacles(self):
        rows = self._rows("Info/ObstacleListInfo.csv")
        if rows is None:
            return [dict(index=i, id=o, element=e) for i, (o, e) in enumerate(FALLBACK_OBSTACLES)]
        return [dict(index=i, id=atoi(cell(r, 0)), element=atoi(cell(r, 5))) for i, r in enumerate(rows)]

    def _stage_items(self):
        rows = self._rows("Info/StageItemInfo.csv")
        if rows is None:
            return [dict(index=i, id=s, element=e, skill=k) for i, (s, e, k) in enumerate(FALLBACK_STAGE_ITEMS)]
        return [dict(index=i, id=atoi(cell(r, 0)), element=atoi(cell(r, 4)), skill=atoi(cell(r, 5)))
                for i, r in enumerate(rows)]

    def _sounds(self):
        rows = self._rows("Info/MusicInfo.csv")
        if rows is None:
            return [dict(index=i, file=f"effect_{i:02d}.mp3") for i in range(57)]
        return [dict(index=i, file=cell(r, 1).strip()) for i, r in enumerate(rows)]

    # -- derived views -------------------------------------------------------

    def scene_obstacle_maps(self):
        """Background ids whose scene-obstacle animations must exist: 0-2 always
        (the stage row 0's map may change), plus any map a stage names."""
        return sorted({0, 1, 2} | {s["map"] for s in self.stages if 0 <= s["map"] <= 2})

    def element_roles(self):
        """{element index: set of roles} with roles 'hero:N', 'monster:ID',
        'boss:ID', 'obstacle:ID', 'pickup:ID:SKILL'."""
        roles = {}
        for h in self.heroes:
            if h["index"] < len(self.elements):
                roles.setdefault(h["index"], set()).add(f"hero:{h['index']}")
        for m in self.monsters:
            roles.setdefault(m["element"], set()).add(f"{'boss' if m['boss'] == 1 else 'monster'}:{m['id']}")
        for o in self.obstacles:
            roles.setdefault(o["element"], set()).add(f"obstacle:{o['id']}")
        for s in self.stage_items:
            roles.setdefault(s["element"], set()).add(f"pickup:{s['id']}:{s['skill']}")
        return roles
