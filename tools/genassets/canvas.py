"""Drawing primitives shared by every picture: supersampled shapes with a dark
outline, soft shading and Chinese text."""
from functools import lru_cache

from PIL import Image, ImageChops, ImageDraw, ImageFilter, ImageFont

CJK_FONT = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc"

SS = 3  # supersampling factor: shapes are drawn this much larger, then reduced
INK = (34, 24, 28, 255)  # the outline colour of all cartoon art


def rgba(c, a=255):
    """'#rrggbb' or a tuple -> an RGBA tuple."""
    if isinstance(c, str):
        c = c.lstrip("#")
        return (int(c[0:2], 16), int(c[2:4], 16), int(c[4:6], 16), a)
    if len(c) == 3:
        return (c[0], c[1], c[2], a)
    return tuple(c)


def mix(c1, c2, t):
    a, b = rgba(c1), rgba(c2)
    return tuple(int(round(a[i] + (b[i] - a[i]) * t)) for i in range(4))


def lighter(c, t=0.35):
    return mix(c, (255, 255, 255, rgba(c)[3]), t)


def darker(c, t=0.35):
    return mix(c, (0, 0, 0, rgba(c)[3]), t)


class Pen:
    """A supersampled RGBA drawing surface; `image()` returns the reduced,
    anti-aliased picture. Coordinates are in final pixels, y down."""

    def __init__(self, w, h):
        self.w, self.h = int(w), int(h)
        self.big = Image.new("RGBA", (self.w * SS, self.h * SS), (0, 0, 0, 0))
        self.d = ImageDraw.Draw(self.big)

    @staticmethod
    def _pts(pts):
        return [(x * SS, y * SS) for x, y in pts]

    @staticmethod
    def _box(box):
        x0, y0, x1, y1 = box
        return (x0 * SS, y0 * SS, x1 * SS - 1, y1 * SS - 1)

    def ellipse(self, box, fill, outline=INK, width=2):
        self.d.ellipse(self._box(box), fill=rgba(fill), outline=rgba(outline) if outline else None,
                       width=int(width * SS) if outline else 0)

    def rect(self, box, fill, outline=INK, width=2, radius=0):
        if radius:
            self.d.rounded_rectangle(self._box(box), radius=radius * SS, fill=rgba(fill),
                                     outline=rgba(outline) if outline else None,
                                     width=int(width * SS) if outline else 0)
        else:
            self.d.rectangle(self._box(box), fill=rgba(fill), outline=rgba(outline) if outline else None,
                             width=int(width * SS) if outline else 0)

    def poly(self, pts, fill, outline=INK, width=2):
        self.d.polygon(self._pts(pts), fill=rgba(fill), outline=rgba(outline) if outline else None,
                       width=int(width * SS) if outline else 0)

    def line(self, pts, fill=INK, width=2):
        self.d.line(self._pts(pts), fill=rgba(fill), width=max(1, int(width * SS)), joint="curve")

    def arc(self, box, start, end, fill=INK, width=2):
        self.d.arc(self._box(box), start, end, fill=rgba(fill), width=max(1, int(width * SS)))

    def pieslice(self, box, start, end, fill, outline=INK, width=2):
        self.d.pieslice(self._box(box), start, end, fill=rgba(fill), outline=rgba(outline) if outline else None,
                        width=int(width * SS) if outline else 0)

    def paste(self, img, x, y):
        """Composites a final-size picture at (x, y)."""
        big = img.resize((img.width * SS, img.height * SS), Image.LANCZOS)
        self.big.alpha_composite(big, (int(x * SS), int(y * SS)))

    def image(self):
        return self.big.resize((self.w, self.h), Image.LANCZOS)


def shade(img, top=1.18, bottom=0.78):
    """Lights a picture from above: a vertical brightness ramp inside its alpha."""
    w, h = img.size
    if h < 2:
        return img
    boost = 1.25  # the ramp is stored divided by this so values above 1 fit a byte
    ramp = Image.linear_gradient("L").resize((w, h)).point(
        lambda v: int(255 * (top + (bottom - top) * v / 255) / boost))
    lit = ImageChops.multiply(img.convert("RGB"), Image.merge("RGB", (ramp, ramp, ramp)))
    lit = lit.point(lambda v: min(255, int(v * boost)))
    return Image.merge("RGBA", (*lit.split(), img.getchannel("A")))


def outlined(img, width=2, color=INK):
    """Adds an outline around the opaque part of a picture (grows it by `width`)."""
    w, h = img.size
    pad = width + 1
    canvas = Image.new("RGBA", (w + 2 * pad, h + 2 * pad), (0, 0, 0, 0))
    canvas.alpha_composite(img, (pad, pad))
    alpha = canvas.getchannel("A").filter(ImageFilter.MaxFilter(2 * width + 1))
    ring = Image.new("RGBA", canvas.size, rgba(color))
    ring.putalpha(alpha)
    ring.alpha_composite(canvas)
    return ring


def glow(img, radius=6, color=(255, 240, 160, 255)):
    """A soft halo behind a picture, same size plus the radius on each side."""
    w, h = img.size
    pad = radius * 2
    canvas = Image.new("RGBA", (w + 2 * pad, h + 2 * pad), (0, 0, 0, 0))
    canvas.alpha_composite(img, (pad, pad))
    halo_alpha = canvas.getchannel("A").filter(ImageFilter.MaxFilter(5)).filter(ImageFilter.GaussianBlur(radius))
    halo = Image.new("RGBA", canvas.size, rgba(color))
    halo.putalpha(halo_alpha)
    halo.alpha_composite(canvas)
    return halo


@lru_cache(maxsize=64)
def cjk(size):
    return ImageFont.truetype(CJK_FONT, size)


def text_image(text, size, fill=(255, 255, 255, 255), stroke=INK, stroke_width=None):
    """A tightly cropped picture of `text` with an outline stroke."""
    f = cjk(size)
    sw = max(1, size // 9) if stroke_width is None else stroke_width
    l, t, r, b = f.getbbox(text, stroke_width=sw)
    im = Image.new("RGBA", (r - l + 2, b - t + 2), (0, 0, 0, 0))
    ImageDraw.Draw(im).text((1 - l, 1 - t), text, font=f, fill=rgba(fill),
                            stroke_width=sw, stroke_fill=rgba(stroke) if stroke else None)
    return im


def fit_text(text, max_w, max_h, fill=(255, 255, 255, 255), stroke=INK, start=None):
    """The largest text picture of `text` that fits max_w x max_h."""
    size = start or max_h
    while size > 6:
        im = text_image(text, size, fill, stroke)
        if im.width <= max_w and im.height <= max_h:
            return im
        size -= 1
    return text_image(text, 6, fill, stroke)


def centered(img, w, h, dx=0, dy=0):
    out = Image.new("RGBA", (w, h), (0, 0, 0, 0))
    out.alpha_composite(img, ((w - img.width) // 2 + dx, (h - img.height) // 2 + dy))
    return out


def tint(img, color, amount=1.0):
    """Recolours a picture towards `color`, keeping its brightness and alpha."""
    grey = img.convert("L")
    c = rgba(color)
    col = Image.merge("RGB", [grey.point(lambda v, k=k: min(255, v * k // 160)) for k in c[:3]])
    out = Image.blend(img.convert("RGB"), col, amount)
    out.putalpha(img.getchannel("A"))
    return out


def with_alpha(img, factor):
    out = img.copy()
    out.putalpha(img.getchannel("A").point(lambda v: int(v * factor)))
    return out
