"""Single pictures the code names by path, and the widget art that layout
files use (buttons, panels, frames, bars, backgrounds, word labels, digit
strips). docs/art.md lists the widget art with sizes."""
import os

from PIL import Image

import effects
import icons
from canvas import INK, Pen, darker, fit_text, glow, shade, text_image
from packer import save_png
from symbols import symbol


def _save(out_dir, rel, img):
    save_png(img, os.path.join(out_dir, rel))


def logo():
    img = icons._vgrad(960, 540, "#1b2a49", "#3e5f8a")
    img.alpha_composite(icons._hills("#16233d", 470, 60, 480), (0, 0))
    title = fit_text("Brisk Lander", 760, 150, fill="#ffd54f")
    img.alpha_composite(glow(title, 10, (255, 200, 80, 160)), ((960 - title.width) // 2 - 20, 130))
    sub = fit_text("奔跑吧英雄", 400, 80, fill="#ffffff")
    img.alpha_composite(sub, ((960 - sub.width) // 2, 330))
    return img


def round_button(picture, color, size):
    p = Pen(size, size)
    p.ellipse((3, 3, size - 3, size - 3), color, INK, 4)
    p.ellipse((10, 8, size - 10, size * 0.5), (255, 255, 255, 70), None)
    img = shade(p.image(), 1.1, 0.85)
    g = symbol(picture, int(size * 0.6))
    img.alpha_composite(g, ((size - g.width) // 2, (size - g.height) // 2))
    return img


def red_line():
    img = Image.new("RGBA", (960, 46), (0, 0, 0, 0))
    p = Pen(960, 46)
    p.rect((0, 4, 960, 42), (230, 30, 30, 120), None)
    p.rect((0, 4, 960, 9), (255, 80, 80, 230), None)
    p.rect((0, 37, 960, 42), (255, 80, 80, 230), None)
    img.alpha_composite(p.image())
    return img


def up_arrow(color="#2ecc71"):
    p = Pen(40, 50)
    p.poly([(20, 2), (38, 24), (27, 24), (27, 48), (13, 48), (13, 24), (2, 24)], color, INK, 3)
    return shade(p.image())


def pointer_hand():
    """Points right; the guide rotates it to point up or down at the hole."""
    return symbol("pointing_hand", 64)


def guide_ring():
    p = Pen(150, 150)
    p.ellipse((6, 6, 144, 144), (0, 0, 0, 0), "#ffe066", 8)
    return glow(p.image(), 5, (255, 230, 100, 200)).resize((150, 150), Image.LANCZOS)


def single_images(out_dir):
    _save(out_dir, "Image/zblogo.png", logo())
    _save(out_dir, "Image/atkB.png", round_button("swords", "#c0392b", 110))
    _save(out_dir, "Image/summonButton.png", round_button("handshake", "#2874a6", 90))
    _save(out_dir, "Image/redLine.png", red_line())
    _save(out_dir, "Image/hitSpark.png", effects.spark("#fff3a0", 72))   # on each kill
    _save(out_dir, "Image/th.png", up_arrow())
    _save(out_dir, "UI/other/touMing.png", Image.new("RGBA", (10, 10), (0, 0, 0, 0)))
    _save(out_dir, "UI/other/zhizhen.png", pointer_hand())
    _save(out_dir, "UI/other/GuideAction.png", guide_ring())
    # 12 x 12: stretched by the guide banner, tall enough for two lines of text at its final scale
    _save(out_dir, "UI/other/blackBG.png", Image.new("RGBA", (12, 12), (0, 0, 0, 170)))
    pic, emblem = effects.building_picture("choujiang")
    _save(out_dir, "CityIcon/choujiang.png", pic)
    _save(out_dir, "MapElement/bingnv/Atk1.png", effects.ice_shard())


# -- widget art for layouts -------------------------------------------------------

BUTTON_COLORS = {"green": "#27ae60", "blue": "#2e86c1", "orange": "#e67e22", "red": "#c0392b",
                 "grey": "#7f8c8d", "yellow": "#d4ac0d", "purple": "#7d3c98"}


def button(color, w=160, h=60, pressed=False):
    p = Pen(w, h)
    c = darker(color, 0.2) if pressed else color
    p.rect((3, 6, w - 3, h - 2), darker(color, 0.45), INK, 3, 16)
    p.rect((3, 2 + (4 if pressed else 0), w - 3, h - 8 + (4 if pressed else 0)), c, INK, 3, 16)
    p.rect((12, 7 + (4 if pressed else 0), w - 12, h * 0.4), (255, 255, 255, 70), None, radius=10)
    return p.image()


def panel(w, h, fill="#f3e5c0", border="#8b5a2b"):
    p = Pen(w, h)
    p.rect((4, 4, w - 4, h - 4), fill, INK, 4, 22)
    p.rect((12, 12, w - 12, h - 12), fill, border, 3, 16)   # inner border; a clear fill would punch the parchment out
    return p.image()


def dark_panel(w, h):
    p = Pen(w, h)
    p.rect((3, 3, w - 3, h - 3), (20, 28, 40, 215), "#c9a34a", 3, 18)
    return p.image()


def cell_frame(w, h):
    p = Pen(w, h)
    p.rect((3, 3, w - 3, h - 3), "#fff8e6", "#b9895a", 3, 12)
    return shade(p.image(), 1.03, 0.95)


def slot_frame(size=90):
    p = Pen(size, size)
    p.rect((3, 3, size - 3, size - 3), (60, 40, 30, 120), "#d4ac0d", 4, 14)
    return p.image()


def close_button(size=60):
    p = Pen(size, size)
    p.ellipse((3, 3, size - 3, size - 3), "#c0392b", INK, 4)
    p.line([(size * 0.32, size * 0.32), (size * 0.68, size * 0.68)], "#ffffff", 7)
    p.line([(size * 0.68, size * 0.32), (size * 0.32, size * 0.68)], "#ffffff", 7)
    return shade(p.image())


def bar(w, h, color, background=False):
    p = Pen(w, h)
    if background:
        p.rect((1, 1, w - 1, h - 1), (30, 30, 40, 220), INK, 2, h // 2)
    else:
        p.rect((3, 3, w - 3, h - 3), color, None, radius=(h - 6) // 2)
        p.rect((6, 4, w - 6, h * 0.45), (255, 255, 255, 80), None, radius=(h - 6) // 3)
    return p.image()


def tab(text, active):
    img = button("#d68910" if active else "#7f8c8d", 150, 54)
    t = fit_text(text, 120, 34)
    img.alpha_composite(t, ((150 - t.width) // 2, (50 - t.height) // 2))
    return img


def resource_icon(picture, size=44):
    return symbol(picture, size)


def plus_button(size=36):
    p = Pen(size, size)
    p.ellipse((2, 2, size - 2, size - 2), "#27ae60", INK, 3)
    p.rect((size * 0.42, size * 0.22, size * 0.58, size * 0.78), "#ffffff", None)
    p.rect((size * 0.22, size * 0.42, size * 0.78, size * 0.58), "#ffffff", None)
    return p.image()


def stamp(text, color="#c0392b", size=90):
    p = Pen(size, size)
    p.ellipse((4, 4, size - 4, size - 4), (0, 0, 0, 0), color, 5)
    img = p.image()
    t = fit_text(text, size - 20, size // 3, fill=color, stroke=None)
    img.alpha_composite(t, ((size - t.width) // 2, (size - t.height) // 2))
    return img.rotate(-18, resample=Image.BICUBIC)


def word(text, color="#fff3c4", h=34):
    return text_image(text, h, fill=color)


def digit_strip(color, w, h, glyphs="0123456789:;<"):
    """A digit atlas: cells of w x h starting at '0' in character order;
    ':' draws ':', ';' draws '.' and '<' draws '/'."""
    shown = {":": ":", ";": ".", "<": "/"}
    img = Image.new("RGBA", (w * len(glyphs), h), (0, 0, 0, 0))
    for k, ch in enumerate(glyphs):
        t = fit_text(shown.get(ch, ch), w, h, fill=color)
        img.alpha_composite(t, (k * w + (w - t.width) // 2, (h - t.height) // 2))
    return img


# screens' titles, and the words that label buttons and marks in the layouts
TITLES = {"jitan": "英雄祭坛", "guanka": "选择关卡", "chuzheng": "出征准备", "hecheng": "宝石合成",
          "choujiang": "幸运抽奖", "duihuan": "兑换商城", "chengjiu": "成就", "yinhang": "银行",
          "shezhi": "设置", "about": "关于", "help": "帮助", "denglu": "七日登录", "shengji": "升级",
          "jiangpin": "获得奖品", "shengli": "胜利", "shibai": "失败", "tishi": "提示", "zanting": "暂停"}
WORDS = {"goumai": "购买", "shiyong": "使用", "quxiao": "取消", "chuzhan": "出战", "zhaohuan": "召唤",
         "yichuzhan": "已出战", "lingqu": "领取", "queding": "确定", "kaishi": "开始游戏", "shezhi": "设置",
         "shengji": "升级", "jineng_shengji": "技能升级", "fanhui": "返回", "jixu": "继续", "fuhuo": "复活",
         "qianwang": "前往", "xiezai": "卸下", "hecheng": "合成", "choujiang": "抽奖", "mianfei": "免费",
         "yici": "抽一次", "shici": "抽十次", "baici": "抽百次", "duihuan": "兑换", "shi": "是", "fou": "否",
         "huicheng": "返回城镇", "yinyue": "音乐", "guanyu": "关于", "bangzhu": "帮助", "wuxian": "无尽模式",
         "yuanzhu": "援助", "jinbi": "金币", "zuanshi": "钻石", "tili": "体力", "chengjiuzhi": "成就值",
         "juli": "距离", "defen": "得分", "jisha": "击杀", "pohuai": "破坏", "jingyan": "经验",
         "dengji": "等级", "shengming": "生命", "gongji": "攻击", "shanghai": "伤害", "zhufu": "上古祝福",
         "lianxi": "联系我们", "diyitian": "第1天", "guan": "关"}
for _d in range(1, 8):
    WORDS[f"day{_d}"] = f"第{_d}天"


def widget_art(out_dir, tables):
    for name, color in BUTTON_COLORS.items():
        _save(out_dir, f"UI/widget/button_{name}.png", button(color))
        _save(out_dir, f"UI/widget/button_{name}_pressed.png", button(color, pressed=True))
        _save(out_dir, f"UI/widget/button_{name}_small.png", button(color, 110, 48))
    _save(out_dir, "UI/widget/button_disabled.png", button("#95a5a6"))
    _save(out_dir, "UI/widget/close.png", close_button())
    for name, (w, h) in {"large": (820, 480), "medium": (620, 380), "small": (440, 260),
                         "prompt": (460, 180)}.items():
        _save(out_dir, f"UI/widget/panel_{name}.png", panel(w, h))
    _save(out_dir, "UI/widget/panel_dark.png", dark_panel(420, 300))
    _save(out_dir, "UI/widget/panel_side.png", dark_panel(260, 420))
    _save(out_dir, "UI/widget/cell.png", cell_frame(520, 96))
    _save(out_dir, "UI/widget/cell_wide.png", cell_frame(760, 96))
    _save(out_dir, "UI/widget/cell_tall.png", cell_frame(160, 210))
    _save(out_dir, "UI/widget/slot.png", slot_frame())
    _save(out_dir, "UI/widget/slot_small.png", slot_frame(64))
    _save(out_dir, "UI/widget/gem_socket.png", icons.gem_frame(1))
    _save(out_dir, "UI/widget/bar_bg.png", bar(200, 24, None, True))
    for name, color in {"hp": "#e74c3c", "exp": "#f1c40f", "stamina": "#2ecc71", "blue": "#3498db"}.items():
        _save(out_dir, f"UI/widget/bar_{name}.png", bar(200, 24, color))
    _save(out_dir, "UI/widget/tab_active.png", button("#d68910", 150, 54))
    _save(out_dir, "UI/widget/tab_idle.png", button("#7f8c8d", 150, 54))
    _save(out_dir, "UI/widget/tooltip.png", dark_panel(240, 90))
    _save(out_dir, "UI/widget/mask.png", Image.new("RGBA", (90, 90), (0, 0, 0, 150)))
    _save(out_dir, "UI/widget/dim.png", Image.new("RGBA", (10, 10), (0, 0, 0, 160)))
    _save(out_dir, "UI/widget/plus.png", plus_button())
    _save(out_dir, "UI/widget/claimed.png", stamp("已领取"))
    _save(out_dir, "UI/widget/deployed.png", stamp("已出战", "#1e8449"))
    _save(out_dir, "UI/widget/head_frame.png", slot_frame(96))
    _save(out_dir, "UI/widget/icon_coin.png", resource_icon("coin"))
    _save(out_dir, "UI/widget/icon_diamond.png", resource_icon("diamond"))
    _save(out_dir, "UI/widget/icon_stamina.png", resource_icon("bolt"))
    _save(out_dir, "UI/widget/icon_point.png", resource_icon("medal"))
    _save(out_dir, "UI/widget/icon_pause.png", round_button("pause", "#566573", 64))
    _save(out_dir, "UI/widget/icon_settings.png", round_button("gear", "#566573", 64))
    _save(out_dir, "UI/widget/icon_sound_on.png", round_button("speaker", "#1e8449", 64))
    _save(out_dir, "UI/widget/icon_sound_off.png", round_button("speaker_off", "#922b21", 64))
    _save(out_dir, "UI/widget/icon_chest.png", resource_icon("gift", 64))
    _save(out_dir, "UI/widget/icon_lock.png", resource_icon("lock", 48))
    _save(out_dir, "UI/widget/wheel.png", lottery_wheel())
    _save(out_dir, "UI/widget/wheel_marker.png", glow(effects.ring("#fff06a", 110, 8), 6, (255, 240, 100, 220)))
    for name, text in TITLES.items():
        _save(out_dir, f"UI/title/{name}.png", title_banner(text))
    for name, text in WORDS.items():
        _save(out_dir, f"UI/words/{name}.png", word(text))
    for ch in tables.chapters or [dict(index=k, name=f"第{k + 1}章") for k in range(3)]:
        _save(out_dir, f"UI/words/chapter_{ch['index']}.png", title_banner(ch["name"] or f"第{ch['index'] + 1}章"))
    for name, (color, w, h) in {"white": ("#ffffff", 20, 28), "gold": ("#ffd54f", 20, 28),
                                "red": ("#ff6b6b", 20, 28), "green": ("#7dff9a", 20, 28),
                                "big": ("#ffffff", 30, 42), "small": ("#ffffff", 14, 20)}.items():
        _save(out_dir, f"UI/digits/{name}.png", digit_strip(color, w, h))
    # the score floating up from a kill: "+" and the digits ("," "-" "." "/" between them stay blank)
    _save(out_dir, "UI/digits/score_pop.png", digit_strip("#ffe066", 22, 30, glyphs="+    0123456789"))
    for name, img in backgrounds().items():
        _save(out_dir, f"UI/bg/{name}.png", img)


def title_banner(text):
    t = fit_text(text, 300, 44, fill="#fff3c4")
    w = t.width + 90
    p = Pen(w, 64)
    p.poly([(2, 12), (w - 2, 12), (w - 24, 34), (w - 2, 58), (2, 58), (24, 34)], "#922b21", INK, 3)
    img = shade(p.image())
    img.alpha_composite(t, ((w - t.width) // 2, 12 + (46 - t.height) // 2))
    return img


def lottery_wheel(size=440):
    p = Pen(size, size)
    colors = ["#e74c3c", "#f5b041", "#58d68d", "#5dade2"] * 2
    for k in range(8):
        p.pieslice((6, 6, size - 6, size - 6), k * 45 - 112.5, (k + 1) * 45 - 112.5, colors[k], INK, 3)
    p.ellipse((size * 0.38, size * 0.38, size * 0.62, size * 0.62), "#f5c542", INK, 3)
    return shade(p.image(), 1.1, 0.9)


def backgrounds():
    out = {}
    sky = icons._vgrad(960, 540, "#2c3e50", "#5d6d7e")
    sky.alpha_composite(icons._hills("#22313f", 470, 50, 480))
    out["screen"] = sky
    menu = icons.backdrop(0)
    menu.alpha_composite(icons.ground_strip(0))
    t = fit_text("奔跑吧英雄", 520, 110, fill="#ffd54f")
    menu.alpha_composite(glow(t, 8, (255, 190, 60, 160)), ((960 - t.width) // 2, 40))
    out["menu"] = menu
    for k, (far, near, top) in enumerate((("#7dcea0", "#52be80", "#aed6f1"), ("#aeb6bf", "#85929e", "#d6eaf8"),
                                          ("#f0b27a", "#dc7633", "#fad7a0"))):
        page = icons._vgrad(960, 540, top, "#fdfefe")
        page.alpha_composite(icons._hills(far, 300, 80, 480, k))
        page.alpha_composite(icons._hills(near, 420, 60, 320, k + 1))
        out[f"chapter_{k}"] = page
    # the city: a far layer, a middle layer and the ground under the buildings,
    # each 2400 points wide (the hub's map scrolls horizontally)
    far = icons._vgrad(2400, 540, "#85c1e9", "#eaf2f8")
    # one tile repeated: the hills are periodic over the tile, so the ridge joins up
    ridge = icons._hills("#a9cce3", 330, 90, 480).crop((0, 0, 960, 540)).resize((480, 540))
    for x in range(0, 2400, 480):
        far.alpha_composite(ridge, (x, 0))
    out["city_far"] = far
    mid = Image.new("RGBA", (2400, 540), (0, 0, 0, 0))
    for x in range(0, 2400, 960):
        mid.alpha_composite(icons._hills("#76b07a", 400, 60, 320, x / 300), (x, 0))
    out["city_mid"] = mid
    ground = Image.new("RGBA", (2400, 540), (0, 0, 0, 0))
    g = icons._vgrad(2400, 200, "#9bd16b", "#6e9f45")
    ground.alpha_composite(g, (0, 340))
    p = Pen(2400, 540)
    p.rect((0, 420, 2400, 452), "#d8c38f", None)
    ground.alpha_composite(p.image())
    out["city_ground"] = ground
    return out
