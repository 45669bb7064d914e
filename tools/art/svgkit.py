"""Small helpers shared by the menu art generators: colours, the house filters and gradients,
lucide icon embedding, pill / disc / tile buttons and outlined text in the look of STYLE.md.

Every helper returns SVG markup as text; `Doc` collects the <defs> an image needs so that each
generated file is self-contained (no links to node_modules at build time)."""

import os
import re

REPO = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
LUCIDE_DIR = os.path.join(REPO, "node_modules", "lucide-static", "icons")

# Palette of STYLE.md.
SKY_TOP = "#2B2D6E"
SKY_BOTTOM = "#5B3B8C"
PANEL = "#FFF8EE"
FRAME = "#3A3F8F"
TEXT_DARK = "#2A2740"
GOLD = "#FFC93C"
GOLD_LINE = "#C98A00"
GREEN = "#3CCB7F"
RED = "#FF5A5F"
BLUE = "#3FA9F5"
BLOCKS = ["#FF5A5F", "#FF9F1C", "#FFD23F", "#3CCB7F", "#2EC4E6", "#3F7CF5", "#9B5DE5", "#F15BB5"]
LATIN = "Liberation Sans"


def _rgb(hex_colour):
    h = hex_colour.lstrip("#")
    return tuple(int(h[i:i + 2], 16) for i in (0, 2, 4))


def _hex(rgb):
    return "#%02X%02X%02X" % tuple(max(0, min(255, round(c))) for c in rgb)


def darker(colour, amount=0.28):
    return _hex(tuple(c * (1.0 - amount) for c in _rgb(colour)))


def lighter(colour, amount=0.25):
    return _hex(tuple(c + (255 - c) * amount for c in _rgb(colour)))


def fmt(v):
    """Numbers without needless decimals, so the generated files stay readable and stable."""
    if isinstance(v, float):
        s = ("%.2f" % v).rstrip("0").rstrip(".")
        return "0" if s == "-0" else s
    return str(v)


class Doc:
    """One SVG image: its size, the <defs> it needs (added once each) and its body."""

    def __init__(self, width, height):
        self.width = width
        self.height = height
        self.defs = {}
        self.body = []

    def add(self, markup):
        self.body.append(markup)

    def define(self, key, markup):
        if key not in self.defs:
            self.defs[key] = markup
        return key

    # House drop shadow: black 25 %, offset (0, 4), blur 4 (standard deviation 2).
    def shadow(self, dy=4, blur=2.0, alpha=0.25):
        key = ("shadow_%s_%s_%s" % (fmt(dy), fmt(blur), fmt(alpha))).replace(".", "p")
        self.define(key, (
            '<filter id="%s" x="-30%%" y="-30%%" width="160%%" height="170%%">'
            '<feGaussianBlur in="SourceAlpha" stdDeviation="%s"/>'
            '<feOffset dy="%s" result="b"/>'
            '<feFlood flood-color="#000" flood-opacity="%s"/>'
            '<feComposite in2="b" operator="in"/>'
            '<feMerge><feMergeNode/><feMergeNode in="SourceGraphic"/></feMerge></filter>')
            % (key, fmt(blur), fmt(dy), fmt(alpha)))
        return key

    def blur(self, std):
        key = ("blur_%s" % fmt(std)).replace(".", "p")
        self.define(key, '<filter id="%s" x="-50%%" y="-50%%" width="200%%" height="200%%">'
                         '<feGaussianBlur stdDeviation="%s"/></filter>' % (key, fmt(std)))
        return key

    def vgrad(self, top, bottom, key=None):
        key = key or ("v_%s_%s" % (top, bottom)).replace("#", "")
        self.define(key, '<linearGradient id="%s" x1="0" y1="0" x2="0" y2="1">'
                         '<stop offset="0" stop-color="%s"/><stop offset="1" stop-color="%s"/>'
                         '</linearGradient>' % (key, top, bottom))
        return key

    def rgrad(self, inner, outer, inner_op=1.0, outer_op=0.0, key=None):
        key = key or ("r_%s_%s_%s_%s" % (inner, outer, fmt(inner_op), fmt(outer_op))).replace("#", "").replace(".", "p")
        self.define(key, '<radialGradient id="%s" cx="0.5" cy="0.5" r="0.5">'
                         '<stop offset="0" stop-color="%s" stop-opacity="%s"/>'
                         '<stop offset="1" stop-color="%s" stop-opacity="%s"/></radialGradient>'
                         % (key, inner, fmt(inner_op), outer, fmt(outer_op)))
        return key

    def clip_rect(self, key, x, y, w, h, r):
        self.define(key, '<clipPath id="%s"><rect x="%s" y="%s" width="%s" height="%s" rx="%s"/></clipPath>'
                    % (key, fmt(x), fmt(y), fmt(w), fmt(h), fmt(r)))
        return key

    def text(self):
        defs = "".join(self.defs[k] for k in self.defs)
        return ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">\n'
                '<defs>%s</defs>\n%s\n</svg>\n'
                % (self.width, self.height, self.width, self.height, defs, "\n".join(self.body)))


# ---- lucide icons -------------------------------------------------------------------------------

_ICON_CACHE = {}


def icon_elements(name):
    """The drawing elements of a lucide icon (24 x 24 grid, stroked), as SVG text."""
    if name in _ICON_CACHE:
        return _ICON_CACHE[name]
    path = os.path.join(LUCIDE_DIR, name + ".svg")
    with open(path, encoding="utf-8") as f:
        src = f.read()
    src = re.sub(r"<!--.*?-->", "", src, flags=re.S)
    inner = re.search(r"<svg[^>]*>(.*)</svg>", src, flags=re.S).group(1)
    elements = re.findall(r"<(?:path|circle|line|rect|polyline|polygon|ellipse)\b[^>]*/>", inner)
    markup = "".join(re.sub(r"\s+", " ", e) for e in elements)
    _ICON_CACHE[name] = markup
    return markup


def icon(name, cx, cy, size, colour="#FFFFFF", stroke=2.0, mirror=False, extra="", fill="none"):
    """A lucide icon centred on (cx, cy), `size` px square, stroked in `colour`."""
    s = size / 24.0
    flip = " translate(24 0) scale(-1 1)" if mirror else ""
    return ('<g transform="translate(%s %s) scale(%s)%s" fill="%s" stroke="%s" stroke-width="%s" '
            'stroke-linecap="round" stroke-linejoin="round"%s>%s</g>'
            % (fmt(cx - size / 2), fmt(cy - size / 2), fmt(s), flip, fill, colour, fmt(stroke), extra,
               icon_elements(name)))


def icon_outlined(name, cx, cy, size, colour, line_colour, stroke=2.0, outline=1.4):
    """Icon with a darker halo under it, so a white glyph reads on any fill."""
    return (icon(name, cx, cy, size, line_colour, stroke + outline * 2, extra=' opacity="0.55"')
            + icon(name, cx, cy, size, colour, stroke))


# ---- shapes -------------------------------------------------------------------------------------

def rrect(x, y, w, h, r, extra=""):
    return '<rect x="%s" y="%s" width="%s" height="%s" rx="%s"%s/>' % (fmt(x), fmt(y), fmt(w), fmt(h), fmt(r), extra)


def glossy_rect(doc, x, y, w, h, r, colour, outline=3.0, shadow=True, pressed=False):
    """A rounded rectangle in the house light: 2-stop gradient, top highlight, bottom bevel,
    3 px darker outline and (when free-standing) the soft drop shadow."""
    if pressed:
        colour = darker(colour, 0.06)
        y += 2
        shadow = False
    top, bottom = lighter(colour, 0.22), colour
    g = doc.vgrad(top, bottom)
    line = darker(colour, 0.30)
    parts = []
    filt = ' filter="url(#%s)"' % doc.shadow() if shadow else ""
    parts.append('<g%s>' % filt)
    parts.append(rrect(x, y, w, h, r, ' fill="url(#%s)" stroke="%s" stroke-width="%s"' % (g, line, fmt(outline))))
    parts.append('</g>')
    # Bottom bevel (black 18 %) and top highlight (white 35 %), clipped to the inner shape.
    ck = doc.clip_rect("clip_%s_%s_%s_%s_%s" % (fmt(x), fmt(y), fmt(w), fmt(h), fmt(r)),
                       x + outline / 2, y + outline / 2, w - outline, h - outline, max(0, r - outline / 2))
    bevel = max(3.0, h * 0.12)
    parts.append('<g clip-path="url(#%s)">' % ck)
    parts.append(rrect(x - 2, y + h - outline / 2 - bevel, w + 4, bevel + 4, 0, ' fill="#000" fill-opacity="0.18"'))
    hl = max(2.0, min(h * 0.08, 5.0))
    parts.append(rrect(x + r * 0.5, y + outline / 2 + 1.0, w - r, hl, hl / 2, ' fill="#FFF" fill-opacity="0.35"'))
    parts.append('</g>')
    return "".join(parts)


def glossy_circle(doc, cx, cy, radius, colour, outline=3.0, shadow=True):
    return glossy_rect(doc, cx - radius, cy - radius, radius * 2, radius * 2, radius, colour, outline, shadow)


def label(text, x, y, size, fill="#FFFFFF", line="#000000", stroke=None, family=LATIN,
          anchor="middle", weight="bold", extra=""):
    """Baked text: white with a darker stroke of the button colour, painted under the fill."""
    stroke = size * 0.22 if stroke is None else stroke
    esc = text.replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;")
    return ('<text x="%s" y="%s" font-family="%s" font-weight="%s" font-size="%s" text-anchor="%s" '
            'fill="%s" stroke="%s" stroke-width="%s" stroke-linejoin="round" paint-order="stroke"%s>%s</text>'
            % (fmt(x), fmt(y), family, weight, fmt(size), anchor, fill, line, fmt(stroke), extra, esc))


def write(path, doc):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    data = doc.text()
    old = None
    if os.path.exists(path):
        with open(path, encoding="utf-8") as f:
            old = f.read()
    if old != data:
        with open(path, "w", encoding="utf-8") as f:
            f.write(data)
    return path
