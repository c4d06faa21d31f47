"""Which skeleton each map element of the data gets, and the skeletons the
code names directly. `required_animations` is the contract the asset
checker in tests/game/assets verifies too."""
import os

import characters
import designs
import effects
from rig import mirror
from symbols import symbol

HERO_SHOOTERS = (3, 4)  # heroes whose attack launches projectiles on event "Atk1"


def required_animations(roles, element_index, scene_maps):
    names = set()
    for r in roles:
        kind = r.split(":")[0]
        if kind == "menu":  # the start menu plays this one animation
            names.add(r.split(":")[1])
        elif kind == "hero":
            names |= set(characters.HERO_ANIMS)
        elif kind in ("monster", "boss"):
            names |= set(characters.MONSTER_ANIMS)
        elif kind == "obstacle":
            if element_index == 9:
                names |= {f"map{m}_{k}" for m in scene_maps for k in (1, 2)}
            else:
                names |= {"action1", "action2"}
        elif kind == "pickup":
            if element_index == 13:
                names |= {"zhiliaozhichu", "kuangyenuhou", "shandianfengbao"}
            else:
                names.add("action1")
    return names


def _pickup_picture(pickup_id):
    if pickup_id == 0:
        return "coin", effects.coin_picture(56)
    if 2 <= pickup_id <= 5:
        return "heal", symbol("heart", 58)
    if 6 <= pickup_id <= 9:
        return "roar", symbol("angry", 58)
    if pickup_id == 10:
        return "storm", symbol("bolt", 60)
    if pickup_id == 15:
        return "magnet", symbol("magnet", 58)
    return "crystal", symbol("crystal_ball", 58)


def _hero(folder, index):
    name = folder if folder in designs.HEROES else designs.HERO_ORDER[index % len(designs.HERO_ORDER)]
    d = designs.HEROES[name]
    return characters.hero_skeleton(d["look"], d["accent"], d["ranged"], index in HERO_SHOOTERS)


def _boss(folder):
    d = designs.BOSSES.get(folder)
    if d is None:
        g = designs.generic_monster(folder)
        g["look"].size = 1.2
        d = dict(kind="humanoid", **g)
    if d["kind"] == "humanoid":
        sk = characters.monster_skeleton(d["look"], d["accent"], boss=True)
    else:
        sk = characters.beast_skeleton(d["kind"], d["look"], d["accent"])
    return mirror(sk)  # the run flips bosses to face the hero


def _monster(folder):
    if folder in designs.BOSSES:
        return _boss(folder)
    d = designs.MONSTERS.get(folder) or designs.generic_monster(folder)
    if d["kind"] == "humanoid":
        return characters.monster_skeleton(d["look"], d["accent"])
    return characters.beast_skeleton(d["kind"], d["look"], d["accent"])


OBSTACLE_PICTURES = {"dici": "spikes", "muzhalan": "barricade", "bingci": "icespikes", "bingzhu": "icepillar",
                     "huoci": "firespikes", "rongyanshi": "lavarock", "shitou": "rock"}


def _obstacle(folder, roles, element_index, scene_maps):
    if element_index == 9:
        kinds = {0: "barricade", 1: "snowman", 2: "lava"}
        maps = list(scene_maps)
        return effects.obstacle([kinds.get(m, "rock") for m in maps],
                                [(f"map{m}_1", f"map{m}_2") for m in maps])
    ids = sorted(int(r.split(":")[1]) for r in roles if r.startswith("obstacle:"))
    kind = OBSTACLE_PICTURES.get(folder) or {0: "spikes", 1: "barricade"}.get(ids[0] if ids else -1, "rock")
    return effects.obstacle([kind], [("action1", "action2")])


def _pickup(roles, element_index):
    ids = sorted(int(r.split(":")[1]) for r in roles if r.startswith("pickup:"))
    if element_index == 13:
        anims = {"zhiliaozhichu": _pickup_picture(2), "kuangyenuhou": _pickup_picture(6),
                 "shandianfengbao": _pickup_picture(10)}
    else:
        anims = {"action1": _pickup_picture(ids[0] if ids else 11)}
    return effects.pickup(anims)


def ensure_animations(sk, names):
    """Data may give one element several roles; any animation a role needs and
    the chosen design lacks is filled with a copy of an existing one."""
    import copy
    for n in sorted(names):
        if n not in sk.anims and sk.anims:
            sk.anims[n] = copy.deepcopy(next(iter(sk.anims.values())))


def build_element(element, roles, scene_maps):
    folder = os.path.dirname(element["skeleton"]).split("/")[0]
    kinds = {r.split(":")[0] for r in roles}
    if "hero" in kinds:
        idx = min(int(r.split(":")[1]) for r in roles if r.startswith("hero:"))
        sk = _hero(folder, idx)
    elif "boss" in kinds:
        sk = _boss(folder)
    elif "monster" in kinds:
        sk = _monster(folder)
    elif "obstacle" in kinds:
        sk = _obstacle(folder, roles, element["index"], scene_maps)
    elif "pickup" in kinds:
        sk = _pickup(roles, element["index"])
    else:
        sk = _monster(folder)
    ensure_animations(sk, required_animations(roles, element["index"], scene_maps))
    return sk


# Skeletons the code names by file: (skeleton, atlas, builder, builder args).
# Paths are relative to the asset root.
def fixed_skeletons():
    out = []
    for folder in designs.HERO_ORDER:
        accent = designs.HEROES[folder]["accent"]
        out.append((f"MapElement/{folder}/Atk2/skeleton.json", f"MapElement/{folder}/Atk2/Atk2.atlas",
                    "hero_skill", (folder, accent)))
    out += [
        ("MapElement/baihu/Atk1/skeleton.json", "MapElement/baihu/Atk1/Atk1.atlas", "tiger_shot", ()),
        ("MapElement/jinbixingxing/skeleton.json", "MapElement/jinbixingxing/xingxing.atlas", "stars_effect", ()),
        ("MapElement/baodian/skeleton.json", "MapElement/baodian/shoujibaodian.atlas", "burst_effect", ()),
        ("MapElement/huifu/skeleton.json", "MapElement/huifu/huifu.atlas", "heal_effect", ()),
        ("MapElement/kuanghou/skeleton.json", "MapElement/kuanghou/kuangyenuhou.atlas", "roar_effect", ()),
        ("MapElement/shandian/skeleton.json", "MapElement/shandian/shandian.atlas", "bolt_effect", ()),
        ("MapElement/xijinbi/skeleton.json", "MapElement/xijinbi/xijintexiao.atlas", "magnet_effect", ()),
        ("MapElement/shanguang/skeleton.json", "MapElement/shanguang/shanguang.atlas", "flash_effect", ()),
        ("MapElement/chongci/skeleton.json", "MapElement/chongci/rongyaochongfengchongci.atlas",
         "sprint_effect", ("#ffd34d",)),
        ("MapElement/hudun/skeleton.json", "MapElement/hudun/shengguanghudun.atlas", "shield_effect", ()),
        ("MapElement/wangzhefusheng/skeleton.json", "MapElement/wangzhefusheng/wangzhefusheng.atlas",
         "rebirth_effect", ()),
        ("MapElement/wangzhechongci/skeleton.json", "MapElement/wangzhechongci/wangzhefushengchongci.atlas",
         "sprint_effect", ("#ff7a30",)),
        ("MapElement/bossyujing/skeleton.json", "MapElement/bossyujing/weixianjinggao.atlas", "boss_warning", ()),
        ("MapElement/yujing/skeleton.json", "MapElement/yujing/yujing.atlas", "lane_marker", ()),
        ("MapElement/winbaoxiang/skeleton.json", "MapElement/winbaoxiang/baoxiangdiaoluo.atlas", "win_chest", ()),
        ("Image/juqingdonghua/skeleton.json", "Image/juqingdonghua/juqingdonghua.atlas", "story", ()),
        ("Image/chuzhengdonghua/skeleton.json", "Image/chuzhengdonghua/chuzhengdonghua.atlas", "departure", ()),
    ]
    for folder in ("fatiaodijing", "renma", "dixuelingzhu"):
        out.append((f"MapElement/{folder}/Atk2/skeleton.json", f"MapElement/{folder}/Atk2/Atk2.atlas",
                    "boss_strike", (folder,)))
    for skel, atlas in (("skeleton", "yingxiongjitan"), ("skeletonzhanchang", "zhanchang"),
                        ("skeletonpaihangbang", "paihangbang"), ("skeletonjingjichang", "jingjichang"),
                        ("skeletonshangdian", "shangdian"), ("skeletonbaoshi", "baoshihecheng")):
        out.append((f"CityIcon/{skel}.json", f"CityIcon/{atlas}.atlas", "building", (atlas,)))
    return out


# The start menu's decorations: (skeleton, atlas, the animation it plays, the
# role that draws it when the map-element table does not name the files).
MENU_ACTORS = [
    ("MapElement/dixuelingzhu/skeleton.json", "MapElement/dixuelingzhu/dixuelingzhu.atlas", "Walk", "boss:4"),
    ("MapElement/hanzhu/skeleton.json", "MapElement/hanzhu/hanzhu.atlas", "action1", "monster:0"),
    ("MapElement/baihu/skeleton.json", "MapElement/baihu/baihu.atlas", "Walk", "hero:4"),
    ("MapElement/bingnv/skeleton.json", "MapElement/bingnv/bingnv.atlas", "Walk", "hero:3"),
]


def build_fixed(builder, args):
    return getattr(effects, builder)(*args)
