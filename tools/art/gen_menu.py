#!/usr/bin/env python3
"""Generates the main-menu, side-panel, intro-logo and cross-promotion SVG sources:

    resources/art/main_menu/*.webp.svg
    resources/art/etc/CI_vantelo.png.svg, resources/art/etc/cross_close.webp.svg

Glyphs come from the npm package lucide-static (node_modules/lucide-static/icons); their path
data is copied into each generated file, so the committed SVGs are self-contained and the build
needs no node_modules for them. Run after `npm ci` whenever the art changes:

    python3 tools/art/gen_menu.py          # writes the SVGs (only files whose text changed)

Sizes and the reasons for them are listed in resources/art/MENU_SIZES.md."""

import math
import os
import random
import sys

sys.dont_write_bytecode = True  # no __pycache__ beside the sources
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from svgkit import (REPO, Doc, BLOCKS, BLUE, FRAME, GOLD, GOLD_LINE, GREEN, PANEL, RED, SKY_BOTTOM,
                    SKY_TOP, TEXT_DARK, darker, fmt, glossy_circle, glossy_rect, icon, icon_outlined,
                    label, lighter, rrect, write)

MENU = os.path.join(REPO, "resources", "art", "main_menu")
ETC = os.path.join(REPO, "resources", "art", "etc")
CJK_KR = "Noto Sans CJK KR"
CJK_JP = "Noto Sans CJK JP"

PURPLE = BLOCKS[6]
CYAN = BLOCKS[4]
ORANGE = BLOCKS[1]
PINK = BLOCKS[7]
ROYAL = BLOCKS[5]
SLATE = "#7A7FB8"


def out(name):
    return os.path.join(MENU, name + ".svg")


# ---- background ---------------------------------------------------------------------------------

def menu_bg():
    """Full-screen sky behind the stage map (720 x 1280): indigo to violet, soft glows, stars,
    a few blurred floating block shapes and low hills at the bottom."""
    d = Doc(720, 1280)
    sky = d.vgrad(SKY_TOP, SKY_BOTTOM, "sky")
    d.add(rrect(0, 0, 720, 1280, 0, ' fill="url(#%s)"' % sky))
    glow = d.rgrad("#8C6CE0", "#8C6CE0", 0.35, 0.0, "glow")
    pink = d.rgrad("#E07BD0", "#E07BD0", 0.22, 0.0, "glowpink")
    for cx, cy, r, g in ((120, 300, 300, glow), (620, 700, 340, pink), (200, 1080, 260, glow),
                         (560, 160, 260, pink)):
        d.add('<circle cx="%d" cy="%d" r="%d" fill="url(#%s)"/>' % (cx, cy, r, g))
    rnd = random.Random(20240611)
    # Floating block shapes: big, blurred, faint, so the stage buttons stay the clearest thing.
    blur = d.blur(3)
    for i, (x, y, s, rot) in enumerate(((70, 520, 90, 14), (640, 380, 74, -18), (620, 930, 96, 22),
                                        (90, 860, 64, -10), (360, 250, 58, 30), (420, 640, 70, -24),
                                        (250, 1120, 52, 12), (660, 1180, 60, -8))):
        col = BLOCKS[(i * 3) % 8]
        d.add('<g transform="translate(%d %d) rotate(%d)" filter="url(#%s)" opacity="0.13">%s%s</g>'
              % (x, y, rot, blur, rrect(-s / 2, -s / 2, s, s, s * 0.22, ' fill="%s"' % col),
                 rrect(-s * 0.32, -s * 0.36, s * 0.64, s * 0.14, s * 0.07, ' fill="#FFF" fill-opacity="0.6"')))
    # Stars: small dots, a few four-point sparkles.
    for _ in range(90):
        x, y = rnd.uniform(0, 720), rnd.uniform(0, 1180)
        r = rnd.choice((0.9, 1.1, 1.3, 1.6, 2.0))
        op = rnd.uniform(0.25, 0.8)
        d.add('<circle cx="%s" cy="%s" r="%s" fill="#FFFFFF" fill-opacity="%s"/>' % (fmt(x), fmt(y), fmt(r), fmt(op)))
    for x, y, s in ((60, 180, 9), (300, 90, 7), (680, 300, 8), (520, 540, 6), (40, 700, 7),
                    (690, 820, 9), (330, 980, 7), (150, 1210, 8), (470, 1250, 6)):
        d.add('<path d="M%s %sQ%s %s %s %sQ%s %s %s %sQ%s %s %s %sQ%s %s %s %sZ" fill="#FFF6D8" fill-opacity="0.85"/>'
              % (x, y - s, x, y, x + s, y, x, y, x, y + s, x, y, x - s, y, x, y, x, y - s))
    # Hills at the bottom (behind the mode bar, they show at its rounded corners and on tall screens).
    d.add('<path d="M0 1150 C120 1100 220 1120 330 1160 C450 1200 560 1110 720 1140 V1280 H0Z" fill="#6B4CA6" fill-opacity="0.55"/>')
    d.add('<path d="M0 1210 C150 1170 260 1200 380 1220 C520 1245 610 1190 720 1205 V1280 H0Z" fill="#7B5AB8" fill-opacity="0.6"/>')
    write(out("menu_bg.webp"), d)


# ---- map pieces ---------------------------------------------------------------------------------

def map_way1():
    """Path piece (36 x 36) stretched by nine-slice both ways: to 560 wide for a row and to 188 high
    for the connector. Concentric rounded squares give the same cross-section along both axes:
    dark rim, lavender road, cream centre line."""
    d = Doc(36, 36)
    d.add(rrect(0, 0, 36, 36, 15, ' fill="#1B1A4A" fill-opacity="0.55"'))
    d.add(rrect(3, 3, 30, 30, 12, ' fill="#B7A6F2"'))
    d.add(rrect(7, 7, 22, 22, 9, ' fill="#CDBFFA"'))
    d.add(rrect(13, 13, 10, 10, 5, ' fill="#FFF8EE"'))
    write(out("map_way1.webp"), d)


def map_num():
    """Character map of the digits 0..9, cells 20 x 30, white with a dark outline."""
    d = Doc(200, 30)
    for i in range(10):
        d.add(label(str(i), 10 + 20 * i, 25, 27, "#FFFFFF", TEXT_DARK, stroke=4.5))
    write(out("map_num.webp"), d)


def stage_tile(d, colour, r=26):
    return glossy_rect(d, 12, 10, 96, 96, r, colour)


def stage_clear():
    d = Doc(120, 120)
    d.add(stage_tile(d, GREEN))
    # Gold star badge on the top-right corner: "cleared".
    d.add('<g filter="url(#%s)">' % d.shadow(2, 1.2, 0.3))
    d.add('<circle cx="100" cy="20" r="15" fill="%s" stroke="%s" stroke-width="2.5"/>' % (GOLD, GOLD_LINE))
    d.add('</g>')
    d.add(icon("star", 100, 20, 19, "#FFFFFF", 2.6, fill="#FFFFFF"))
    write(out("stage_clear.webp"), d)


def stage_unlock():
    """The next stage to play: gold, with a white halo so it is found at a glance."""
    d = Doc(120, 120)
    halo = d.rgrad("#FFF3B0", "#FFF3B0", 0.9, 0.0, "halo")
    d.add('<circle cx="60" cy="58" r="60" fill="url(#%s)"/>' % halo)
    d.add(stage_tile(d, GOLD))
    d.add(rrect(19, 17, 82, 82, 20, ' fill="none" stroke="#FFFFFF" stroke-opacity="0.75" stroke-width="3"'))
    for x, y, s in ((16, 18, 7), (106, 96, 6), (104, 16, 5)):
        d.add('<path d="M%s %sQ%s %s %s %sQ%s %s %s %sQ%s %s %s %sQ%s %s %s %sZ" fill="#FFFFFF"/>'
              % (x, y - s, x, y, x + s, y, x, y, x, y + s, x, y, x - s, y, x, y, x, y - s))
    write(out("stage_unlock.webp"), d)


def stage_lock():
    d = Doc(120, 120)
    d.add(stage_tile(d, "#52548F"))
    # A small lock under the middle, where the stage number sits.
    d.add(icon_outlined("lock-keyhole", 60, 84, 22, "#CFCDF5", "#2A2B5E", 2.6))
    write(out("stage_lock.webp"), d)


# ---- title --------------------------------------------------------------------------------------

def title_doc(letters, family, tile, gap, text_size, ribbon_text, ribbon_family, ribbon_w, name,
              colours=None, text_dy=0.36):
    """Title (520 x 150): the game's name, one letter per block tile in the block colours, on a
    gold ribbon that names the game's kind."""
    d = Doc(520, 150)
    n = len(letters)
    colours = colours or BLOCKS
    total = n * tile + (n - 1) * gap
    x0 = (520 - total) / 2
    ribbon_y = 104
    # Ribbon first (the tiles overlap its top a little).
    rw, rh = ribbon_w, 38
    d.add(glossy_rect(d, 260 - rw / 2, ribbon_y - rh / 2 + 4, rw, rh, rh / 2, GOLD))
    d.add(label(ribbon_text, 260, ribbon_y + 4 + 8, 21, "#FFFFFF", GOLD_LINE, stroke=4.5, family=ribbon_family,
                extra=' letter-spacing="1.5"'))
    for i, ch in enumerate(letters):
        cx = x0 + i * (tile + gap) + tile / 2
        cy = 12 + tile / 2 + (5 if i % 2 else -1)
        rot = (-5, 4, -3, 5, -4, 3, -5, 4)[i % 8]
        col = colours[i % len(colours)]
        d.add('<g transform="translate(%s %s) rotate(%d)">' % (fmt(cx), fmt(cy), rot))
        d.add(glossy_rect(d, -tile / 2, -tile / 2, tile, tile, tile * 0.2, col))
        d.add(label(ch, 0, text_size * text_dy, text_size, "#FFFFFF", darker(col, 0.42),
                    stroke=max(5.0, text_size * 0.16), family=family))
        d.add('</g>')
    write(out(name), d)


def titles():
    title_doc(list("TESSAROO"), "Liberation Sans", 56, 4, 42, "BLOCK PUZZLE", "Liberation Sans", 250,
              "title0.webp")
    title_doc(list("테사루"), CJK_KR, 80, 10, 54, "블록 퍼즐", CJK_KR, 200, "title1.webp",
              colours=[BLOCKS[0], BLOCKS[3], BLOCKS[5]], text_dy=0.35)
    title_doc(list("テッサルー"), CJK_JP, 70, 6, 48, "ブロックパズル", CJK_JP, 240, "title2.webp",
              colours=[BLOCKS[0], BLOCKS[2], BLOCKS[3], BLOCKS[5], BLOCKS[7]], text_dy=0.35)


# ---- top bar ------------------------------------------------------------------------------------

def round_icon_button(name, colour, glyph, mirror=False, size=80, ring=False, glyph_size=38):
    """A free-standing circular button (80 x 80 canvas, 68 px disc) with a lucide glyph."""
    d = Doc(size, size)
    r = size * 0.425
    cx, cy = size / 2, size / 2 - 2
    if ring:
        d.add('<circle cx="%s" cy="%s" r="%s" fill="#FFFFFF"/>' % (fmt(cx), fmt(cy + 1), fmt(r + 3)))
    d.add(glossy_circle(d, cx, cy, r, colour))
    d.add(icon_outlined(glyph, cx, cy, glyph_size, "#FFFFFF", darker(colour, 0.45), 2.4) if not mirror else
          icon(glyph, cx, cy, glyph_size, darker(colour, 0.45), 5.2, mirror=True, extra=' opacity="0.55"')
          + icon(glyph, cx, cy, glyph_size, "#FFFFFF", 2.4, mirror=True))
    write(out(name) if not name.startswith("/") else name, d)


def top_buttons():
    round_icon_button("menu_google.webp", GREEN, "gamepad-2")
    round_icon_button("menu_achieve.webp", GOLD, "trophy")
    round_icon_button("menu_leader.webp", PURPLE, "chart-no-axes-column-increasing")
    round_icon_button("menu_more.webp", ORANGE, "layout-grid")
    round_icon_button("menu_share.webp", CYAN, "share-2")
    round_icon_button("menu_option.webp", ROYAL, "settings")
    # The settings panel draws its tab mirrored (scale x -1); drawing the glyph mirrored here makes
    # it read exactly like menu_option.webp, which it covers when the panel is open.
    round_icon_button("slide_option.webp", ROYAL, "settings", mirror=True)
    round_icon_button("end.webp", RED, "power")
    # Back to the player's own stage on the map.
    round_icon_button("map_current.webp", GOLD, "locate-fixed")
    round_icon_button(os.path.join(ETC, "cross_close.webp.svg"), RED, "x", ring=True, glyph_size=40)


def menu_common():
    """Top bar (720 x 100) holding the seven small buttons; its top edge sits at y 1125."""
    d = Doc(720, 100)
    g = d.vgrad(lighter(FRAME, 0.12), darker(FRAME, 0.12), "bar")
    d.add('<g filter="url(#%s)">%s</g>' % (d.shadow(), rrect(6, 8, 708, 84, 26, ' fill="url(#%s)" fill-opacity="0.94" stroke="%s" stroke-width="3"' % (g, darker(FRAME, 0.35)))))
    d.add(rrect(22, 11, 676, 4, 2, ' fill="#FFFFFF" fill-opacity="0.35"'))
    d.add(rrect(9, 76, 702, 13, 10, ' fill="#000000" fill-opacity="0.18"'))
    write(out("menu_common.webp"), d)


def ui_coin():
    """Gold display (240 x 64): coin, a dark slot for the amount (right-aligned at x 180) and the
    place of the plus sign at (205, 27)."""
    d = Doc(240, 64)
    d.add('<g filter="url(#%s)">%s</g>' % (d.shadow(), rrect(18, 8, 216, 44, 22, ' fill="#1C1B4B" fill-opacity="0.82" stroke="%s" stroke-width="3"' % lighter(FRAME, 0.15))))
    d.add(coin(d, 32, 30, 26))
    write(out("ui_coin.webp"), d)


def coin(d, cx, cy, r):
    parts = [glossy_circle(d, cx, cy, r, GOLD, 3)]
    parts.append('<circle cx="%s" cy="%s" r="%s" fill="none" stroke="%s" stroke-width="2.5" stroke-opacity="0.8"/>'
                 % (fmt(cx), fmt(cy), fmt(r * 0.68), GOLD_LINE))
    parts.append(icon("star", cx, cy, r * 0.95, "#FFFFFF", 2.2, fill="#FFF3C4"))
    return "".join(parts)


def ui_plus():
    d = Doc(40, 40)
    d.add(glossy_circle(d, 20, 19, 16, GREEN, 2.5, shadow=False))
    d.add(icon("plus", 20, 19, 24, "#FFFFFF", 4.0))
    write(out("ui_+.webp"), d)


# ---- mode bar and its buttons -------------------------------------------------------------------

def menu_mode():
    """Bottom bar (720 x 150, bottom edge on y 0) behind the shop, classic and versus buttons; its
    top edge (y 142) just covers the lower edge of the map window (y 140)."""
    d = Doc(720, 150)
    g = d.vgrad(lighter(FRAME, 0.12), darker(FRAME, 0.2), "modebar")
    soft = d.blur(4)
    d.add('<path d="M0 38 Q0 4 36 4 H684 Q720 4 720 38 V150 H0Z" fill="#000" fill-opacity="0.3" filter="url(#%s)"/>' % soft)
    d.add('<path d="M0 42 Q0 8 34 8 H686 Q720 8 720 42 V154 H0Z" fill="url(#%s)" stroke="%s" stroke-width="3"/>'
          % (g, darker(FRAME, 0.35)))
    d.add(rrect(28, 12, 664, 4, 2, ' fill="#FFFFFF" fill-opacity="0.35"'))
    write(out("menu_mode.webp"), d)


def mini_blocks(cx, cy, s, d):
    """A 2 x 2 cluster of small blocks: the classic-mode glyph."""
    parts = []
    cols = (BLOCKS[0], BLOCKS[2], BLOCKS[5], BLOCKS[3])
    for k, (dx, dy) in enumerate(((-1, -1), (0, -1), (-1, 0), (0, 0))):
        x = cx + dx * (s + 2) + 1
        y = cy + dy * (s + 2) + 1
        parts.append(rrect(x, y, s, s, s * 0.22, ' fill="%s" stroke="#FFFFFF" stroke-width="2.5"' % cols[k]))
    return "".join(parts)


def mode_button(name, w, colour, text, glyph, text_size=30, line=None):
    d = Doc(w, 100)
    d.add(glossy_rect(d, 4, 4, w - 8, 88, 44, colour))
    line = line or darker(colour, 0.42)
    # Icon disc on the left, word on the right.
    d.add('<circle cx="50" cy="48" r="31" fill="#FFFFFF" fill-opacity="0.25"/>')
    if glyph == "blocks":
        d.add('<g filter="url(#%s)">%s</g>' % (d.shadow(2, 1, 0.3), mini_blocks(50, 48, 17, d)))
    else:
        d.add(icon_outlined(glyph, 50, 48, 40, "#FFFFFF", line, 2.6))
    d.add(label(text, (84 + w - 14) / 2, 48 + text_size * 0.36, text_size, "#FFFFFF", line, stroke=6))
    write(out(name), d)


def mode_buttons():
    mode_button("button_classic.webp", 260, GREEN, "CLASSIC", "blocks")
    mode_button("button_multiplay.webp", 260, BLUE, "VERSUS", "swords")
    d = Doc(130, 100)
    d.add(glossy_rect(d, 4, 4, 122, 88, 44, GOLD))
    d.add(icon_outlined("shopping-cart", 65, 36, 34, "#FFFFFF", GOLD_LINE, 2.6))
    d.add(label("SHOP", 65, 77, 21, "#FFFFFF", GOLD_LINE, stroke=5))
    write(out("button_shop.webp"), d)


# ---- side panels --------------------------------------------------------------------------------

def slide_panel():
    """Side panel (360 x 1280). Drawn for the left edge; the settings panel mirrors it. No text on it,
    since it is mirrored. Header (tab at x 50, y 205 from the top), cream body for the button column
    centred at x 180, dark footer for the white version text at y 30 from the bottom."""
    d = Doc(360, 1280)
    soft = d.blur(4)
    d.add('<path d="M0 0 H326 Q352 0 352 26 V1254 Q352 1280 326 1280 H0Z" fill="#000" fill-opacity="0.35" filter="url(#%s)"/>' % soft)
    g = d.vgrad(lighter(FRAME, 0.08), darker(FRAME, 0.1), "panelframe")
    d.add('<path d="M-4 -4 H320 Q348 -4 348 24 V1256 Q348 1284 320 1284 H-4Z" fill="url(#%s)" stroke="%s" stroke-width="3"/>'
          % (g, darker(FRAME, 0.35)))
    # Header decoration: a row of small blocks, a thin highlight line.
    for i, col in enumerate((BLOCKS[0], BLOCKS[2], BLOCKS[3], BLOCKS[5], BLOCKS[6])):
        x = 120 + i * 40
        d.add('<g transform="translate(%d %d) rotate(%d)" opacity="0.9">%s%s</g>'
              % (x, 92 + (6 if i % 2 else 0), (-8, 6, -4, 8, -6)[i],
                 rrect(-14, -14, 28, 28, 7, ' fill="%s" stroke="%s" stroke-width="2"' % (col, darker(col, 0.3))),
                 rrect(-9, -11, 18, 3, 1.5, ' fill="#FFF" fill-opacity="0.45"')))
    d.add(rrect(24, 150, 312, 3, 1.5, ' fill="#FFFFFF" fill-opacity="0.18"'))
    # Body.
    body = d.vgrad(PANEL, "#F3E9DA", "panelbody")
    d.add(rrect(24, 262, 312, 930, 24, ' fill="url(#%s)" stroke="%s" stroke-width="3"' % (body, darker(FRAME, 0.25))))
    d.add(rrect(27, 265, 306, 16, 12, ' fill="#000" fill-opacity="0.06"'))
    write(out("slide.webp"), d)


def slide_button(name, colour, glyph, text, text_size=28, line=None, coupon=False):
    """Panel button (300 x 100): a pill with the glyph on a white disc and its word."""
    d = Doc(300, 100)
    d.add(glossy_rect(d, 4, 4, 292, 86, 43, colour))
    line = line or darker(colour, 0.42)
    d.add('<circle cx="47" cy="47" r="32" fill="#FFFFFF" stroke="%s" stroke-width="2.5"/>' % darker(colour, 0.2))
    d.add(icon(glyph, 47, 47, 38, darker(colour, 0.12), 2.6))
    cx = 187
    if coupon:
        # Word on the upper line; a dark slot below it for the player id drawn by the game at
        # (w/2 + 35, h/2 - 15) = (185, 65 from the top).
        d.add(label(text, cx, 40, 24, "#FFFFFF", line, stroke=5.5))
        d.add(rrect(108, 52, 156, 27, 13.5, ' fill="#000000" fill-opacity="0.3"'))
    else:
        d.add(label(text, cx, 47 + text_size * 0.36, text_size, "#FFFFFF", line, stroke=6))
    write(out(name), d)


def slide_buttons():
    slide_button("slide_multi.webp", BLUE, "swords", "VERSUS")
    slide_button("slide_achieve.webp", GOLD, "trophy", "TROPHIES", line=GOLD_LINE)
    slide_button("slide_leader.webp", PURPLE, "chart-no-axes-column-increasing", "RANKING")
    slide_button("slide_friends.webp", CYAN, "users", "FRIENDS")
    slide_button("slide_invite.webp", PINK, "user-plus", "INVITES")
    slide_button("slide_signin.webp", GREEN, "log-in", "SIGN IN")
    slide_button("slide_signout.webp", RED, "log-out", "SIGN OUT")
    slide_button("slide_soundon.webp", GREEN, "volume-2", "SOUND ON", 26)
    slide_button("slide_soundoff.webp", SLATE, "volume-x", "SOUND OFF", 26)
    slide_button("slide_facebook.webp", ROYAL, "thumbs-up", "COMMUNITY", 25)
    slide_button("slide_youtube.webp", RED, "circle-play", "VIDEOS")
    slide_button("slide_reward.webp", GREEN, "gift", "COUPON", coupon=True)
    slide_button("slide_review.webp", ORANGE, "star", "RATE US")
    slide_button("slide_help.webp", BLUE, "circle-help", "HELP")
    slide_button("slide_share.webp", CYAN, "share-2", "SHARE")


# ---- maker logo ---------------------------------------------------------------------------------

def ci_logo():
    """The maker's logo for the white intro screen (480 x 320, transparent): a friendly emblem
    (a coral block carrying a soft white "v", a yellow and a cyan block leaning on it, a sparkle)
    over the lower-case wordmark "vantelo" with its "o" in the emblem's coral."""
    d = Doc(480, 320)
    coral = "#FF6B5E"
    d.add('<g transform="translate(312 62) rotate(12)">%s</g>' % glossy_rect(d, -34, -34, 68, 68, 16, BLOCKS[4], 3))
    d.add('<g transform="translate(168 70) rotate(-14)">%s</g>' % glossy_rect(d, -28, -28, 56, 56, 13, BLOCKS[2], 3))
    d.add('<g transform="translate(240 100) rotate(-4)">')
    d.add(glossy_rect(d, -72, -72, 144, 144, 38, coral, 3.5))
    v = "M-36 -30 L-7 28 Q0 40 7 28 L36 -30"
    d.add('<path d="%s" transform="translate(0 3)" fill="none" stroke="%s" stroke-width="30" stroke-linecap="round" '
          'stroke-linejoin="round" opacity="0.45"/>' % (v, darker(coral, 0.45)))
    d.add('<path d="%s" fill="none" stroke="#FFFFFF" stroke-width="26" stroke-linecap="round" stroke-linejoin="round"/>' % v)
    d.add('</g>')
    x, y, s = 340, 26, 16
    d.add('<path d="M%s %sQ%s %s %s %sQ%s %s %s %sQ%s %s %s %sQ%s %s %s %sZ" fill="%s" stroke="%s" stroke-width="2.5" stroke-linejoin="round"/>'
          % (x, y - s, x, y, x + s, y, x, y, x, y + s, x, y, x - s, y, x, y, x, y - s, GOLD, GOLD_LINE))
    d.add('<text x="240" y="294" font-family="Liberation Sans" font-weight="bold" font-size="92" text-anchor="middle" '
          'letter-spacing="-1" fill="%s" stroke="%s" stroke-width="5" stroke-linejoin="round" paint-order="stroke">'
          'vantel<tspan fill="%s" stroke="%s">o</tspan></text>' % (TEXT_DARK, TEXT_DARK, coral, coral))
    write(os.path.join(ETC, "CI_vantelo.png.svg"), d)


def main():
    os.makedirs(MENU, exist_ok=True)
    os.makedirs(ETC, exist_ok=True)
    menu_bg()
    map_way1()
    map_num()
    stage_clear()
    stage_unlock()
    stage_lock()
    titles()
    top_buttons()
    menu_common()
    ui_coin()
    ui_plus()
    menu_mode()
    mode_buttons()
    slide_panel()
    slide_buttons()
    ci_logo()
    print("menu art written to", os.path.relpath(MENU, REPO), "and", os.path.relpath(ETC, REPO))


if __name__ == "__main__":
    main()
