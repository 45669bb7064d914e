#!/usr/bin/env python3
"""Writes the SVG sources of the popup and panel art (results, dialogs, shop, daily reward,
rewarded-video buttons, consent screens) under resources/art/.

Run from anywhere:  python3 tools/art/gen_popups.py
Every file it writes is a plain SVG at the pixel size its layout uses (see
resources/art/POPUP_SIZES.md); the build rasterises them like any other art source.
"""
import math
import os
import unicodedata

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..'))
ART = os.path.join(ROOT, 'resources', 'art')

# ---------------------------------------------------------------- palette (STYLE.md)
INDIGO = '#3A3F8F'
INDIGO_DARK = '#262A66'
SKY_TOP = '#2B2D6E'
SKY_BOTTOM = '#5B3B8C'
CREAM = '#FFF8EE'
TEXT_DARK = '#2A2740'
GOLD = '#FFC93C'
GOLD_DARK = '#C98A00'
GREEN = '#3CCB7F'
RED = '#FF5A5F'
BLUE = '#3FA9F5'
ORANGE = '#FF9F1C'
PURPLE = '#9B5DE5'
LABEL_BROWN = '#8A4B00'
LABEL_GOLD = '#FFE27A'


def _rgb(c):
    c = c.lstrip('#')
    return tuple(int(c[i:i + 2], 16) for i in (0, 2, 4))


def _hex(rgb):
    return '#%02X%02X%02X' % tuple(max(0, min(255, int(round(v)))) for v in rgb)


def mix(a, b, t):
    ra, rb = _rgb(a), _rgb(b)
    return _hex([ra[i] + (rb[i] - ra[i]) * t for i in range(3)])


def darker(c, t=0.28):
    return mix(c, '#000000', t)


def lighter(c, t=0.3):
    return mix(c, '#FFFFFF', t)


BUTTON_COLOURS = {
    'green': GREEN, 'blue': BLUE, 'red': RED, 'gold': GOLD, 'orange': ORANGE, 'purple': PURPLE,
    'indigo': '#5A61C9',
}

# ---------------------------------------------------------------- text

LATIN = 'Liberation Sans'
FONTS = {
    'ko': 'Noto Sans CJK KR', 'ja': 'Noto Sans CJK JP', 'zh-hans': 'Noto Sans CJK SC',
    'zh-hant': 'Noto Sans CJK TC', 'th': 'Noto Sans Thai', 'hi': 'Noto Sans Devanagari',
}

# Advance widths of Liberation Sans Bold in em, for fitting labels to a width.
_W_UPPER = dict(zip('ABCDEFGHIJKLMNOPQRSTUVWXYZ',
                    [.722, .722, .722, .722, .667, .611, .778, .722, .278, .556, .722, .611, .833,
                     .722, .778, .667, .778, .722, .667, .611, .722, .667, .944, .667, .667, .611]))
_W_LOWER = dict(zip('abcdefghijklmnopqrstuvwxyz',
                    [.556, .611, .556, .611, .556, .333, .611, .611, .278, .278, .556, .278, .889,
                     .611, .611, .611, .611, .389, .556, .333, .611, .556, .778, .556, .556, .5]))


def text_width(s, size, bold=True):
    w = 0.0
    for ch in s:
        base = unicodedata.normalize('NFD', ch)[0]
        o = ord(ch)
        if base in _W_UPPER:
            w += _W_UPPER[base]
        elif base in _W_LOWER:
            w += _W_LOWER[base]
        elif base.isdigit():
            w += .556
        elif ch == ' ':
            w += .278
        elif ch in '!.,:;\'|i':
            w += .3
        elif ch in '+-?':
            w += .6
        elif 0x0400 <= o <= 0x04FF:
            w += .68 if ch.isupper() else .6
        elif 0x0E00 <= o <= 0x0E7F:
            w += 0 if unicodedata.category(ch) == 'Mn' else .62
        elif 0x0900 <= o <= 0x097F:
            w += 0 if unicodedata.category(ch) in ('Mn', 'Mc') and ch not in 'ािीो' else .62
        elif o >= 0x2E80:
            w += 1.0
        else:
            w += .6
    return w * size * (1.0 if bold else 0.93)


def fit_size(s, max_size, max_width):
    est = text_width(s, max_size)
    return max_size if est <= max_width else max_size * max_width / est


def esc(s):
    return s.replace('&', '&amp;').replace('<', '&lt;').replace('>', '&gt;')


def label(x, y, s, size, fill='#FFFFFF', stroke=None, sw=6, font=LATIN, anchor='middle',
          weight='bold', shadow=0.25, extra=''):
    """A baked-in text: drop shadow, outline (painted under the fill), fill. y is the baseline."""
    common = (f'x="{x:.1f}" font-family="{font}" font-weight="{weight}" font-size="{size:.1f}" '
              f'text-anchor="{anchor}" {extra}')
    out = []
    if shadow:
        out.append(f'<text {common} y="{y + max(2, size * 0.05):.1f}" fill="#000" fill-opacity="{shadow}" '
                   f'stroke="#000" stroke-opacity="{shadow}" stroke-width="{sw}" '
                   f'stroke-linejoin="round">{esc(s)}</text>')
    if stroke:
        out.append(f'<text {common} y="{y:.1f}" fill="{stroke}" stroke="{stroke}" stroke-width="{sw}" '
                   f'stroke-linejoin="round">{esc(s)}</text>')
    out.append(f'<text {common} y="{y:.1f}" fill="{fill}">{esc(s)}</text>')
    return ''.join(out)


def plain_text(x, y, s, size, fill=TEXT_DARK, weight='normal', anchor='start', font=LATIN):
    return (f'<text x="{x:.1f}" y="{y:.1f}" font-family="{font}" font-weight="{weight}" '
            f'font-size="{size}" text-anchor="{anchor}" fill="{fill}">{esc(s)}</text>')


def wrap(text, size, width, bold=False):
    """Greedy word wrap; widths are measured as bold so regular text never overruns. A paragraph
    break becomes an empty line."""
    lines = []
    for n, para in enumerate(text.split('\n')):
        if n:
            lines.append('')
        cur = ''
        for word in para.split(' '):
            cand = (cur + ' ' + word).strip()
            if text_width(cand, size, True) <= width or not cur:
                cur = cand
            else:
                lines.append(cur)
                cur = word
        lines.append(cur)
    return lines

# ---------------------------------------------------------------- document


class Doc:
    """One SVG file: size, shared defs (ids unique within the file), body."""

    def __init__(self, w, h):
        self.w, self.h = w, h
        self.defs = []
        self.body = []
        self.n = 0

    def uid(self, p):
        self.n += 1
        return f'{p}{self.n}'

    def add(self, *parts):
        self.body.extend(parts)

    def grad(self, stops, x2=0, y2=1, x1=0, y1=0):
        gid = self.uid('g')
        st = ''.join(f'<stop offset="{o}" stop-color="{c}"' + (f' stop-opacity="{a}"' if a != 1 else '') + '/>'
                     for o, c, a in [(s + (1,))[:3] for s in stops])
        self.defs.append(f'<linearGradient id="{gid}" x1="{x1}" y1="{y1}" x2="{x2}" y2="{y2}">{st}</linearGradient>')
        return f'url(#{gid})'

    def radial(self, stops, cx=.5, cy=.5, r=.5):
        gid = self.uid('r')
        st = ''.join(f'<stop offset="{o}" stop-color="{c}" stop-opacity="{a}"/>' for o, c, a in stops)
        self.defs.append(f'<radialGradient id="{gid}" cx="{cx}" cy="{cy}" r="{r}">{st}</radialGradient>')
        return f'url(#{gid})'

    def radial_user(self, cx, cy, r, stops):
        gid = self.uid('r')
        st = ''.join(f'<stop offset="{o}" stop-color="{c}" stop-opacity="{a}"/>' for o, c, a in stops)
        self.defs.append(f'<radialGradient id="{gid}" gradientUnits="userSpaceOnUse" cx="{cx}" cy="{cy}" r="{r}">{st}</radialGradient>')
        return f'url(#{gid})'

    def shadow(self, dy=4, blur=2, opacity=0.25):
        fid = self.uid('s')
        self.defs.append(
            f'<filter id="{fid}" filterUnits="userSpaceOnUse" x="0" y="0" width="{self.w}" height="{self.h}" '
            f'color-interpolation-filters="sRGB"><feGaussianBlur in="SourceAlpha" stdDeviation="{blur}"/>'
            f'<feOffset dy="{dy}" result="b"/><feFlood flood-color="#000" flood-opacity="{opacity}"/>'
            f'<feComposite in2="b" operator="in"/><feMerge><feMergeNode/><feMergeNode in="SourceGraphic"/>'
            f'</feMerge></filter>')
        return f'url(#{fid})'

    def clip(self, shape):
        cid = self.uid('c')
        self.defs.append(f'<clipPath id="{cid}">{shape}</clipPath>')
        return f'url(#{cid})'

    def svg(self):
        return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{self.w}" height="{self.h}" '
                f'viewBox="0 0 {self.w} {self.h}">\n<defs>{"".join(self.defs)}</defs>\n'
                + '\n'.join(self.body) + '\n</svg>\n')


WRITTEN = []


def save(path, doc):
    full = os.path.join(ART, path + '.svg')
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, 'w', encoding='utf-8') as f:
        f.write(doc.svg())
    WRITTEN.append((path, doc.w, doc.h))


def rr(x, y, w, h, r, extra=''):
    return f'<rect x="{x:.1f}" y="{y:.1f}" width="{w:.1f}" height="{h:.1f}" rx="{r:.1f}" {extra}/>'

# ---------------------------------------------------------------- shared shapes


def glossy(doc, x, y, w, h, r, colour, pressed=False, shadow=True, bevel=5, outline=3):
    """A raised rounded body: soft drop shadow, bottom bevel, 2-stop face, top highlight, outline."""
    edge = darker(colour, 0.32)
    if pressed:
        colour = darker(colour, 0.06)
        y += 2
    parts = []
    base = rr(x, y, w, h, r, f'fill="{darker(colour, 0.18)}"')
    if shadow and not pressed:
        parts.append(f'<g filter="{doc.shadow()}">{base}</g>')
    else:
        parts.append(base)
    face = doc.grad([(0, lighter(colour, 0.28)), (1, colour)])
    fr = min(r, (h - bevel) / 2)
    parts.append(rr(x, y, w, h - bevel, fr, f'fill="{face}"'))
    # top highlight line
    clip = doc.clip(rr(x, y, w, h * 0.45, 0))
    parts.append(f'<g clip-path="{clip}">' + rr(x + 3, y + 3, w - 6, h - bevel - 6, max(1, fr - 3),
                 'fill="none" stroke="#FFFFFF" stroke-opacity="0.35" stroke-width="2"') + '</g>')
    # soft gloss on the upper half
    gl = doc.grad([(0, '#FFFFFF', 0.28), (1, '#FFFFFF', 0)])
    parts.append(rr(x + 8, y + 4, w - 16, (h - bevel) * 0.42, max(1, fr - 6), f'fill="{gl}"'))
    parts.append(rr(x, y, w, h, r, f'fill="none" stroke="{edge}" stroke-width="{outline}"'))
    doc.add(*parts)
    return edge


def coin(doc, cx, cy, r, shadow=True):
    """The gold coin with its embossed star (matches the in-game coin)."""
    g1 = doc.grad([(0, '#FFF0A8'), (0.5, GOLD), (1, '#F0A500')])
    g2 = doc.grad([(0, '#F0A500'), (1, LABEL_GOLD)])
    pts = []
    for i in range(10):
        a = -math.pi / 2 + i * math.pi / 5
        rad = r * 0.46 if i % 2 == 0 else r * 0.2
        pts.append(f'{cx + rad * math.cos(a):.2f},{cy + rad * math.sin(a) + r * 0.03:.2f}')
    s = (f'<circle cx="{cx}" cy="{cy}" r="{r}" fill="{g1}" stroke="#B07400" stroke-width="{max(1.5, r * 0.1):.1f}"/>'
         f'<circle cx="{cx}" cy="{cy}" r="{r * 0.72:.2f}" fill="{g2}"/>'
         f'<polygon points="{" ".join(pts)}" fill="#FFF6C8" stroke="{GOLD_DARK}" stroke-width="{max(1, r * 0.06):.2f}" stroke-linejoin="round"/>'
         f'<path d="M{cx - r * 0.62:.2f},{cy - r * 0.3:.2f} A{r * 0.7:.2f},{r * 0.7:.2f} 0 0 1 {cx - r * 0.15:.2f},{cy - r * 0.68:.2f}" '
         f'fill="none" stroke="#FFFFFF" stroke-opacity="0.8" stroke-width="{max(1.5, r * 0.1):.1f}" stroke-linecap="round"/>')
    if shadow:
        s = f'<g filter="{doc.shadow(dy=max(2, r * 0.1), blur=max(1, r * 0.06), opacity=0.3)}">{s}</g>'
    doc.add(s)


def coin_pile(doc, cx, cy, n, r=18):
    """n coins stacked in a small pyramid centred at (cx, cy)."""
    rows = {1: [1], 2: [2], 3: [2, 1], 4: [3, 1], 5: [3, 2], 6: [3, 2, 1]}[n]
    y = cy + (len(rows) - 1) * r * 0.55
    for count in rows:
        for i in range(count):
            coin(doc, cx + (i - (count - 1) / 2) * r * 1.5, y, r, shadow=True)
        y -= r * 1.1


def star(cx, cy, r, fill, stroke, sw=3, inner=0.45):
    pts = []
    for i in range(10):
        a = -math.pi / 2 + i * math.pi / 5
        rad = r if i % 2 == 0 else r * inner
        pts.append(f'{cx + rad * math.cos(a):.2f},{cy + rad * math.sin(a):.2f}')
    return (f'<polygon points="{" ".join(pts)}" fill="{fill}" stroke="{stroke}" stroke-width="{sw}" '
            f'stroke-linejoin="round"/>')


def sparkle(cx, cy, r, colour='#FFFFFF', opacity=0.9):
    k = r * 0.22
    return (f'<path d="M{cx},{cy - r} Q{cx + k},{cy - k} {cx + r},{cy} Q{cx + k},{cy + k} {cx},{cy + r} '
            f'Q{cx - k},{cy + k} {cx - r},{cy} Q{cx - k},{cy - k} {cx},{cy - r} Z" fill="{colour}" '
            f'fill-opacity="{opacity}"/>')


def trophy(doc, cx, cy, s):
    """A gold cup, s = overall height."""
    k = s / 52.0
    g = doc.grad([(0, '#FFF0A8'), (0.55, GOLD), (1, '#E39A00')])

    def P(x, y):
        return f'{cx + (x - 26) * k:.2f},{cy + (y - 26) * k:.2f}'
    cup = (f'M{P(13, 6)} L{P(39, 6)} L{P(38, 20)} Q{P(37, 31)} {P(26, 33)} Q{P(15, 31)} {P(14, 20)} Z')
    handles = (f'M{P(14, 10)} Q{P(4, 10)} {P(6, 19)} Q{P(8, 25)} {P(16, 26)} '
               f'M{P(38, 10)} Q{P(48, 10)} {P(46, 19)} Q{P(44, 25)} {P(36, 26)}')
    base = rr(cx - 11 * k, cy + (41 - 26) * k, 22 * k, 7 * k, 2 * k, f'fill="{g}" stroke="#B07400" stroke-width="{2 * k:.2f}"')
    stem = f'<path d="M{P(23, 32)} L{P(29, 32)} L{P(30, 42)} L{P(22, 42)} Z" fill="{g}" stroke="#B07400" stroke-width="{2 * k:.2f}" stroke-linejoin="round"/>'
    body = (f'<path d="{handles}" fill="none" stroke="#B07400" stroke-width="{5.5 * k:.2f}" stroke-linecap="round"/>'
            f'<path d="{handles}" fill="none" stroke="{GOLD}" stroke-width="{2.5 * k:.2f}" stroke-linecap="round"/>'
            + stem + base +
            f'<path d="{cup}" fill="{g}" stroke="#B07400" stroke-width="{2.2 * k:.2f}" stroke-linejoin="round"/>'
            + star(cx, cy + (17 - 26) * k, 6 * k, '#FFF6C8', GOLD_DARK, 1.2 * k) +
            f'<path d="M{P(17, 10)} L{P(17.5, 19)}" stroke="#FFFFFF" stroke-opacity="0.75" stroke-width="{2.4 * k:.2f}" stroke-linecap="round"/>')
    doc.add(f'<g filter="{doc.shadow(dy=2 * k, blur=1.2 * k, opacity=0.3)}">{body}</g>')

# ---------------------------------------------------------------- icons (white glyphs on buttons)


def icon(name, cx, cy, s, colour='#FFFFFF', edge='#000000'):
    """A white glyph with a darker outline, drawn in a 100x100 box scaled to s."""
    k = s / 100.0
    t = f'translate({cx - s / 2:.2f} {cy - s / 2:.2f}) scale({k:.4f})'
    shapes = ICONS[name](colour)
    # outline: same shapes, stroked wide in the edge colour
    out = shapes.replace('data-fill', f'fill="{edge}" stroke="{edge}" stroke-width="14" stroke-linejoin="round" stroke-linecap="round"')
    out = out.replace('data-line', f'fill="none" stroke="{edge}" stroke-width="30" stroke-linejoin="round" stroke-linecap="round"')
    inner = shapes.replace('data-fill', f'fill="{colour}"').replace(
        'data-line', f'fill="none" stroke="{colour}" stroke-width="16" stroke-linejoin="round" stroke-linecap="round"')
    return f'<g transform="{t}">{out}{inner}</g>'


def _tri(c):
    return '<path data-fill d="M32,18 L82,50 L32,82 Z"/>'


ICONS = {
    'home': lambda c: ('<path data-fill d="M50,12 L90,48 L78,48 L78,86 L58,86 L58,64 L42,64 L42,86 L22,86 L22,48 L10,48 Z"/>'),
    'retry': lambda c: ('<path data-line d="M78,50 A28,28 0 1 1 64,25.8"/>'
                        '<path data-fill d="M56,6 L84,22 L58,40 Z"/>'),
    'play': _tri,
    'next': lambda c: '<path data-fill d="M14,20 L52,50 L14,80 Z"/><path data-fill d="M50,20 L88,50 L50,80 Z"/>',
    'share': lambda c: ('<path data-line d="M30,50 L70,26 M30,50 L70,74"/>'
                        '<circle data-fill cx="28" cy="50" r="14"/><circle data-fill cx="72" cy="24" r="14"/>'
                        '<circle data-fill cx="72" cy="76" r="14"/>'),
    'eye': lambda c: ('<path data-fill d="M6,50 Q50,6 94,50 Q50,94 6,50 Z"/>'),
    'check': lambda c: '<path data-line d="M18,52 L40,74 L82,28"/>',
    'cross': lambda c: '<path data-line d="M24,24 L76,76 M76,24 L24,76"/>',
    'grid': lambda c: ('<rect data-fill x="12" y="12" width="32" height="32" rx="7"/><rect data-fill x="56" y="12" width="32" height="32" rx="7"/>'
                       '<rect data-fill x="12" y="56" width="32" height="32" rx="7"/><rect data-fill x="56" y="56" width="32" height="32" rx="7"/>'),
    'search': lambda c: '<circle data-line cx="42" cy="42" r="24"/><path data-line d="M60,60 L84,84"/>',
    'shield': lambda c: ('<path data-fill d="M50,6 L86,20 L86,46 Q86,78 50,94 Q14,78 14,46 L14,20 Z"/>'),
    'infinity': lambda c: ('<path data-line d="M50,50 C38,30 14,30 14,50 C14,70 38,70 50,50 C62,30 86,30 86,50 C86,70 62,70 50,50 Z"/>'),
    'flag': lambda c: ('<path data-line d="M24,90 L24,12"/><path data-fill d="M28,12 L82,24 L28,52 Z"/>'),
}


def eye_pupil(cx, cy, s, colour):
    return f'<circle cx="{cx:.1f}" cy="{cy:.1f}" r="{s * 0.17:.1f}" fill="{colour}"/>'

# ---------------------------------------------------------------- buttons


def pill_button(path, w, h, colour, text, icon_name=None, size=None, pressed=False, text_dy=0,
                lines=None, font=LATIN, margin=(4, 2, 4, 8), radius=None, icon_scale=0.5):
    c = BUTTON_COLOURS.get(colour, colour)
    d = Doc(w, h)
    ml, mt, mr, mb = margin
    bw, bh = w - ml - mr, h - mt - mb
    r = radius if radius is not None else bh / 2
    edge = glossy(d, ml, mt, bw, bh, r, c, pressed=pressed)
    cy = mt + (bh - 5) / 2 + (2 if pressed else 0)
    ink = darker(c, 0.38)
    if lines is None:
        lines = [text] if text else []
    isz = bh * icon_scale
    avail = bw - 2 * r * 0.55 - (isz + 10 if icon_name else 0)
    if size is None:
        size = min(bh * (0.4 if len(lines) == 1 else 0.3), 40)
    size = min(fit_size(l, size, avail) for l in lines) if lines else size
    total = max([text_width(l, size) for l in lines] or [0])
    if icon_name:
        gx = ml + bw / 2 - (total + isz + 10) / 2 if lines else ml + bw / 2 - isz / 2
        d.add(icon(icon_name, gx + isz / 2, cy, isz, edge=ink))
        if icon_name == 'eye':
            d.add(eye_pupil(gx + isz / 2, cy, isz, c))
        tx = gx + isz + 10 + total / 2
    else:
        tx = ml + bw / 2
    n = len(lines)
    for i, l in enumerate(lines):
        by = cy + size * 0.36 + (i - (n - 1) / 2) * size * 1.08 + text_dy
        d.add(label(tx, by, l, size, stroke=ink, sw=max(4, size * 0.2), font=font, shadow=0))
    save(path, d)
    return d


def round_button(path, size, colour, icon_name, icon_frac=0.5, extra_label=None):
    c = BUTTON_COLOURS.get(colour, colour)
    d = Doc(size, size)
    m = 4
    edge = glossy(d, m, 2, size - 2 * m, size - 2 * m - 2, (size - 2 * m - 2) / 2, c)
    cy = 2 + (size - 2 * m - 2 - 5) / 2
    ink = darker(c, 0.38)
    if extra_label:
        d.add(icon(icon_name, size / 2, cy - size * 0.08, size * icon_frac, edge=ink))
        fs = fit_size(extra_label, size * 0.2, size * 0.62)
        d.add(label(size / 2, cy + size * 0.3, extra_label, fs, stroke=ink, sw=4, shadow=0))
    else:
        d.add(icon(icon_name, size / 2, cy, size * icon_frac, edge=ink))
    save(path, d)
    return d

# ================================================================= images


def make_panels():
    # Nine-slice dialog panel: corners fit in the 40 px thirds; the middle third is flat.
    d = Doc(120, 120)
    d.add(f'<g filter="{d.shadow(dy=4, blur=2, opacity=0.3)}">' + rr(4, 3, 112, 110, 24, f'fill="{INDIGO}"') + '</g>')
    d.add(rr(4, 3, 112, 110, 24, f'fill="{INDIGO}"'))
    d.add(rr(4, 103, 112, 10, 0, 'fill="#000" fill-opacity="0"'))
    d.add(rr(11, 10, 98, 94, 18, 'fill="#1F2260" fill-opacity="0.55"'))
    d.add(rr(12, 12, 96, 91, 17, 'fill="#4A51B4"'))
    d.add(rr(4, 3, 112, 110, 24, f'fill="none" stroke="{INDIGO_DARK}" stroke-width="3"'))
    d.add(f'<path d="M26,6.5 H94" stroke="#FFFFFF" stroke-opacity="0.35" stroke-width="2" stroke-linecap="round"/>')
    d.add(f'<path d="M26,109.5 H94" stroke="#000" stroke-opacity="0.18" stroke-width="4" stroke-linecap="round"/>')
    save('popup_bg.webp', d)

    # Reward box: dark inset with a gold rim and a glow behind the coin; the coin sits 7 px above
    # its centre and the amount 38 px below, on the darker band.
    d = Doc(170, 116)
    d.add(rr(3, 3, 164, 110, 20, f'fill="#23265C" stroke="{GOLD_DARK}" stroke-width="3"'))
    d.add(rr(7, 7, 156, 102, 16, 'fill="none" stroke="#FFE27A" stroke-opacity="0.45" stroke-width="2"'))
    glow = d.radial([(0, '#FFE27A', 0.6), (0.6, '#FFC93C', 0.12), (1, '#FFC93C', 0)])
    d.add(f'<circle cx="85" cy="51" r="48" fill="{glow}"/>')
    d.add(rr(22, 83, 126, 26, 13, 'fill="#15173F" fill-opacity="0.85"'))
    d.add(sparkle(28, 26, 7), sparkle(143, 30, 5), sparkle(136, 66, 3.5))
    save('reward_coinbox.webp', d)


def make_result_boards():
    d = Doc(570, 470)
    d.add(rr(2, 2, 566, 466, 26, 'fill="#272A73"'))
    inner = d.grad([(0, '#2A2D78'), (1, '#353A92')])
    d.add(rr(4, 6, 562, 460, 24, f'fill="{inner}"'))
    glow = d.radial([(0, '#8C7BFF', 0.22), (1, '#8C7BFF', 0)], cy=0.45, r=0.6)
    d.add(rr(4, 6, 562, 460, 24, f'fill="{glow}"'))
    d.add(f'<path d="M28,8 H542" stroke="#000" stroke-opacity="0.25" stroke-width="5" stroke-linecap="round"/>')
    d.add(rr(2, 2, 566, 466, 26, 'fill="none" stroke="#1B1E55" stroke-width="3"'))
    d.add(f'<path d="M30,466 H540" stroke="#FFFFFF" stroke-opacity="0.22" stroke-width="2" stroke-linecap="round"/>')
    for x, y, r in ((40, 40, 5), (530, 430, 6), (520, 60, 3), (60, 420, 3)):
        d.add(sparkle(x, y, r, opacity=0.25))
    save('ingame/result_popup2.webp', d)

    d = Doc(470, 76)
    d.add(rr(2, 2, 466, 72, 36, 'fill="#1C1F56"'))
    d.add(rr(4, 5, 462, 67, 33, 'fill="#252968"'))
    d.add(rr(2, 2, 466, 72, 36, 'fill="none" stroke="#6A71D6" stroke-opacity="0.8" stroke-width="2.5"'))
    d.add(f'<path d="M36,6 H434" stroke="#000" stroke-opacity="0.3" stroke-width="4" stroke-linecap="round"/>')
    save('ingame/result_popup3.webp', d)


def make_result_buttons():
    pill_button('ingame/resutl_main.webp', 188, 108, 'blue', 'MENU', 'home', icon_scale=0.44)
    pill_button('ingame/result_retry.webp', 188, 108, 'orange', 'RETRY', 'retry', icon_scale=0.4)
    pill_button('ingame/resutl_next_stage.webp', 188, 108, 'green', 'NEXT', 'next', icon_scale=0.44)
    pill_button('ingame/result_multi.webp', 188, 108, 'green', None, 'search', lines=['NEW', 'MATCH'], size=28)
    # continue: the price badge hangs on its bottom edge, so the label sits a little higher
    pill_button('ingame/result_continue.webp', 188, 108, 'gold', 'CONTINUE', None, size=30, text_dy=-8)
    pill_button('ingame/result_view.webp', 300, 84, 'blue', 'VIEW BOARD', 'eye', size=28, icon_scale=0.62)
    round_button('ingame/result_share.webp', 84, 'blue', 'share', 0.46)

    # price badge of the continue button: coin at the left, digits end 25 px from the right
    d = Doc(160, 48)
    d.add(f'<g filter="{d.shadow(dy=2, blur=1.5, opacity=0.3)}">' + rr(10, 6, 146, 38, 19, 'fill="#23265C"') + '</g>')
    d.add(rr(10, 6, 146, 38, 19, f'fill="none" stroke="{GOLD}" stroke-width="2.5"'))
    coin(d, 24, 25, 19)
    save('ingame/1stage/continue_coin.webp', d)

    d = Doc(64, 64)
    coin(d, 32, 30, 27)
    save('ingame/reward_coin.webp', d)

    d = Doc(32, 32)
    d.add(icon('cross', 16, 16, 30, edge='#23265C'))
    save('ingame/reward_x.webp', d)


def gold_word(doc, x, y, s, size, fill=LABEL_GOLD, stroke=LABEL_BROWN, sw=8, spacing=1, grad=None):
    extra = f'letter-spacing="{spacing}"'
    doc.add(label(x, y, s, size, fill=grad or fill, stroke=stroke, sw=sw, shadow=0.3, extra=extra))


def make_result_titles():
    # stage cleared
    d = Doc(520, 300)
    glow = d.radial([(0, '#FFE27A', 0.45), (0.7, '#FFC93C', 0.08), (1, '#FFC93C', 0)], cy=0.6, r=0.55)
    d.add(f'<ellipse cx="260" cy="180" rx="250" ry="118" fill="{glow}"/>')
    rayfill = d.radial_user(260, 170, 235, [(0, '#FFF6C8', 0.5), (0.55, '#FFF6C8', 0.16), (1, '#FFF6C8', 0)])
    wedges = []
    for a in range(0, 360, 24):
        a1, a2 = math.radians(a - 6), math.radians(a + 6)
        wedges.append(f'M260,170 L{260 + 300 * math.cos(a1):.1f},{170 + 300 * math.sin(a1):.1f} '
                      f'L{260 + 300 * math.cos(a2):.1f},{170 + 300 * math.sin(a2):.1f} Z')
    d.add(f'<g transform="translate(260 170) scale(1 0.62) translate(-260 -170)"><path d="{" ".join(wedges)}" fill="{rayfill}"/></g>')
    # The stars are the game's: it puts the ones the player earned over this picture.
    tg = d.grad([(0, '#FFFBE0'), (0.45, LABEL_GOLD), (1, GOLD)])
    gold_word(d, 260, 238, 'CLEAR!', 104, stroke=LABEL_BROWN, sw=14, spacing=3, grad=tg)
    d.add(sparkle(52, 150, 14), sparkle(476, 140, 12), sparkle(92, 262, 9), sparkle(440, 270, 10), sparkle(330, 20, 8))
    save('ingame/1stage/clear.webp', d)

    # a stage's stars over the clear picture: earned (gold) and missed (a dark hollow)
    for name, fill, stroke, glint in (('clear_star', None, '#B07400', True), ('clear_star_empty', '#2A2D66', '#5A5FA8', False)):
        d = Doc(120, 120)
        fill = fill or d.grad([(0, '#FFF3B0'), (0.5, GOLD), (1, '#F0A500')])
        d.add(f'<g filter="{d.shadow(dy=4, blur=2, opacity=0.3)}">' + star(60, 62, 54, fill, stroke, 5) + '</g>')
        if glint:
            d.add('<path d="M46,36 L50,52" stroke="#FFF" stroke-opacity="0.7" stroke-width="5" stroke-linecap="round"/>')
        save(f'ingame/1stage/{name}.webp', d)

    # stage failed
    d = Doc(540, 190)
    d.add(f'<ellipse cx="270" cy="110" rx="250" ry="70" fill="{d.radial([(0, "#FF5A5F", 0.3), (1, "#FF5A5F", 0)])}"/>')
    tg = d.grad([(0, '#FFC2C4'), (0.5, '#FF7A7E'), (1, RED)])
    gold_word(d, 270, 136, 'FAILED', 92, stroke='#8E1F24', sw=14, spacing=3, grad=tg)
    # a cracked block on each side
    for x, rot in ((36, -14), (504, 12)):
        g = d.grad([(0, '#C9CCE0'), (1, '#8C90AE')])
        d.add(f'<g transform="rotate({rot} {x} 100)" filter="{d.shadow(dy=3, blur=1.5)}">'
              + rr(x - 22, 78, 44, 44, 7, f'fill="{g}" stroke="#5D6180" stroke-width="3"')
              + f'<path d="M{x - 6},78 L{x + 2},94 L{x - 6},104 L{x + 4},122" fill="none" stroke="#4A4D68" stroke-width="3" stroke-linejoin="round"/></g>')
    save('ingame/1stage/fail.webp', d)

    # versus outcome words
    outcomes = {
        'win': ('WIN!', ['#FFFBE0', LABEL_GOLD, GOLD], LABEL_BROWN, '#FFE27A'),
        'lose': ('LOSE', ['#FFD0D2', '#FF8488', RED], '#8E1F24', '#FF5A5F'),
        'draw': ('DRAW', ['#E2F3FF', '#8FD0FF', BLUE], '#154E86', '#3FA9F5'),
    }
    for name, (word, stops, stroke, glowc) in outcomes.items():
        d = Doc(360, 130)
        d.add(f'<ellipse cx="180" cy="70" rx="175" ry="58" fill="{d.radial([(0, glowc, 0.35), (1, glowc, 0)])}"/>')
        tg = d.grad([(0, stops[0]), (0.5, stops[1]), (1, stops[2])])
        gold_word(d, 180, 102, word, 96, stroke=stroke, sw=16, spacing=4, grad=tg)
        if name == 'win':
            d.add(sparkle(28, 34, 12), sparkle(334, 30, 10), sparkle(322, 106, 7))
        save(f'ingame/3multi/{name}.webp', d)

    # classic labels
    d = Doc(100, 44)
    gold_word(d, 50, 34, 'BEST', 30, sw=7)
    save('ingame/2classic/best.webp', d)
    d = Doc(240, 54)
    gold_word(d, 120, 42, 'REWARD', 38, sw=8, spacing=2)
    save('ingame/2classic/reward.webp', d)
    d = Doc(52, 52)
    trophy(d, 26, 25, 48)
    save('ingame/2classic/classic_trophy.webp', d)


def make_popup_buttons():
    pill_button('popup/ok.webp', 200, 100, 'green', 'OK', None, size=40)
    pill_button('popup/yes.webp', 150, 100, 'green', 'YES', None, size=36)
    pill_button('popup/no.webp', 150, 100, 'red', 'NO', None, size=36)
    pill_button('popup/more_game.webp', 150, 100, 'blue', None, None, lines=['MORE', 'GAMES'], size=25)
    pill_button('popup/menu.webp', 380, 104, 'blue', 'MAIN MENU', 'home', size=36)
    pill_button('popup/retry.webp', 380, 104, 'orange', 'RETRY', 'retry', size=36)
    pill_button('popup/continue.webp', 380, 104, 'green', 'CONTINUE', 'play', size=36)
    # mode badges shown above the saved-game question
    for name, text, colour, ic in (('stage_mode', 'STAGE MODE', 'blue', 'flag'),
                                   ('classic_mode', 'CLASSIC MODE', 'purple', 'infinity')):
        d = Doc(340, 72)
        c = BUTTON_COLOURS[colour]
        glossy(d, 4, 3, 332, 62, 31, c, shadow=True, bevel=4)
        ink = darker(c, 0.38)
        fs = fit_size(text, 30, 240)
        tw = text_width(text, fs)
        gx = 170 - (tw + 46) / 2
        d.add(icon(ic, gx + 18, 32, 36, edge=ink))
        d.add(label(gx + 46 + tw / 2, 32 + fs * 0.36, text, fs, stroke=ink, sw=6, shadow=0))
        save(f'popup/{name}.webp', d)

# ---------------------------------------------------------------- shop


def item_icon(doc, kind, cx, cy, s):
    """Item pictures for the shop and the daily cards: 0 clear (bomb), 1 delete (cross), 2 shuffle."""
    k = s / 76.0
    sh = doc.shadow(dy=3 * k, blur=1.5 * k, opacity=0.3)
    if kind == 0:
        g = doc.radial([(0, '#7A7FB8', 1), (0.6, '#3B3F6E', 1), (1, '#24264A', 1)], cx=.38, cy=.36, r=.7)
        body = (f'<path d="M{cx + 10 * k},{cy - 14 * k} Q{cx + 18 * k},{cy - 30 * k} {cx + 28 * k},{cy - 26 * k}" fill="none" stroke="#8A5A2A" stroke-width="{4 * k}" stroke-linecap="round"/>'
                + rr(cx + 4 * k, cy - 24 * k, 14 * k, 12 * k, 3 * k, f'fill="#5C6190" stroke="#24264A" stroke-width="{2 * k}" transform="rotate(35 {cx + 11 * k} {cy - 18 * k})"')
                + f'<circle cx="{cx - 3 * k}" cy="{cy + 5 * k}" r="{24 * k}" fill="{g}" stroke="#1A1B36" stroke-width="{2.5 * k}"/>'
                + f'<ellipse cx="{cx - 11 * k}" cy="{cy - 5 * k}" rx="{7 * k}" ry="{4.5 * k}" fill="#FFFFFF" fill-opacity="0.55" transform="rotate(-35 {cx - 11 * k} {cy - 5 * k})"/>'
                + star(cx + 29 * k, cy - 27 * k, 9 * k, '#FFD23F', '#FF7A00', 2 * k, 0.4))
    elif kind == 1:
        g = doc.grad([(0, '#9CC0FF'), (1, '#3F7CF5')])
        body = (f'<path d="M{cx - 9 * k},{cy - 32 * k} h{18 * k} v{23 * k} h{23 * k} v{18 * k} h{-23 * k} v{23 * k} h{-18 * k} v{-23 * k} h{-23 * k} v{-18 * k} h{23 * k} Z" '
                f'fill="{g}" stroke="#1F4FB0" stroke-width="{3 * k}" stroke-linejoin="round"/>'
                + rr(cx - 9 * k, cy - 9 * k, 18 * k, 18 * k, 3 * k, 'fill="#FFFFFF"')
                + f'<path d="M{cx - 4 * k},{cy - 27 * k} v{12 * k} M{cx - 27 * k},{cy - 4 * k} h{12 * k}" stroke="#FFFFFF" stroke-opacity="0.6" stroke-width="{3 * k}" stroke-linecap="round"/>'
                + sparkle(cx + 24 * k, cy - 24 * k, 8 * k, '#FFD23F', 1))
    else:
        body = (f'<path d="M{cx - 24 * k},{cy - 4 * k} A{24 * k},{24 * k} 0 0 1 {cx + 18 * k},{cy - 18 * k}" fill="none" stroke="#1E8A52" stroke-width="{11 * k}" stroke-linecap="round"/>'
                f'<path d="M{cx - 24 * k},{cy - 4 * k} A{24 * k},{24 * k} 0 0 1 {cx + 18 * k},{cy - 18 * k}" fill="none" stroke="{GREEN}" stroke-width="{6 * k}" stroke-linecap="round"/>'
                f'<path d="M{cx + 9 * k},{cy - 30 * k} L{cx + 28 * k},{cy - 22 * k} L{cx + 16 * k},{cy - 6 * k} Z" fill="{GREEN}" stroke="#1E8A52" stroke-width="{2.5 * k}" stroke-linejoin="round"/>'
                f'<path d="M{cx + 24 * k},{cy + 4 * k} A{24 * k},{24 * k} 0 0 1 {cx - 18 * k},{cy + 18 * k}" fill="none" stroke="#1E8A52" stroke-width="{11 * k}" stroke-linecap="round"/>'
                f'<path d="M{cx + 24 * k},{cy + 4 * k} A{24 * k},{24 * k} 0 0 1 {cx - 18 * k},{cy + 18 * k}" fill="none" stroke="{GREEN}" stroke-width="{6 * k}" stroke-linecap="round"/>'
                f'<path d="M{cx - 9 * k},{cy + 30 * k} L{cx - 28 * k},{cy + 22 * k} L{cx - 16 * k},{cy + 6 * k} Z" fill="{GREEN}" stroke="#1E8A52" stroke-width="{2.5 * k}" stroke-linejoin="round"/>'
                + rr(cx - 10 * k, cy - 10 * k, 20 * k, 20 * k, 4 * k, f'fill="#FFD23F" stroke="#C98A00" stroke-width="{2.5 * k}"')
                + rr(cx - 7 * k, cy - 7 * k, 14 * k, 5 * k, 2 * k, 'fill="#FFFFFF" fill-opacity="0.6"'))
    doc.add(f'<g filter="{sh}">{body}</g>')


def mini_block(doc, cx, cy, s, kind):
    """Small board pieces for the removable-blocks line: 1 coloured, 2 stone, 3 ice."""
    x, y = cx - s / 2, cy - s / 2
    r = s * 0.16
    if kind == 1:
        g = doc.grad([(0, '#FF8285'), (1, RED)])
        doc.add(rr(x + 1, y + 1, s - 2, s - 2, r, f'fill="{g}" stroke="#A33A3D" stroke-width="2"'),
                rr(x + 4, y + 3.5, s - 8, s * 0.3, r * 0.6, 'fill="#FFFFFF" fill-opacity="0.4"'),
                f'<circle cx="{cx}" cy="{cy + 1}" r="{s * 0.16}" fill="#FFFFFF" fill-opacity="0.45"/>')
    elif kind == 2:
        g = doc.grad([(0, '#C9CCE0'), (1, '#7E8299')])
        doc.add(f'<path d="M{x + 4},{y + 6} L{x + s * 0.45},{y + 1} L{x + s - 3},{y + 5} L{x + s - 1},{y + s * 0.6} '
                f'L{x + s - 6},{y + s - 2} L{x + 6},{y + s - 1} L{x + 1},{y + s * 0.5} Z" fill="{g}" stroke="#4E5270" stroke-width="2" stroke-linejoin="round"/>',
                f'<path d="M{cx - 2},{y + 3} L{cx + 2},{cy} L{cx - 3},{cy + 5}" fill="none" stroke="#4E5270" stroke-width="1.5"/>')
    else:
        g = doc.grad([(0, '#E8FAFF'), (1, '#7FD7F0')])
        doc.add(rr(x + 1, y + 1, s - 2, s - 2, r, f'fill="{g}" stroke="#3AA7C9" stroke-width="2"'),
                f'<path d="M{x + 5},{y + s - 7} L{cx},{cy - 2} L{x + s - 5},{y + 6}" fill="none" stroke="#FFFFFF" stroke-opacity="0.9" stroke-width="1.5"/>',
                sparkle(x + s * 0.3, y + s * 0.3, s * 0.14))


def cream_card(doc, x, y, w, h, r=22):
    doc.add(f'<g filter="{doc.shadow(dy=4, blur=2, opacity=0.25)}">' + rr(x, y, w, h, r, 'fill="#E3D3B6"') + '</g>')
    face = doc.grad([(0, '#FFFDF8'), (1, CREAM)])
    doc.add(rr(x, y, w, h - 5, r, f'fill="{face}"'))
    doc.add(rr(x, y, w, h, r, 'fill="none" stroke="#C8B28C" stroke-width="3"'))
    doc.add(f'<path d="M{x + r},{y + 3.5} H{x + w - r}" stroke="#FFFFFF" stroke-opacity="0.7" stroke-width="2" stroke-linecap="round"/>')


def make_shop():
    W, H = 704, 1200
    d = Doc(W, H)
    d.add(f'<g filter="{d.shadow(dy=5, blur=3, opacity=0.35)}">' + rr(4, 4, W - 8, H - 10, 30, f'fill="{INDIGO}"') + '</g>')
    head = d.grad([(0, '#6A4BA3'), (1, INDIGO)])
    d.add(rr(4, 4, W - 8, 150, 30, f'fill="{head}"'))
    d.add(rr(4, 100, W - 8, 60, 0, f'fill="{INDIGO}"'))
    # content well (tabs sit on its top edge)
    d.add(rr(14, 222, W - 28, H - 240, 20, 'fill="#1F2262"'))
    d.add(rr(16, 226, W - 32, H - 246, 18, 'fill="#2B2F7A"'))
    d.add(f'<path d="M36,228 H{W - 36}" stroke="#000" stroke-opacity="0.3" stroke-width="5" stroke-linecap="round"/>')
    d.add(rr(4, 4, W - 8, H - 10, 30, f'fill="none" stroke="{INDIGO_DARK}" stroke-width="3"'))
    d.add(f'<path d="M36,8.5 H{W - 36}" stroke="#FFFFFF" stroke-opacity="0.35" stroke-width="2" stroke-linecap="round"/>')
    # title: a small cart-like bag icon and the word
    d.add(f'<g filter="{d.shadow(dy=3, blur=1.5, opacity=0.3)}">'
          f'<path d="M46,62 L94,62 L90,104 L50,104 Z" fill="{GOLD}" stroke="{GOLD_DARK}" stroke-width="3" stroke-linejoin="round"/>'
          f'<path d="M58,66 Q58,44 70,44 Q82,44 82,66" fill="none" stroke="{GOLD_DARK}" stroke-width="4" stroke-linecap="round"/>'
          + star(70, 84, 9, '#FFF6C8', GOLD_DARK, 1.5) + '</g>')
    d.add(label(112, 102, 'SHOP', 56, stroke=INDIGO_DARK, sw=10, anchor='start', extra='letter-spacing="3"'))
    save('shop/shop_popup.webp', d)

    d = round_button('shop/close.webp', 84, 'red', 'cross', 0.44)

    d = Doc(210, 60)
    d.add(rr(14, 8, 192, 44, 22, 'fill="#15173F" fill-opacity="0.9" stroke="#7C82E0" stroke-opacity="0.7" stroke-width="2"'))
    coin(d, 30, 30, 25)
    save('shop/shop_coin.webp', d)

    # tabs: unsuffixed = selected, "2" = not selected
    for name, title, active, kind in (('shop_btn_coin', 'GOLD', True, 'coin'), ('shop_btn_coin2', 'GOLD', False, 'coin'),
                                      ('shop_btn_item', 'ITEMS', True, 'item'), ('shop_btn_item2', 'ITEMS', False, 'item')):
        d = Doc(330, 92)
        tab = 'M4,90 L4,26 Q4,4 26,4 L304,4 Q326,4 326,26 L326,90 Z'
        if active:
            g = d.grad([(0, '#FFE27A'), (1, GOLD)])
            d.add(f'<path d="{tab}" fill="{g}" stroke="{GOLD_DARK}" stroke-width="3" stroke-linejoin="round"/>')
            d.add('<path d="M26,8 H304" stroke="#FFFFFF" stroke-opacity="0.6" stroke-width="2.5" stroke-linecap="round"/>')
            ink, txt = LABEL_BROWN, '#FFFFFF'
        else:
            g = d.grad([(0, '#4D53AE'), (1, '#3A3F8F')])
            d.add(f'<path d="{tab}" fill="{g}" stroke="{INDIGO_DARK}" stroke-width="3" stroke-linejoin="round"/>')
            d.add('<path d="M26,8 H304" stroke="#FFFFFF" stroke-opacity="0.2" stroke-width="2" stroke-linecap="round"/>')
            d.add(rr(4, 80, 322, 12, 0, 'fill="#000" fill-opacity="0.12"'))
            ink, txt = INDIGO_DARK, '#B9BDF0'
        tw = text_width(title, 38)
        gx = 165 - (tw + 62) / 2
        if not active:
            d.add('<g opacity="0.55">')
        if kind == 'coin':
            coin(d, gx + 24, 48, 22)
        else:
            item_icon(d, 0, gx + 24, 50, 54)
        if not active:
            d.add('</g>')
        d.add(label(gx + 62 + tw / 2, 62, title, 38, fill=txt, stroke=ink, sw=8, shadow=0.2 if active else 0))
        save(f'shop/{name}.webp', d)

    # gold packs: amounts match what the host credits for each pack
    amounts = ['200', '500', '1,100', '3,600', '6,500', '15,000']
    piles = [1, 2, 3, 4, 5, 6]
    tags = {3: ('POPULAR', RED), 5: ('BEST VALUE', GREEN)}
    for i, amount in enumerate(amounts):
        d = Doc(620, 150)
        cream_card(d, 4, 4, 612, 138)
        glow = d.radial([(0, '#FFE27A', 0.6), (1, '#FFE27A', 0)])
        d.add(f'<circle cx="82" cy="72" r="58" fill="{glow}"/>')
        coin_pile(d, 82, 72, piles[i], r=[27, 22, 19, 18, 18, 18][i])
        d.add(label(160, 88, amount, 50, fill=TEXT_DARK, stroke=None, anchor='start', shadow=0))
        d.add(label(160 + text_width(amount, 50) + 10, 88, 'GOLD', 24, fill=GOLD_DARK, anchor='start', shadow=0))
        # price pill; the game writes the price text on it at (+205, 0)
        glossy(d, 430, 38, 170, 70, 35, GREEN, shadow=False, bevel=5)
        if i in tags:
            t, c = tags[i]
            tw = text_width(t, 18) + 24
            d.add(f'<g filter="{d.shadow(dy=2, blur=1, opacity=0.3)}">'
                  + rr(600 - tw, 0, tw, 28, 14, f'fill="{c}" stroke="{darker(c, 0.3)}" stroke-width="2"') + '</g>')
            d.add(label(600 - tw / 2, 20, t, 18, stroke=darker(c, 0.35), sw=4, shadow=0))
        save(f'shop/shop_cash{i}.webp', d)

    names = ['CLEAR', 'DELETE', 'SHUFFLE']
    for i, name in enumerate(names):
        d = Doc(620, 300)
        cream_card(d, 4, 4, 612, 288)
        d.add(rr(18, 150, 584, 122, 14, 'fill="#F1E6D2"'))
        d.add(f'<circle cx="90" cy="80" r="56" fill="{d.radial([(0, "#FFFFFF", 1), (1, "#E9F1FF", 1)])}" stroke="#C9D8F2" stroke-width="3"/>')
        item_icon(d, i, 90, 80, 92)
        d.add(label(168, 96, name, 46, fill='#3A75B9', stroke=None, anchor='start', shadow=0, extra='letter-spacing="1"'))
        # gold price pill; the game writes the price at (+205, +75) from the card centre
        glossy(d, 416, 40, 182, 70, 35, '#3F7CF5', shadow=False, bevel=5)
        coin(d, 449, 72, 22, shadow=False)
        save(f'shop/shop_item{i}.webp', d)

    for k in (1, 2, 3):
        d = Doc(32, 32)
        mini_block(d, 16, 16, 30, k)
        save(f'shop/shop_block{k}.webp', d)

# ---------------------------------------------------------------- daily


def ribbon(doc, w, h, text, colour, size):
    """A banner with folded ends across the full width."""
    c = colour
    dark = darker(c, 0.35)
    ends = (f'<path d="M4,{h * 0.3} L60,{h * 0.3} L60,{h * 0.92} L4,{h * 0.92} L22,{h * 0.61} Z" fill="{darker(c, 0.15)}" stroke="{dark}" stroke-width="3" stroke-linejoin="round"/>'
            f'<path d="M{w - 4},{h * 0.3} L{w - 60},{h * 0.3} L{w - 60},{h * 0.92} L{w - 4},{h * 0.92} L{w - 22},{h * 0.61} Z" fill="{darker(c, 0.15)}" stroke="{dark}" stroke-width="3" stroke-linejoin="round"/>')
    doc.add(f'<g filter="{doc.shadow()}">{ends}</g>')
    glossy(doc, 40, 4, w - 80, h * 0.8, 18, c, shadow=False, bevel=5)
    fs = fit_size(text, size, w - 140)
    doc.add(label(w / 2, 4 + (h * 0.8 - 5) / 2 + fs * 0.36, text, fs, stroke=dark, sw=8, shadow=0, extra='letter-spacing="2"'))


DAILY = [('coin', '100'), (2, '1'), ('coin', '100'), (1, '1'), (0, '1'), ('coin', '100'), ('coin', '300')]


def day_card(doc, w, h, day, reward, big=False):
    head_c = GOLD if big else BLUE
    cream_card(doc, 3, 3, w - 6, h - 8, 20)
    clip = doc.clip(rr(3, 3, w - 6, h - 8, 20))
    hg = doc.grad([(0, lighter(head_c, 0.2)), (1, head_c)])
    doc.add(f'<g clip-path="{clip}">' + rr(0, 0, w, 44, 0, f'fill="{hg}"')
            + f'<path d="M0,44 H{w}" stroke="{darker(head_c, 0.3)}" stroke-width="3"/></g>')
    doc.add(rr(3, 3, w - 6, h - 8, 20, 'fill="none" stroke="#C8B28C" stroke-width="3"'))
    doc.add(label(w / 2, 34, f'DAY {day}', 28, stroke=darker(head_c, 0.4), sw=6, shadow=0, extra='letter-spacing="1"'))
    kind, amount = reward
    cy = 100
    if kind == 'coin':
        if big:
            glow = doc.radial([(0, '#FFE27A', 0.7), (1, '#FFE27A', 0)])
            doc.add(f'<ellipse cx="{w / 2}" cy="{cy}" rx="120" ry="50" fill="{glow}"/>')
            coin_pile(doc, w / 2 - 50, cy + 4, 6, r=15)
            coin_pile(doc, w / 2 + 50, cy + 4, 5, r=15)
            coin(doc, w / 2, cy - 8, 26)
            doc.add(sparkle(40, 70, 9), sparkle(w - 36, 66, 8), sparkle(w - 60, 126, 5))
        else:
            coin_pile(doc, w / 2, cy, 3, r=17)
        txt = amount
    else:
        item_icon(doc, kind, w / 2, cy - 2, 62)
        txt = 'x' + amount
    doc.add(label(w / 2, h - 17, txt, 30, fill=TEXT_DARK, stroke='#FFFFFF', sw=6, shadow=0))


def make_daily():
    d = Doc(480, 90)
    ribbon(d, 480, 90, 'DAILY REWARD', RED, 40)
    save('daily/everyday.webp', d)
    for day in range(1, 8):
        big = day == 7
        d = Doc(320 if big else 150, 180)
        day_card(d, d.w, d.h, day, DAILY[day - 1], big)
        save(f'daily/day{day}.webp', d)
    for name, w in (('itemgetbg1', 150), ('itemgetbg2', 320)):
        d = Doc(w, 180)
        d.add(rr(3, 3, w - 6, 172, 20, 'fill="#1A1C4A" fill-opacity="0.55"'))
        d.add(rr(4.5, 4.5, w - 9, 169, 19, f'fill="none" stroke="{GREEN}" stroke-width="4"'))
        save(f'daily/{name}.webp', d)
    d = Doc(110, 90)
    sh = d.shadow(dy=4, blur=2, opacity=0.35)
    pth = 'M18,46 L44,72 L94,18'
    d.add(f'<g filter="{sh}"><path d="{pth}" fill="none" stroke="#FFFFFF" stroke-width="30" stroke-linecap="round" stroke-linejoin="round"/>'
          f'<path d="{pth}" fill="none" stroke="#1E8A52" stroke-width="22" stroke-linecap="round" stroke-linejoin="round"/></g>'
          f'<path d="{pth}" fill="none" stroke="{GREEN}" stroke-width="15" stroke-linecap="round" stroke-linejoin="round"/>'
          f'<path d="M20,44 L44,68" fill="none" stroke="#9BF0C2" stroke-width="4" stroke-linecap="round"/>')
    save('daily/check.webp', d)

# ---------------------------------------------------------------- rewarded video


AD_TEXT = {
    'en': 'Watch a video', 'de': 'Video ansehen', 'es': 'Ver un vídeo', 'fr': 'Regarder une vidéo',
    'hi': 'वीडियो देखें', 'id': 'Tonton video', 'it': 'Guarda un video', 'ja': '動画を見る',
    'ko': '동영상 보기', 'pt-br': 'Assistir a um vídeo', 'ru': 'Смотреть видео', 'th': 'ดูวิดีโอ',
    'tr': 'Video izle', 'vi': 'Xem video', 'zh-hans': '观看视频', 'zh-hant': '觀看影片',
}
AD_FREE = {
    'en': 'FREE', 'de': 'GRATIS', 'es': 'GRATIS', 'fr': 'GRATUIT', 'hi': 'मुफ़्त', 'id': 'GRATIS',
    'it': 'GRATIS', 'ja': '無料', 'ko': '무료', 'pt-br': 'GRÁTIS', 'ru': 'БЕСПЛАТНО', 'th': 'ฟรี',
    'tr': 'BEDAVA', 'vi': 'MIỄN PHÍ', 'zh-hans': '免费', 'zh-hant': '免費',
}


def play_badge(doc, cx, cy, r, colour):
    doc.add(f'<circle cx="{cx}" cy="{cy}" r="{r}" fill="#FFFFFF" stroke="{darker(colour, 0.35)}" stroke-width="3"/>')
    doc.add(f'<circle cx="{cx}" cy="{cy}" r="{r - 6}" fill="{lighter(colour, 0.1)}"/>')
    doc.add(f'<path d="M{cx - r * 0.28},{cy - r * 0.42} L{cx + r * 0.45},{cy} L{cx - r * 0.28},{cy + r * 0.42} Z" fill="#FFFFFF" stroke="#FFFFFF" stroke-width="4" stroke-linejoin="round"/>')


def make_adreward():
    for lang, text in AD_TEXT.items():
        d = Doc(460, 130)
        glossy(d, 4, 12, 452, 110, 55, GREEN)
        ink = darker(GREEN, 0.4)
        play_badge(d, 62, 64, 40, BLUE)
        font = FONTS.get(lang, LATIN)
        fs = fit_size(text, 34, 250)
        d.add(label(262, 62, text, fs, stroke=ink, sw=7, font=font, shadow=0))
        coin(d, 228, 90, 17, shadow=False)
        d.add(label(252, 103, '+10', 30, fill=LABEL_GOLD, stroke=LABEL_BROWN, sw=7, anchor='start', shadow=0))
        # corner tag
        free = AD_FREE[lang]
        ff = fit_size(free, 20, 110)
        tw = text_width(free, ff) + 26
        d.add(f'<g transform="rotate(6 {446 - tw / 2} 18)" filter="{d.shadow(dy=2, blur=1, opacity=0.3)}">'
              + rr(446 - tw, 2, tw, 32, 16, f'fill="{RED}" stroke="{darker(RED, 0.3)}" stroke-width="2.5"')
              + label(446 - tw / 2, 18 + ff * 0.36, free, ff, stroke=darker(RED, 0.35), sw=4, font=font, shadow=0)
              + '</g>')
        save(f'adreward/ad_reward_result_{lang}.webp', d)

    d = Doc(160, 76)
    glossy(d, 4, 4, 152, 66, 33, GREEN)
    play_badge(d, 38, 35, 25, BLUE)
    coin(d, 84, 35, 15, shadow=False)
    d.add(label(102, 46, '+10', 30, fill=LABEL_GOLD, stroke=LABEL_BROWN, sw=7, anchor='start', shadow=0))
    save('adreward/ad_reward_main.webp', d)

# ---------------------------------------------------------------- consent


GDPR_TEXT = (
    "tessaroo is free to play because it shows ads. To choose the ads you see and to measure how "
    "they perform, our advertising partners use your device's advertising ID, your approximate "
    "location (from your IP address) and how you use the app.\n"
    "Tap AGREE to allow this. You can withdraw your consent at any time in Settings > GDPR. "
    "If you do not agree, close the game.")
NOTICE_TEXT = (
    "If you withdraw your consent, our advertising partners will stop using your advertising ID, "
    "location and app usage to choose ads for you.\n"
    "The game will then close, and we will ask for your choice again the next time you start it.\n"
    "Withdraw your consent now?")


def text_block(path, text, w=560, h=250, size=19.5):
    d = Doc(w, h)
    lines = wrap(text, size, w - 10)
    lh = size * 1.34
    gap = lh * 0.45
    total = sum(gap if not l else lh for l in lines)
    y = (h - total) / 2 + size * 0.95
    out = []
    for l in lines:
        if not l:
            y += gap
            continue
        out.append(plain_text(5, y, l, size, fill=TEXT_DARK))
        y += lh
    d.add(''.join(out))
    save(path, d)
    return len(lines) * lh


def make_gdpr():
    W, H = 640, 680
    d = Doc(W, H)
    d.add(f'<g filter="{d.shadow(dy=5, blur=3, opacity=0.35)}">' + rr(4, 4, W - 8, H - 12, 28, f'fill="{INDIGO}"') + '</g>')
    head = d.grad([(0, '#6A4BA3'), (1, INDIGO)])
    d.add(rr(4, 4, W - 8, 100, 28, f'fill="{head}"'))
    d.add(rr(4, 60, W - 8, 40, 0, f'fill="{INDIGO}"'))
    face = d.grad([(0, '#FFFDF8'), (1, CREAM)])
    d.add(rr(16, 88, W - 32, H - 112, 20, f'fill="{face}"'))
    d.add(f'<path d="M36,90 H{W - 36}" stroke="#000" stroke-opacity="0.12" stroke-width="4" stroke-linecap="round"/>')
    d.add(rr(4, 4, W - 8, H - 12, 28, f'fill="none" stroke="{INDIGO_DARK}" stroke-width="3"'))
    d.add(f'<path d="M36,8.5 H{W - 36}" stroke="#FFFFFF" stroke-opacity="0.35" stroke-width="2" stroke-linecap="round"/>')
    save('gdpr/board.webp', d)

    for name, text in (('title_gdpr', 'YOUR PRIVACY'), ('title_notice', 'WITHDRAW CONSENT?')):
        d = Doc(440, 64)
        fs = fit_size(text, 40, 420)
        d.add(label(220, 32 + fs * 0.36, text, fs, stroke=INDIGO_DARK, sw=8, extra='letter-spacing="1"'))
        save(f'gdpr/{name}.webp', d)
    text_block('gdpr/content_gdpr.webp', GDPR_TEXT)
    text_block('gdpr/content_notice.webp', NOTICE_TEXT)

    round_button('gdpr/bt_close.webp', 70, 'red', 'cross', 0.44)
    pill_button('gdpr/bt_agree_a.webp', 360, 100, 'green', 'AGREE', 'check', size=40)
    pill_button('gdpr/bt_agree_b.webp', 250, 96, 'green', 'AGREE', 'check', size=36)
    pill_button('gdpr/bt_disagree.webp', 250, 96, 'blue', 'DISAGREE', None, size=34)
    pill_button('gdpr/bt_yes.webp', 250, 96, 'red', 'YES', None, size=38)
    pill_button('gdpr/bt_no.webp', 250, 96, 'green', 'NO', None, size=38)

    d = Doc(170, 44)
    tw = text_width('Learn more', 22)
    x0 = (170 - tw - 18) / 2
    d.add(plain_text(x0, 29, 'Learn more', 22, fill='#1F78C0', weight='bold'))
    d.add(f'<path d="M{x0:.1f},35 H{x0 + tw:.1f}" stroke="#1F78C0" stroke-width="2"/>')
    d.add(f'<path d="M{x0 + tw + 8:.1f},14 L{x0 + tw + 16:.1f},22 L{x0 + tw + 8:.1f},30" fill="none" stroke="#1F78C0" stroke-width="3.5" stroke-linecap="round" stroke-linejoin="round"/>')
    save('gdpr/learnmore.webp', d)

    # spinner: twelve dots fading round the circle (the screen rotates it)
    d = Doc(96, 96)
    for i in range(12):
        a = math.radians(i * 30 - 90)
        op = 0.15 + 0.85 * (i / 11)
        c = mix(BLUE, '#FFFFFF', i / 11 * 0.6)
        d.add(f'<circle cx="{48 + 34 * math.cos(a):.2f}" cy="{48 + 34 * math.sin(a):.2f}" r="{4 + 3.5 * i / 11:.2f}" fill="{c}" fill-opacity="{op:.2f}"/>')
    save('gdpr/loading.webp', d)

    # settings-panel row button, built like the other rows there: white disc with the glyph, label
    d = Doc(300, 100)
    c = PURPLE
    glossy(d, 4, 4, 292, 88, 44, c)
    ink = darker(c, 0.38)
    d.add(f'<circle cx="50" cy="45" r="33" fill="#FFFFFF" stroke="{ink}" stroke-width="2.5"/>')
    d.add(f'<path d="M50,24 L67,31 L67,44 Q67,59 50,67 Q33,59 33,44 L33,31 Z" fill="{c}" stroke="{ink}" stroke-width="2.5" stroke-linejoin="round"/>')
    d.add(f'<path d="M42,45 L48,51 L59,39" fill="none" stroke="#FFFFFF" stroke-width="4.5" stroke-linecap="round" stroke-linejoin="round"/>')
    fs = fit_size('PRIVACY', 29, 190)
    d.add(label(188, 45 + fs * 0.36, 'PRIVACY', fs, stroke=ink, sw=7, shadow=0))
    save('gdpr/bt_option_gdpr.webp', d)


def make_agree():
    # nine-slice text box (20 px thirds; the scroll view sits 13 px inside)
    d = Doc(60, 60)
    d.add(rr(1.5, 1.5, 57, 57, 12, 'fill="#FFFFFF" stroke="#B8BCD6" stroke-width="3"'))
    d.add(rr(5, 5, 50, 50, 9, 'fill="none" stroke="#E6E8F4" stroke-width="2"'))
    save('agree/popup.png', d)

    d = Doc(260, 70)
    g = d.grad([(0, '#FFFFFF'), (1, '#E9ECF8')])
    d.add(f'<g filter="{d.shadow(dy=3, blur=1.5, opacity=0.3)}">' + rr(22, 7, 56, 56, 12, f'fill="{g}" stroke="#8E94C2" stroke-width="3"') + '</g>')
    d.add(rr(28, 13, 44, 18, 8, 'fill="#FFFFFF" fill-opacity="0.8"'))
    d.add(label(96, 45, '동의합니다', 30, font=FONTS['ko'], stroke=None, anchor='start', shadow=0.3))
    save('agree/notice_check_00.png', d)

    d = Doc(70, 60)
    pth = 'M12,30 L28,46 L60,12'
    d.add(f'<path d="{pth}" fill="none" stroke="#FFFFFF" stroke-width="20" stroke-linecap="round" stroke-linejoin="round"/>'
          f'<path d="{pth}" fill="none" stroke="#1E8A52" stroke-width="14" stroke-linecap="round" stroke-linejoin="round"/>'
          f'<path d="{pth}" fill="none" stroke="{GREEN}" stroke-width="9" stroke-linecap="round" stroke-linejoin="round"/>')
    save('agree/notice_check_01.png', d)


def main():
    make_panels()
    make_result_boards()
    make_result_buttons()
    make_result_titles()
    make_popup_buttons()
    make_shop()
    make_daily()
    make_adreward()
    make_gdpr()
    make_agree()
    for path, w, h in WRITTEN:
        print(f'{path}\t{w}x{h}')


if __name__ == '__main__':
    main()
