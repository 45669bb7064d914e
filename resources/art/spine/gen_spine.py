#!/usr/bin/env python3
"""Writes the skeletal effect animations: for each effect the atlas page art
(resources/art/spine/NAME.png.svg, rasterised by the build to res/spine/NAME.png) and the
skeleton and atlas files (resources/res/spine/NAME.json and NAME.atlas, copied by the build).

Format: engine/nodes/SkeletonAnimation.h. Every effect is one root bone with one bone and one
slot per particle; keys are sampled from simple motion curves (ease-out, gravity arcs) because
the engine interpolates linearly. Random choices use fixed seeds, so a run rewrites the same
bytes. Run: python3 resources/art/spine/gen_spine.py"""

import json
import math
import os
import random
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
REPO = os.path.normpath(os.path.join(HERE, "..", "..", ".."))
sys.path.insert(0, os.path.join(REPO, "tools", "art"))
from svgkit import BLOCKS, GOLD, darker, fmt, lighter  # noqa: E402

ART_DIR = HERE
DATA_DIR = os.path.join(REPO, "resources", "res", "spine")
PAD = 3  # transparent gap around each region, so filtering never picks up a neighbour


def r2(v):
    return round(v, 3)


# ---- atlas page ---------------------------------------------------------------------------------

class Page:
    """Regions packed on shelves into one page image; each region is drawn in its own 0..w, 0..h
    box by a function returning (defs, body) with ids made unique by the given prefix."""

    def __init__(self, name, width):
        self.name = name
        self.width = width
        self.regions = []  # (name, x, y, w, h, defs, body)
        self._x = PAD
        self._y = PAD
        self._shelf = 0

    def add(self, name, w, h, draw):
        if self._x + w + PAD > self.width:
            self._x = PAD
            self._y += self._shelf + PAD
            self._shelf = 0
        defs, body = draw(w, h, name)
        self.regions.append((name, self._x, self._y, w, h, defs, body))
        self._x += w + PAD
        self._shelf = max(self._shelf, h)

    def height(self):
        return self._y + self._shelf + PAD

    def svg(self):
        h = self.height()
        defs = "".join(r[5] for r in self.regions)
        body = "\n".join('<g transform="translate(%d %d)">%s</g>' % (r[1], r[2], r[6]) for r in self.regions)
        return ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">\n'
                '<defs>%s</defs>\n%s\n</svg>\n' % (self.width, h, self.width, h, defs, body))

    def atlas(self):
        lines = ["# %s effect: page image, then name x y width height" % self.name, self.name + ".png"]
        lines += ["%s %d %d %d %d" % (r[0], r[1], r[2], r[3], r[4]) for r in self.regions]
        return "\n".join(lines) + "\n"


def points(pts):
    return " ".join("%s,%s" % (fmt(float(x)), fmt(float(y))) for x, y in pts)


def star4(cx, cy, r, waist=0.22):
    """Four-pointed sparkle, as the block art's glints."""
    q = r * waist
    return ("M%s,%s Q%s,%s %s,%s Q%s,%s %s,%s Q%s,%s %s,%s Q%s,%s %s,%s Z" % tuple(fmt(float(v)) for v in (
        cx, cy - r, cx + q, cy - q, cx + r, cy, cx + q, cy + q, cx, cy + r,
        cx - q, cy + q, cx - r, cy, cx - q, cy - q, cx, cy - r)))


def soft_glow(inner, outer, inner_op=1.0):
    def draw(w, h, pid):
        return ('<radialGradient id="%s_g" cx="0.5" cy="0.5" r="0.5"><stop offset="0" stop-color="%s" stop-opacity="%s"/>'
                '<stop offset="0.45" stop-color="%s" stop-opacity="%s"/><stop offset="1" stop-color="%s" stop-opacity="0"/>'
                '</radialGradient>' % (pid, inner, fmt(inner_op), outer, fmt(inner_op * 0.55), outer),
                '<circle cx="%s" cy="%s" r="%s" fill="url(#%s_g)"/>' % (fmt(w / 2), fmt(h / 2), fmt(min(w, h) / 2), pid))
    return draw


def sparkle(colour="#FFFFFF", halo="#FFF3B0"):
    def draw(w, h, pid):
        c, r = w / 2, w / 2 - 1
        return ('<radialGradient id="%s_h" cx="0.5" cy="0.5" r="0.5"><stop offset="0" stop-color="%s" stop-opacity="0.9"/>'
                '<stop offset="1" stop-color="%s" stop-opacity="0"/></radialGradient>' % (pid, halo, halo),
                '<circle cx="%s" cy="%s" r="%s" fill="url(#%s_h)"/><path d="%s" fill="%s"/>'
                % (fmt(c), fmt(c), fmt(r * 0.55), pid, star4(c, c, r), colour))
    return draw


def ring(colour, width_ratio=0.12, glow="#FFFFFF"):
    def draw(w, h, pid):
        c = w / 2
        sw = w * width_ratio
        r = c - sw - 2
        return ('<filter id="%s_b" x="-20%%" y="-20%%" width="140%%" height="140%%"><feGaussianBlur stdDeviation="%s"/></filter>'
                % (pid, fmt(sw * 0.35)),
                '<circle cx="%s" cy="%s" r="%s" fill="none" stroke="%s" stroke-width="%s" filter="url(#%s_b)"/>'
                '<circle cx="%s" cy="%s" r="%s" fill="none" stroke="%s" stroke-opacity="0.9" stroke-width="%s"/>'
                % (fmt(c), fmt(c), fmt(r), colour, fmt(sw * 1.6), pid, fmt(c), fmt(c), fmt(r), glow, fmt(sw * 0.45)))
    return draw


def puff(fill, shade, seed):
    """A soft cloud of overlapping discs: dust or smoke."""
    def draw(w, h, pid):
        rnd = random.Random(seed)
        c = w / 2
        discs = []
        for i in range(6):
            a = i / 6 * 2 * math.pi + rnd.uniform(-0.3, 0.3)
            d = c * rnd.uniform(0.22, 0.36)
            discs.append('<circle cx="%s" cy="%s" r="%s"/>' % (fmt(c + d * math.cos(a)), fmt(c + d * math.sin(a)),
                                                              fmt(c * rnd.uniform(0.34, 0.44))))
        discs.append('<circle cx="%s" cy="%s" r="%s"/>' % (fmt(c), fmt(c), fmt(c * 0.42)))
        return ('<filter id="%s_b" x="-20%%" y="-20%%" width="140%%" height="140%%"><feGaussianBlur stdDeviation="%s"/></filter>'
                '<linearGradient id="%s_v" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="%s"/>'
                '<stop offset="1" stop-color="%s"/></linearGradient>' % (pid, fmt(w * 0.05), pid, fill, shade),
                '<g fill="url(#%s_v)" filter="url(#%s_b)" opacity="0.85">%s</g>' % (pid, pid, "".join(discs)))
    return draw


def shard(pts, top, bottom, line, highlight_op):
    """A faceted fragment: gradient fill, outline, and a light facet on its upper edge."""
    def draw(w, h, pid):
        cx = sum(p[0] for p in pts) / len(pts)
        cy = sum(p[1] for p in pts) / len(pts)
        facet = [pts[0], pts[1], (cx, cy)]
        return ('<linearGradient id="%s_v" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="%s"/>'
                '<stop offset="1" stop-color="%s"/></linearGradient>' % (pid, top, bottom),
                '<polygon points="%s" fill="url(#%s_v)" stroke="%s" stroke-width="2" stroke-linejoin="round"/>'
                '<polygon points="%s" fill="#FFFFFF" fill-opacity="%s"/>'
                % (points(pts), pid, line, points(facet), fmt(highlight_op)))
    return draw


def coin(size):
    """The house coin (as ingame/reward_coin and 2classic/classic_coin): gold disc, inner well, star."""
    def draw(w, h, pid):
        c = w / 2
        r = c - 2
        ri = r * 0.72
        star = []
        for i in range(10):
            a = -math.pi / 2 + i * math.pi / 5
            rr = r * (0.46 if i % 2 == 0 else 0.2)
            star.append((c + rr * math.cos(a), c + rr * math.sin(a)))
        return ('<linearGradient id="%s_a" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#FFF0A8"/>'
                '<stop offset="0.5" stop-color="%s"/><stop offset="1" stop-color="#F0A500"/></linearGradient>'
                '<linearGradient id="%s_b" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#F0A500"/>'
                '<stop offset="1" stop-color="#FFE27A"/></linearGradient>' % (pid, GOLD, pid),
                '<circle cx="%s" cy="%s" r="%s" fill="url(#%s_a)" stroke="#B07400" stroke-width="%s"/>'
                '<circle cx="%s" cy="%s" r="%s" fill="url(#%s_b)"/>'
                '<polygon points="%s" fill="#FFF6C8" stroke="#C98A00" stroke-width="%s" stroke-linejoin="round"/>'
                '<path d="M%s,%s A%s,%s 0 0 1 %s,%s" fill="none" stroke="#FFFFFF" stroke-opacity="0.8" '
                'stroke-width="%s" stroke-linecap="round"/>'
                % (fmt(c), fmt(c), fmt(r), pid, fmt(size * 0.1), fmt(c), fmt(c), fmt(ri), pid, points(star),
                   fmt(size * 0.06), fmt(c - r * 0.62), fmt(c - r * 0.3), fmt(r * 0.7), fmt(r * 0.7),
                   fmt(c - r * 0.15), fmt(c - r * 0.68), fmt(size * 0.1)))
    return draw


def rim_glint(w, h, pid):
    """A bright arc on the upper-left rim of a coin of the region's size, fading at both ends."""
    c = w / 2
    r = c - 4
    a0, a1 = math.radians(200), math.radians(290)
    x0, y0 = c + r * math.cos(a0), c + r * math.sin(a0)
    x1, y1 = c + r * math.cos(a1), c + r * math.sin(a1)
    return ('<linearGradient id="%s_l" gradientUnits="userSpaceOnUse" x1="%s" y1="%s" x2="%s" y2="%s">'
            '<stop offset="0" stop-color="#FFFFFF" stop-opacity="0"/><stop offset="0.5" stop-color="#FFFFFF"/>'
            '<stop offset="1" stop-color="#FFFFFF" stop-opacity="0"/></linearGradient>'
            '<filter id="%s_b" x="-20%%" y="-20%%" width="140%%" height="140%%"><feGaussianBlur stdDeviation="1"/></filter>'
            % (pid, fmt(x0), fmt(y0), fmt(x1), fmt(y1), pid),
            '<path d="M%s,%s A%s,%s 0 0 1 %s,%s" fill="none" stroke="url(#%s_l)" stroke-width="4" '
            'stroke-linecap="round" filter="url(#%s_b)"/>' % (fmt(x0), fmt(y0), fmt(r), fmt(r), fmt(x1), fmt(y1), pid, pid))


def spark(colour):
    """A streak pointing up (+y of the bone after the page flip): white-hot head, coloured tail."""
    def draw(w, h, pid):
        c = w / 2
        return ('<linearGradient id="%s_s" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#FFFFFF"/>'
                '<stop offset="0.35" stop-color="%s"/><stop offset="1" stop-color="%s" stop-opacity="0"/></linearGradient>'
                % (pid, colour, colour),
                '<path d="M%s,1 Q%s,%s %s,%s Q%s,%s %s,1 Z" fill="url(#%s_s)"/>'
                % (fmt(c), fmt(w - 1), fmt(h * 0.22), fmt(c), fmt(h - 1), fmt(1), fmt(h * 0.22), fmt(c), pid))
    return draw


def rays(count, colour):
    """A sunburst of tapered rays around the centre, soft at the tips."""
    def draw(w, h, pid):
        c = w / 2
        parts = []
        for i in range(count):
            a = i / count * 2 * math.pi
            da = math.pi / count * 0.32
            tip = c - 2 if i % 2 == 0 else c * 0.72
            p = [(c + 6 * math.cos(a - da * 4), c + 6 * math.sin(a - da * 4)),
                 (c + tip * math.cos(a), c + tip * math.sin(a)),
                 (c + 6 * math.cos(a + da * 4), c + 6 * math.sin(a + da * 4))]
            parts.append('<polygon points="%s"/>' % points(p))
        return ('<radialGradient id="%s_r" cx="0.5" cy="0.5" r="0.5"><stop offset="0" stop-color="#FFFFFF"/>'
                '<stop offset="0.4" stop-color="%s" stop-opacity="0.85"/><stop offset="1" stop-color="%s" stop-opacity="0"/>'
                '</radialGradient>' % (pid, colour, colour),
                '<g fill="url(#%s_r)">%s</g>' % (pid, "".join(parts)))
    return draw


def mini_block(colour):
    """A small board block in one of the block colours, as the board art draws them."""
    def draw(w, h, pid):
        r = w * 0.14
        return ('<linearGradient id="%s_v" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="%s"/>'
                '<stop offset="1" stop-color="%s"/></linearGradient>' % (pid, lighter(colour, 0.22), colour),
                '<rect x="1.5" y="1.5" width="%s" height="%s" rx="%s" fill="url(#%s_v)" stroke="%s" stroke-width="2"/>'
                '<rect x="%s" y="3" width="%s" height="2.4" rx="1.2" fill="#FFFFFF" fill-opacity="0.45"/>'
                % (fmt(w - 3.0), fmt(h - 3.0), fmt(r), pid, darker(colour, 0.3), fmt(r), fmt(w - 2 * r)))
    return draw


def stone_cracks(w, h, pid):
    """Bright cracks over the stone block (82 x 82, as block/20): the moment of the hit."""
    d = ("M41,41 L37,26 L42,12 L39,3 M41,41 L55,33 L68,35 L78,28 M41,41 L50,54 L47,66 L52,79 "
         "M41,41 L27,47 L15,44 L4,51 M37,26 L28,20 M50,54 L62,60 M27,47 L24,60")
    return ('<filter id="%s_b" x="-10%%" y="-10%%" width="120%%" height="120%%"><feGaussianBlur stdDeviation="2.2"/></filter>' % pid,
            '<path d="%s" fill="none" stroke="#FFE9B8" stroke-width="6" stroke-linecap="round" stroke-linejoin="round" '
            'filter="url(#%s_b)"/><path d="%s" fill="none" stroke="#FFFFFF" stroke-width="2" stroke-linecap="round" '
            'stroke-linejoin="round"/>' % (d, pid, d))


def ice_flash(w, h, pid):
    """A frosty white flash in the tile's rounded square (as block/30)."""
    return ('<radialGradient id="%s_r" cx="0.5" cy="0.5" r="0.6"><stop offset="0" stop-color="#FFFFFF" stop-opacity="0.95"/>'
            '<stop offset="0.7" stop-color="#DDF6FF" stop-opacity="0.55"/><stop offset="1" stop-color="#BDEBFA" stop-opacity="0"/>'
            '</radialGradient>' % pid,
            '<rect x="3.5" y="3.5" width="%s" height="%s" rx="9" fill="url(#%s_r)" stroke="#FFFFFF" stroke-opacity="0.9" '
            'stroke-width="3"/>' % (fmt(w - 7.0), fmt(h - 7.0), pid))


# ---- skeleton -----------------------------------------------------------------------------------

class Skeleton:
    """One effect: a root bone and a bone + slot per particle, with one animation "animation"."""

    def __init__(self, duration):
        self.duration = duration
        self.bones = [{"name": "root"}]
        self.slots = []
        self.bone_lines = {}
        self.slot_lines = {}

    def part(self, name, attachment, x=0.0, y=0.0, rotation=0.0, scale=1.0, additive=False, alpha=0):
        """A particle; alpha 0 keeps it hidden until its colour keys show it."""
        bone = {"name": name, "parent": "root", "x": r2(x), "y": r2(y)}
        if rotation:
            bone["rotation"] = r2(rotation)
        if scale != 1.0:
            bone["scaleX"] = bone["scaleY"] = r2(scale)
        self.bones.append(bone)
        slot = {"name": name, "bone": name, "attachment": attachment, "color": [255, 255, 255, alpha]}
        if additive:
            slot["blend"] = "additive"
        self.slots.append(slot)
        return name

    def keys(self, kind, name, channel, keys):
        lines = self.bone_lines if kind == "bone" else self.slot_lines
        lines.setdefault(name, {})[channel] = [[r2(v) if isinstance(v, float) else v for v in k] for k in keys]

    def json(self):
        """Readable and diff-friendly: one line per bone, slot and keyed channel."""
        def one(v):
            return json.dumps(v, separators=(", ", ": "))

        def block(items, indent):
            pad = " " * indent
            return (",\n").join(pad + item for item in items)

        def lines(timelines, indent):
            out = []
            for name, channels in timelines.items():
                inner = block(['"%s": %s' % (k, one(v)) for k, v in channels.items()], indent + 2)
                out.append('"%s": {\n%s\n%s}' % (name, inner, " " * indent))
            return block(out, indent)

        return ('{"bones": [\n%s\n],\n"slots": [\n%s\n],\n"animations": {"animation": {"duration": %s,\n'
                ' "bones": {\n%s\n },\n "slots": {\n%s\n }}}}\n'
                % (block([one(b) for b in self.bones], 1), block([one(s) for s in self.slots], 1),
                   one(self.duration), lines(self.bone_lines, 2), lines(self.slot_lines, 2)))


def ease_out(f):
    return 1 - (1 - f) ** 3


def curve(t0, t1, n, fn):
    """n + 1 keys from t0 to t1, each [time, *fn(f)] with f in 0..1."""
    return [[t0 + (t1 - t0) * i / n, *fn(i / n)] for i in range(n + 1)]


def flight(sk, name, t0, t1, vx, vy, gravity=0.0, spin=0.0, s0=1.0, s1=1.0, ease=False, n=6):
    """Moves a particle from its setup place along a (gravity) arc, turning and scaling on the way."""
    def pos(f):
        k = ease_out(f) if ease else f
        t = (t1 - t0) * f
        return [vx * (t1 - t0) * k, vy * (t1 - t0) * k - 0.5 * gravity * t * t]
    sk.keys("bone", name, "translate", [[0.0, 0.0, 0.0]] + curve(t0, t1, n, pos))
    if spin:
        sk.keys("bone", name, "rotate", [[0.0, 0.0]] + curve(t0, t1, 2, lambda f: [spin * f]))
    if s0 != 1.0 or s1 != 1.0:
        sk.keys("bone", name, "scale", [[0.0, s0, s0], [t0, s0, s0], [t1, s1, s1]])


def show(sk, name, t_on, t_full, t_fade, t_off, rgb=(255, 255, 255), peak=255):
    """Alpha: hidden, fades in to `peak` by t_full, holds, fades out to 0 at t_off. With t_on 0 it
    is there at once, so the first frame already shows the hit."""
    r, g, b = rgb
    keys = [[0.0, r, g, b, peak if t_on <= 0 else 0]]
    if t_on > 0:
        keys += [[t_on, r, g, b, 0], [t_full, r, g, b, peak]]
    keys += [[t_fade, r, g, b, peak], [t_off, r, g, b, 0]]
    sk.keys("slot", name, "color", keys)


def pop(sk, name, t0, t1, s0, s_peak, s1, peak_at=0.35):
    """Scale that overshoots and settles (or grows and keeps growing when s1 > s_peak)."""
    tp = t0 + (t1 - t0) * peak_at
    sk.keys("bone", name, "scale", [[0.0, s0, s0], [t0, s0, s0], [tp, s_peak, s_peak], [t1, s1, s1]])


def burst_dirs(rnd, count, spread=0.35, offset=0.0):
    """Evenly spread directions with a little jitter, in radians."""
    return [offset + (i + rnd.uniform(-spread, spread)) / count * 2 * math.pi for i in range(count)]


# ---- effects ------------------------------------------------------------------------------------

STONE_TOP, STONE_BOTTOM, STONE_LINE = "#B3A89E", "#6E645D", "#4A423D"
ICE_TOP, ICE_BOTTOM, ICE_LINE = "#F2FCFF", "#86D3F0", "#4FB3DC"


def rock():
    """Stone hit (0.55 s): the cracks flash, chips fly off in arcs turning as they fall, dust puffs out."""
    page = Page("rock", 256)
    page.add("crack", 82, 82, stone_cracks)
    shapes = [[(4, 6), (22, 2), (30, 18), (14, 30), (2, 20)],
              [(2, 4), (20, 2), (24, 20), (6, 24)],
              [(6, 2), (18, 4), (16, 18), (2, 14)],
              [(3, 8), (14, 2), (26, 10), (22, 26), (8, 22)]]
    for i, pts in enumerate(shapes):
        w = max(p[0] for p in pts) + 3
        h = max(p[1] for p in pts) + 3
        page.add("chip%d" % (i + 1), w, h, shard(pts, STONE_TOP, STONE_BOTTOM, STONE_LINE, 0.3))
    page.add("pebble", 12, 12, shard([(2, 4), (7, 1), (10, 6), (5, 10)], STONE_TOP, STONE_BOTTOM, STONE_LINE, 0.25))
    page.add("dust", 64, 64, puff("#E8DFD3", "#A89C90", 20))

    sk = Skeleton(0.55)
    rnd = random.Random(2000)
    sk.part("crack", "crack", additive=True)
    show(sk, "crack", 0.0, 0.02, 0.06, 0.16)
    pop(sk, "crack", 0.0, 0.16, 1.0, 1.08, 1.12)
    for i, a in enumerate(burst_dirs(rnd, 6)):
        name = sk.part("dust%d" % i, "dust", x=12 * math.cos(a), y=12 * math.sin(a), rotation=rnd.uniform(0, 360))
        speed = rnd.uniform(70, 100)
        flight(sk, name, 0.03, 0.5, speed * math.cos(a), speed * math.sin(a) + 20, s0=0.45, s1=1.25, ease=True)
        show(sk, name, 0.03, 0.08, 0.22, 0.5, peak=210)
    for i, a in enumerate(burst_dirs(rnd, 8, offset=0.2)):
        chip = "chip%d" % (i % 4 + 1) if i < 6 else "pebble"
        name = sk.part("bit%d" % i, chip, x=16 * math.cos(a), y=16 * math.sin(a), rotation=rnd.uniform(0, 360))
        speed = rnd.uniform(170, 260)
        flight(sk, name, 0.02, 0.52, speed * math.cos(a), speed * math.sin(a) + 140, gravity=900,
               spin=rnd.choice([-1, 1]) * rnd.uniform(240, 480), s0=1.0, s1=0.75)
        show(sk, name, 0.02, 0.03, 0.34, 0.52)
    sk.part("flash", "dust", additive=True)
    show(sk, "flash", 0.0, 0.02, 0.05, 0.2, rgb=(255, 246, 225), peak=170)
    pop(sk, "flash", 0.0, 0.2, 0.7, 1.3, 1.6)
    return page, sk


def ice():
    """Ice hit (0.5 s): a frosty flash, a frost ring, crystal shards skating out and sparkles."""
    page = Page("ice", 256)
    page.add("flash", 82, 82, ice_flash)
    shapes = [[(2, 14), (12, 2), (20, 10), (10, 30)],
              [(2, 6), (18, 2), (22, 12), (8, 18)],
              [(4, 2), (14, 8), (12, 24), (2, 18)],
              [(2, 10), (10, 2), (26, 6), (14, 16)]]
    for i, pts in enumerate(shapes):
        w = max(p[0] for p in pts) + 3
        h = max(p[1] for p in pts) + 3
        page.add("shard%d" % (i + 1), w, h, shard(pts, ICE_TOP, ICE_BOTTOM, ICE_LINE, 0.6))
    page.add("ring", 110, 110, ring("#BDEBFA", 0.07))
    page.add("sparkle", 30, 30, sparkle("#FFFFFF", "#DDF6FF"))

    sk = Skeleton(0.5)
    rnd = random.Random(3000)
    sk.part("flash", "flash", additive=True)
    show(sk, "flash", 0.0, 0.02, 0.05, 0.2)
    pop(sk, "flash", 0.0, 0.2, 1.0, 1.06, 1.1)
    sk.part("ring", "ring", additive=True)
    show(sk, "ring", 0.02, 0.05, 0.14, 0.42, peak=230)
    pop(sk, "ring", 0.02, 0.42, 0.4, 1.0, 1.35, peak_at=0.4)
    for i, a in enumerate(burst_dirs(rnd, 8)):
        name = sk.part("bit%d" % i, "shard%d" % (i % 4 + 1), x=14 * math.cos(a), y=14 * math.sin(a),
                       rotation=rnd.uniform(0, 360))
        speed = rnd.uniform(190, 270)
        flight(sk, name, 0.02, 0.46, speed * math.cos(a), speed * math.sin(a) + 60, gravity=500,
               spin=rnd.choice([-1, 1]) * rnd.uniform(200, 420), s1=0.7)
        show(sk, name, 0.02, 0.03, 0.3, 0.46, peak=235)
    for i, a in enumerate(burst_dirs(rnd, 5, offset=0.5)):
        d = rnd.uniform(24, 44)
        name = sk.part("glint%d" % i, "sparkle", x=d * math.cos(a), y=d * math.sin(a), additive=True)
        t0 = 0.04 + i * 0.05
        pop(sk, name, t0, t0 + 0.24, 0.2, 1.2, 0.3, peak_at=0.4)
        sk.keys("bone", name, "rotate", [[0.0, 0.0], [t0, 0.0], [t0 + 0.24, 90.0]])
        show(sk, name, t0, t0 + 0.06, t0 + 0.12, t0 + 0.24)
    return page, sk


def itme_boom():
    """Clear-item blast over the whole board (1.0 s): a white-gold flash and sunburst, two
    shock rings sweeping past the board's edge, sparks along rays, block confetti and smoke."""
    page = Page("itme_boom", 512)
    page.add("core", 220, 220, soft_glow("#FFFFFF", "#FFD86B"))
    page.add("rays", 240, 240, rays(16, "#FFE27A"))
    page.add("ring", 200, 200, ring("#FFC93C", 0.06, glow="#FFF6D8"))
    page.add("smoke", 96, 96, puff("#E9E3FF", "#9C8FD0", 890))
    page.add("spark", 18, 64, spark("#FFC93C"))
    page.add("star", 40, 40, sparkle("#FFFFFF", "#FFE27A"))
    for i, colour in enumerate(BLOCKS):
        page.add("block%d" % (i + 1), 26, 26, mini_block(colour))

    sk = Skeleton(1.0)
    rnd = random.Random(890)
    for i, a in enumerate(burst_dirs(rnd, 8, offset=0.3)):
        name = sk.part("smoke%d" % i, "smoke", x=40 * math.cos(a), y=40 * math.sin(a), rotation=rnd.uniform(0, 360))
        speed = rnd.uniform(180, 240)
        flight(sk, name, 0.08, 0.95, speed * math.cos(a), speed * math.sin(a), ease=True, s0=0.8, s1=2.2,
               spin=rnd.uniform(-60, 60))
        show(sk, name, 0.08, 0.16, 0.45, 0.95, peak=170)
    sk.part("rays", "rays", additive=True)
    show(sk, "rays", 0.0, 0.05, 0.18, 0.5)
    pop(sk, "rays", 0.0, 0.5, 0.5, 2.4, 2.9, peak_at=0.3)
    sk.keys("bone", "rays", "rotate", [[0.0, 0.0], [0.5, 40.0]])
    for name, t0, t1, s1 in (("ring1", 0.04, 0.6, 3.6), ("ring2", 0.16, 0.78, 3.1)):
        sk.part(name, "ring", additive=True)
        show(sk, name, t0, t0 + 0.04, t0 + 0.2, t1, peak=240)
        sk.keys("bone", name, "scale", [[0.0, 0.3, 0.3]] + curve(t0, t1, 4, lambda f, e=s1: [0.3 + (e - 0.3) * ease_out(f)] * 2))
    for i, a in enumerate(burst_dirs(rnd, 14, spread=0.2)):
        name = sk.part("spark%d" % i, "spark", x=30 * math.cos(a), y=30 * math.sin(a),
                       rotation=90 - math.degrees(a), additive=True)
        speed = rnd.uniform(330, 430)
        flight(sk, name, 0.03, 0.6, speed * math.cos(a), speed * math.sin(a), ease=True, s0=1.4, s1=0.5)
        show(sk, name, 0.03, 0.05, 0.35, 0.6)
    for i, a in enumerate(burst_dirs(rnd, 16, spread=0.45)):
        name = sk.part("bit%d" % i, "block%d" % (i % 8 + 1), x=20 * math.cos(a), y=20 * math.sin(a),
                       rotation=rnd.uniform(0, 360))
        speed = rnd.uniform(260, 420)
        flight(sk, name, 0.06, 0.9, speed * math.cos(a), speed * math.sin(a) + 120, gravity=520,
               spin=rnd.choice([-1, 1]) * rnd.uniform(300, 600), s0=0.9, s1=1.5)
        show(sk, name, 0.06, 0.08, 0.62, 0.9)
    for i in range(7):
        a = rnd.uniform(0, 2 * math.pi)
        d = rnd.uniform(90, 260)
        t0 = 0.12 + i * 0.07
        name = sk.part("star%d" % i, "star", x=d * math.cos(a), y=d * math.sin(a), additive=True)
        pop(sk, name, t0, t0 + 0.26, 0.2, 1.4, 0.3, peak_at=0.4)
        sk.keys("bone", name, "rotate", [[0.0, 0.0], [t0, 0.0], [t0 + 0.26, 120.0]])
        show(sk, name, t0, t0 + 0.06, t0 + 0.14, t0 + 0.26)
    sk.part("core", "core", additive=True)
    show(sk, "core", 0.0, 0.03, 0.12, 0.45)
    pop(sk, "core", 0.0, 0.45, 0.4, 2.0, 2.6, peak_at=0.25)
    return page, sk


def coin_get():
    """Coin earned (0.8 s), over the coin counter: a coin pops up out of the counter's coin,
    spins twice as it rises and drops back in, with a gold flash, a ring and sparkles."""
    page = Page("coin_get", 256)
    page.add("coin", 58, 58, coin(58))
    page.add("glow", 110, 110, soft_glow("#FFF6C8", "#FFC93C", 0.9))
    page.add("ring", 96, 96, ring("#FFC93C", 0.07, glow="#FFF6D8"))
    page.add("sparkle", 26, 26, sparkle("#FFFFFF", "#FFE27A"))

    sk = Skeleton(0.8)
    rnd = random.Random(801)
    sk.part("glow", "glow", additive=True, y=-5)
    show(sk, "glow", 0.0, 0.06, 0.3, 0.7, peak=220)
    pop(sk, "glow", 0.0, 0.7, 0.5, 1.2, 0.8)
    sk.part("ring", "ring", additive=True, y=-5)
    show(sk, "ring", 0.0, 0.03, 0.12, 0.4)
    pop(sk, "ring", 0.0, 0.4, 0.4, 1.0, 1.3, peak_at=0.5)
    sk.part("coin", "coin", y=-5)
    # Up with an ease-out, back down with an ease-in, landing on the counter's coin.
    up = curve(0.0, 0.34, 5, lambda f: [0.0, 46 * ease_out(f)])
    down = curve(0.34, 0.62, 4, lambda f: [0.0, 46 * (1 - f * f)])[1:]
    sk.keys("bone", "coin", "translate", up + down)
    # Spin: the face narrows and widens (cosine of the turn), then squashes as it lands.
    spin = curve(0.06, 0.56, 16, lambda f: [max(0.08, abs(math.cos(f * 2 * math.pi))) * 1.1, 1.1])
    sk.keys("bone", "coin", "scale", [[0.0, 0.3, 0.3]] + spin + [[0.62, 1.2, 0.85], [0.7, 1.0, 1.0]])
    show(sk, "coin", 0.0, 0.03, 0.62, 0.74)
    for i, a in enumerate(burst_dirs(rnd, 6, offset=0.25)):
        d = rnd.uniform(30, 40)
        name = sk.part("spark%d" % i, "sparkle", x=d * math.cos(a), y=d * math.sin(a) + 10, additive=True)
        t0 = 0.05 + (i % 3) * 0.07 + (0.25 if i >= 3 else 0)
        out = rnd.uniform(16, 26)
        flight(sk, name, t0, t0 + 0.3, out * math.cos(a) / 0.3, out * math.sin(a) / 0.3, ease=True, spin=90)
        pop(sk, name, t0, t0 + 0.3, 0.2, 1.2, 0.3, peak_at=0.4)
        show(sk, name, t0, t0 + 0.06, t0 + 0.16, t0 + 0.3)
    return page, sk


def classic_coin():
    """Glint over the results screen's reward coin (reward_coin, 64 x 64, coin centre 2 px above
    the image centre), looping every 2.4 s: light travels round the rim, the coin breathes a
    warm shine, and three sparkles twinkle in turn. Every key at 0 equals its key at the end."""
    page = Page("classic_coin", 256)
    page.add("rim", 62, 62, rim_glint)
    page.add("shine", 72, 72, soft_glow("#FFF6C8", "#FFE27A", 0.7))
    page.add("sparkle", 26, 26, sparkle("#FFFFFF", "#FFE27A"))

    period = 2.4
    sk = Skeleton(period)
    sk.part("shine", "shine", y=2, additive=True)
    sk.keys("slot", "shine", "color", curve(0.0, period, 8, lambda f: [255, 255, 255, 40 + 50 * (1 - math.cos(f * 2 * math.pi)) / 2]))
    sk.part("rim", "rim", y=2, additive=True, alpha=200)
    sk.keys("bone", "rim", "rotate", [[0.0, 0.0], [period, 360.0]])
    places = [(-24, 20, 0.2), (22, -14, 1.0), (18, 24, 1.7)]
    for i, (x, y, t0) in enumerate(places):
        name = sk.part("spark%d" % i, "sparkle", x=x, y=y + 2, additive=True)
        t1 = t0 + 0.5
        sk.keys("bone", name, "scale", [[0.0, 0.2, 0.2], [t0, 0.2, 0.2], [t0 + 0.2, 1.1, 1.1], [t1, 0.2, 0.2],
                                        [period, 0.2, 0.2]])
        # Turned back while hidden, so the loop's last pose is its first.
        sk.keys("bone", name, "rotate", [[0.0, 0.0], [t0, 0.0], [t1, 90.0], [t1 + 0.05, 0.0]])
        sk.keys("slot", name, "color", [[0.0, 255, 255, 255, 0], [t0, 255, 255, 255, 0], [t0 + 0.15, 255, 255, 255, 255],
                                        [t1, 255, 255, 255, 0], [period, 255, 255, 255, 0]])
    return page, sk


EFFECTS = [rock, ice, itme_boom, coin_get, classic_coin]


def main():
    os.makedirs(DATA_DIR, exist_ok=True)
    for make in EFFECTS:
        page, sk = make()
        with open(os.path.join(ART_DIR, page.name + ".png.svg"), "w", encoding="utf-8") as f:
            f.write(page.svg())
        with open(os.path.join(DATA_DIR, page.name + ".atlas"), "w", encoding="utf-8") as f:
            f.write(page.atlas())
        with open(os.path.join(DATA_DIR, page.name + ".json"), "w", encoding="utf-8") as f:
            f.write(sk.json())
        print("%s: %d regions, page %dx%d, %d bones" % (page.name, len(page.regions), page.width, page.height(), len(sk.bones)))


if __name__ == "__main__":
    main()
