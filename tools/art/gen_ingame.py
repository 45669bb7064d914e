#!/usr/bin/env python3
"""Writes the SVG sources of the game screen's images (blocks, board, effects, HUD, digits,
tutorial marks) under resources/art/. The SVGs it writes are committed next to this script;
re-run it after changing a template:  python3 tools/art/gen_ingame.py
Sizes and the reasons for them: resources/art/INGAME_SIZES.md."""

import math
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'resources', 'art')

FONT = "font-family=\"Liberation Sans\" font-weight=\"bold\""
INK = '#2A2740'          # dark text / outlines of light art
FRAME = '#3A3F8F'        # panel frame indigo
PANEL = '#FFF8EE'
GOLD, GOLD_LINE = '#FFC93C', '#C98A00'
GREEN, RED, BLUE = '#3CCB7F', '#FF5A5F', '#3FA9F5'

BLOCK_COLOURS = {   # code: (fill, mark)
    1: ('#FF5A5F', 'circle'), 2: ('#FF9F1C', 'triangle'), 3: ('#FFD23F', 'star'),
    4: ('#3CCB7F', 'diamond'), 5: ('#2EC4E6', 'ring'), 6: ('#3F7CF5', 'square'),
    7: ('#9B5DE5', 'plus'), 8: ('#F15BB5', 'heart'),
}


# ---------------------------------------------------------------- helpers
def rgb(h):
    h = h.lstrip('#')
    return tuple(int(h[i:i + 2], 16) for i in (0, 2, 4))


def hexc(c):
    return '#%02X%02X%02X' % tuple(max(0, min(255, round(v))) for v in c)


def mix(a, b, t):
    ca, cb = rgb(a), rgb(b)
    return hexc([ca[i] + (cb[i] - ca[i]) * t for i in range(3)])


def lighter(c, t):
    return mix(c, '#FFFFFF', t)


def darker(c, t):
    return mix(c, '#000000', t)


def f(v):
    s = ('%.2f' % v).rstrip('0').rstrip('.')
    return '0' if s == '-0' else s


def pts(points):
    return ' '.join('%s,%s' % (f(x), f(y)) for x, y in points)


def star_points(cx, cy, r_out, r_in, n=5, rot=-90):
    out = []
    for i in range(n * 2):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(rot + i * 180 / n)
        out.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return out


def grey_filter(w, h):
    # Desaturate to luminance, then darken: the game-over board.
    k = 0.58
    row = '%s %s %s 0 0.03' % (f(0.2126 * k), f(0.7152 * k), f(0.0722 * k))
    return ('<filter id="grey" filterUnits="userSpaceOnUse" x="0" y="0" width="%d" height="%d" '
            'color-interpolation-filters="sRGB"><feColorMatrix type="matrix" values="%s %s %s 0 0 0 1 0"/>'
            '</filter>' % (w, h, row, row, row))


def shadow_filter(w, h, fid='shadow', dy=4, blur=2, op=0.25):
    return ('<filter id="%s" filterUnits="userSpaceOnUse" x="0" y="0" width="%d" height="%d" '
            'color-interpolation-filters="sRGB">'
            '<feGaussianBlur in="SourceAlpha" stdDeviation="%s"/><feOffset dy="%s" result="b"/>'
            '<feFlood flood-color="#000" flood-opacity="%s"/><feComposite in2="b" operator="in"/>'
            '<feMerge><feMergeNode/><feMergeNode in="SourceGraphic"/></feMerge></filter>'
            % (fid, w, h, f(blur), f(dy), f(op)))


def glow_filter(w, h, fid='glow', blur=4):
    return ('<filter id="%s" filterUnits="userSpaceOnUse" x="0" y="0" width="%d" height="%d">'
            '<feGaussianBlur stdDeviation="%s"/></filter>' % (fid, w, h, f(blur)))


def svg(w, h, body, defs=''):
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">\n'
            '<defs>%s</defs>\n%s\n</svg>\n' % (w, h, w, h, defs, body))


def write(rel, text):
    path = os.path.join(ROOT, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, 'w') as fh:
        fh.write(text)
    written.append(rel)


written = []


def vgrad(gid, stops, x1=0, y1=0, x2=0, y2=1):
    s = ''.join('<stop offset="%s" stop-color="%s"%s/>' % (
        f(o), c, '' if a == 1 else ' stop-opacity="%s"' % f(a)) for o, c, a in stops)
    return '<linearGradient id="%s" x1="%s" y1="%s" x2="%s" y2="%s">%s</linearGradient>' % (
        gid, f(x1), f(y1), f(x2), f(y2), s)


def rgrad(gid, stops, cx=0.5, cy=0.5, r=0.5, fx=None, fy=None):
    s = ''.join('<stop offset="%s" stop-color="%s"%s/>' % (
        f(o), c, '' if a == 1 else ' stop-opacity="%s"' % f(a)) for o, c, a in stops)
    extra = '' if fx is None else ' fx="%s" fy="%s"' % (f(fx), f(fy))
    return '<radialGradient id="%s" cx="%s" cy="%s" r="%s"%s>%s</radialGradient>' % (
        gid, f(cx), f(cy), f(r), extra, s)


def outlined_text(x, y, text, size, fill, stroke, sw, anchor='middle', shadow=0.3, extra=''):
    """Bold text: a soft drop copy, a thick stroke layer, then the fill (stroke under fill)."""
    base = '%s font-size="%s" text-anchor="%s" %s' % (FONT, f(size), anchor, extra)
    out = ''
    if shadow:
        out += ('<text x="%s" y="%s" %s fill="#000" fill-opacity="%s" stroke="#000" stroke-opacity="%s" '
                'stroke-width="%s" stroke-linejoin="round">%s</text>' % (
                    f(x), f(y + max(2, size * 0.05)), base, f(shadow), f(shadow), f(sw), text))
    out += ('<text x="%s" y="%s" %s fill="%s" stroke="%s" stroke-width="%s" stroke-linejoin="round">%s</text>'
            % (f(x), f(y), base, stroke, stroke, f(sw), text))
    out += '<text x="%s" y="%s" %s fill="%s">%s</text>' % (f(x), f(y), base, fill, text)
    return out


# ---------------------------------------------------------------- blocks (82 x 82)
def mark_shape(kind, fill, dx=0.0, dy=0.0, opacity=1.0):
    g = '<g transform="translate(%s %s)" opacity="%s">' % (f(41 + dx), f(41 + dy), f(opacity))
    common = 'fill="%s" stroke="%s" stroke-width="2" stroke-linejoin="round"' % (fill, fill)
    if kind == 'circle':
        s = '<circle r="10.5" %s/>' % common
    elif kind == 'triangle':
        s = '<polygon points="0,-12 12,9 -12,9" %s stroke-width="4"/>' % common.replace('stroke-width="2" ', '')
    elif kind == 'star':
        s = '<polygon points="%s" %s/>' % (pts(star_points(0, 1, 13.5, 6)), common)
    elif kind == 'diamond':
        s = '<polygon points="0,-13 10.5,0 0,13 -10.5,0" %s stroke-width="3"/>' % common.replace('stroke-width="2" ', '')
    elif kind == 'ring':
        s = '<circle r="9.5" fill="none" stroke="%s" stroke-width="6"/>' % fill
    elif kind == 'square':
        s = '<rect x="-9.5" y="-9.5" width="19" height="19" rx="3.5" fill="%s"/>' % fill
    elif kind == 'plus':
        s = '<path d="M-4.5,-12h9v7.5h7.5v9h-7.5v7.5h-9v-7.5h-7.5v-9h7.5z" %s stroke-width="2.5"/>' % common.replace('stroke-width="2" ', '')
    elif kind == 'heart':
        s = ('<path d="M0,11 C-7,6 -13,1 -13,-4.5 C-13,-9.5 -9.5,-12 -6,-12 C-3,-12 -1,-10 0,-7.5 '
             'C1,-10 3,-12 6,-12 C9.5,-12 13,-9.5 13,-4.5 C13,1 7,6 0,11 Z" %s/>' % common)
    else:
        s = ''
    return g + s + '</g>'


def block_body(base, mark, prefix='b'):
    outline = darker(base, 0.36)
    defs = (vgrad(prefix + 'body', [(0, lighter(base, 0.12), 1), (1, darker(base, 0.16), 1)])
            + vgrad(prefix + 'face', [(0, lighter(base, 0.24), 1), (0.6, base, 1), (1, darker(base, 0.04), 1)])
            + vgrad(prefix + 'gloss', [(0, '#FFFFFF', 0.55), (1, '#FFFFFF', 0)])
            + '<clipPath id="%sclip"><rect x="2.5" y="2.5" width="77" height="77" rx="10"/></clipPath>' % prefix)
    b = ''
    b += '<rect x="2.5" y="2.5" width="77" height="77" rx="10" fill="url(#%sbody)"/>' % prefix
    b += '<g clip-path="url(#%sclip)">' % prefix
    b += '<polygon points="0,0 82,0 71,11 11,11 11,71 0,82" fill="#FFFFFF" fill-opacity="0.32"/>'
    b += '<polygon points="82,82 0,82 11,71 71,71 71,11 82,0" fill="#000000" fill-opacity="0.18"/>'
    b += '</g>'
    b += '<rect x="11" y="11" width="60" height="60" rx="6" fill="url(#%sface)"/>' % prefix
    b += '<rect x="13" y="12.5" width="56" height="26" rx="5" fill="url(#%sgloss)"/>' % prefix
    # embossed mark: shadow below right, light above left, then the face of the mark
    b += mark_shape(mark, '#000000', 1.3, 1.6, 0.22)
    b += mark_shape(mark, '#FFFFFF', -1.0, -1.1, 0.5)
    b += mark_shape(mark, lighter(base, 0.16))
    b += '<circle cx="17.5" cy="17" r="2.6" fill="#FFFFFF" fill-opacity="0.85"/>'
    # outline and the thin top highlight inside it
    b += '<rect x="2.5" y="2.5" width="77" height="77" rx="10" fill="none" stroke="%s" stroke-width="3"/>' % outline
    b += '<path d="M12,5.5 H70" stroke="#FFFFFF" stroke-opacity="0.35" stroke-width="2" stroke-linecap="round"/>'
    return defs, b


def stone_body():
    defs = (vgrad('rock', [(0, '#B3A89E', 1), (1, '#6E645D', 1)])
            + '<clipPath id="rockclip"><path id="rockp" d="M14,6 L44,3 L68,9 L79,30 L77,58 L66,77 L36,79 L12,73 L3,49 L5,22 Z"/></clipPath>')
    shape = 'M14,6 L44,3 L68,9 L79,30 L77,58 L66,77 L36,79 L12,73 L3,49 L5,22 Z'
    b = '<path d="%s" fill="url(#rock)" stroke="#4A423D" stroke-width="3" stroke-linejoin="round"/>' % shape
    b += '<g clip-path="url(#rockclip)">'
    b += '<polygon points="5,22 14,6 44,3 40,22 22,30" fill="#FFFFFF" fill-opacity="0.22"/>'
    b += '<polygon points="44,3 68,9 79,30 58,30 40,22" fill="#FFFFFF" fill-opacity="0.10"/>'
    b += '<polygon points="79,30 77,58 66,77 54,58 58,30" fill="#000" fill-opacity="0.16"/>'
    b += '<polygon points="66,77 36,79 12,73 28,60 54,58" fill="#000" fill-opacity="0.22"/>'
    b += '<polygon points="12,73 3,49 5,22 22,30 28,60" fill="#000" fill-opacity="0.06"/>'
    b += '<polygon points="22,30 40,22 58,30 54,58 28,60" fill="#FFFFFF" fill-opacity="0.06"/>'
    b += '</g>'
    crack = ('M40,4 L37,16 L44,24 L38,35 M44,24 L56,27 L63,22 M38,35 L30,46 L34,55 M30,46 L18,50 '
             'M56,27 L60,40 L70,46 M60,40 L52,52 L56,66 L50,78')
    b += '<path d="%s" fill="none" stroke="#FFFFFF" stroke-opacity="0.28" stroke-width="2" stroke-linejoin="round" stroke-linecap="round" transform="translate(1 1)"/>' % crack
    b += '<path d="%s" fill="none" stroke="#3A332F" stroke-width="2.2" stroke-linejoin="round" stroke-linecap="round"/>' % crack
    for cx, cy, r in ((20, 38, 2), (64, 62, 1.6), (26, 66, 1.4), (68, 20, 1.5)):
        b += '<circle cx="%s" cy="%s" r="%s" fill="#4A423D" fill-opacity="0.5"/>' % (cx, cy, r)
    b += '<path d="M16,9 L42,6.5" stroke="#FFFFFF" stroke-opacity="0.45" stroke-width="2" stroke-linecap="round"/>'
    return defs, b


def metal_body():
    defs = (vgrad('steel', [(0, '#E3E9F0', 1), (0.5, '#AAB5C2', 1), (1, '#7D8898', 1)])
            + vgrad('plate', [(0, '#C8D1DB', 1), (1, '#95A1B0', 1)], 0, 0, 1, 1)
            + rgrad('rivet', [(0, '#FFFFFF', 1), (0.45, '#C5CDD7', 1), (1, '#6C7787', 1)], 0.35, 0.3, 0.7)
            + '<clipPath id="mclip"><rect x="2.5" y="2.5" width="77" height="77" rx="9"/></clipPath>')
    b = '<rect x="2.5" y="2.5" width="77" height="77" rx="9" fill="url(#steel)"/>'
    b += '<g clip-path="url(#mclip)">'
    b += '<polygon points="0,0 82,0 71,11 11,11 11,71 0,82" fill="#FFFFFF" fill-opacity="0.35"/>'
    b += '<polygon points="82,82 0,82 11,71 71,71 71,11 82,0" fill="#000" fill-opacity="0.2"/>'
    b += '</g>'
    b += '<rect x="11" y="11" width="60" height="60" rx="4" fill="url(#plate)" stroke="#6B7686" stroke-width="1.5"/>'
    for i in range(6):   # brushed streaks
        y = 17 + i * 9
        b += '<path d="M15,%s L67,%s" stroke="#FFFFFF" stroke-opacity="%s" stroke-width="1.2"/>' % (
            f(y), f(y - 4), f(0.22 if i % 2 == 0 else 0.12))
    # cross brace
    b += '<path d="M17,17 L65,65 M65,17 L17,65" stroke="#6B7686" stroke-width="5" stroke-linecap="round"/>'
    b += '<path d="M17,17 L65,65 M65,17 L17,65" stroke="#D6DDE6" stroke-width="2.2" stroke-linecap="round"/>'
    for cx, cy in ((17, 17), (65, 17), (17, 65), (65, 65), (41, 41)):
        b += '<circle cx="%s" cy="%s" r="4.2" fill="#000" fill-opacity="0.25" transform="translate(0.8 1)"/>' % (f(cx), f(cy))
        b += '<circle cx="%s" cy="%s" r="4.2" fill="url(#rivet)" stroke="#5A6474" stroke-width="1"/>' % (f(cx), f(cy))
    b += '<rect x="2.5" y="2.5" width="77" height="77" rx="9" fill="none" stroke="#4F5A6A" stroke-width="3"/>'
    return defs, b


def ice_body():
    """A bare tile: a square of the board with a frosted floor, sunk like the empty squares so it
    reads as a place for a piece, marked by bright corners; not a raised block."""
    defs = (vgrad('ice', [(0, '#1E4D8E', 1), (1, '#2E7DBE', 1)])
            + '<clipPath id="iclip"><rect x="4" y="4" width="74" height="74" rx="9"/></clipPath>')
    b = '<rect x="4" y="4" width="74" height="74" rx="9" fill="url(#ice)"/>'
    b += '<g clip-path="url(#iclip)">'
    # frost etched into the floor: a few crossing hairlines and a soft pale patch
    b += '<ellipse cx="41" cy="48" rx="30" ry="22" fill="#9FE6FF" fill-opacity="0.12"/>'
    b += ('<path d="M10,30 L34,16 M8,52 L46,30 L60,12 M20,76 L54,56 L76,44 M46,30 L52,42 M54,56 L50,68"'
          ' stroke="#CFF3FF" stroke-opacity="0.28" stroke-width="1.4" fill="none" stroke-linecap="round"/>')
    # sunk: a shadow under the top edge, a faint light on the bottom edge
    b += '<rect x="4" y="1" width="74" height="8" rx="4" fill="#000" fill-opacity="0.3"/>'
    b += '<path d="M13,76 h56" stroke="#A8E9FF" stroke-opacity="0.45" stroke-width="2" stroke-linecap="round"/>'
    b += '</g>'
    b += '<rect x="5" y="5" width="72" height="72" rx="8.5" fill="none" stroke="#6CCFF5" stroke-opacity="0.55" stroke-width="1.5"/>'
    # bright corners: the square is a target, not a wall
    for (x0, y0, dx, dy) in ((9, 9, 1, 1), (73, 9, -1, 1), (9, 73, 1, -1), (73, 73, -1, -1)):
        d = 'M%s,%s L%s,%s L%s,%s' % (f(x0), f(y0 + 13 * dy), f(x0), f(y0), f(x0 + 13 * dx), f(y0))
        b += '<path d="%s" stroke="#E8FBFF" stroke-width="3.2" fill="none" stroke-linecap="round" stroke-linejoin="round"/>' % d
    b += sparkle(62, 20, 4.5, '#FFFFFF', 0.85)
    return defs, b


def tile_cover_body():
    """Drawn over a coloured cell that lies on a tile: an icy glaze with frosted corners."""
    defs = (vgrad('glaze', [(0, '#E9FAFF', 0.5), (0.5, '#BFEFFF', 0.16), (1, '#9BDFF7', 0.34)])
            + '<clipPath id="cclip"><rect x="2.5" y="2.5" width="77" height="77" rx="10"/></clipPath>')
    b = '<rect x="2.5" y="2.5" width="77" height="77" rx="10" fill="url(#glaze)"/>'
    b += '<g clip-path="url(#cclip)">'
    b += '<polygon points="0,0 30,0 22,8 8,10 6,24 0,32" fill="#FFFFFF" fill-opacity="0.9"/>'
    b += '<polygon points="30,0 22,8 8,10 6,24 0,32 0,40 12,30 14,14 28,12 40,0" fill="#E6F8FF" fill-opacity="0.55"/>'
    b += '<polygon points="82,82 52,82 60,74 74,72 76,58 82,50" fill="#FFFFFF" fill-opacity="0.85"/>'
    b += '<polygon points="82,50 76,58 74,72 60,74 52,82 44,82 58,70 70,68 68,54 82,42" fill="#E6F8FF" fill-opacity="0.5"/>'
    b += '<polygon points="82,0 66,0 82,14" fill="#FFFFFF" fill-opacity="0.7"/>'
    b += '<polygon points="0,82 16,82 0,68" fill="#FFFFFF" fill-opacity="0.7"/>'
    b += '</g>'
    b += '<rect x="4" y="4" width="74" height="74" rx="9" fill="none" stroke="#F4FDFF" stroke-width="3.5" stroke-opacity="0.95"/>'
    b += '<rect x="2.5" y="2.5" width="77" height="77" rx="10" fill="none" stroke="#4FB3DC" stroke-width="2"/>'
    b += sparkle(66, 16, 6, '#FFFFFF')
    b += sparkle(16, 66, 4, '#FFFFFF', 0.9)
    return defs, b


def star4(cx, cy, r, w):
    return ('M{x},{t} Q{xr},{yt} {r_},{y} Q{xr},{yb} {x},{b} Q{xl},{yb} {l},{y} Q{xl},{yt} {x},{t} Z'.format(
        x=f(cx), y=f(cy), t=f(cy - r), b=f(cy + r), l=f(cx - r), r_=f(cx + r),
        xr=f(cx + w), xl=f(cx - w), yt=f(cy - w), yb=f(cy + w)))


def sparkle(cx, cy, r, colour, op=1.0):
    w = r * 0.28
    d = ('M{x},{t} Q{xr},{yr} {r_},{y} Q{xr},{yb} {x},{b} Q{xl},{yb} {l},{y} Q{xl},{yr} {x},{t} Z'.format(
        x=f(cx), y=f(cy), t=f(cy - r), b=f(cy + r), l=f(cx - r), r_=f(cx + r),
        xr=f(cx + w), xl=f(cx - w), yr=f(cy - w), yb=f(cy + w)))
    return '<path d="%s" fill="%s" fill-opacity="%s"/>' % (d, colour, f(op))


def write_block(code, defs, body):
    write('block/%02d.webp.svg' % code, svg(82, 82, body, defs))
    write('block/%d.webp.svg' % (code + 100),
          svg(82, 82, '<g filter="url(#grey)">%s</g>' % body, defs + grey_filter(82, 82)))


def gen_blocks():
    for code, (colour, mark) in BLOCK_COLOURS.items():
        d, b = block_body(colour, mark)
        write_block(code, d, b)
    for code, fn in ((20, stone_body), (21, metal_body), (30, ice_body), (31, tile_cover_body)):
        d, b = fn()
        write_block(code, d, b)
    # 99: the editor's eraser brush (an empty square with an eraser)
    body = '<rect x="4" y="4" width="74" height="74" rx="9" fill="#2E3178" stroke="#FFFFFF" stroke-opacity="0.75" stroke-width="3" stroke-dasharray="9 6"/>'
    body += '<g transform="rotate(-35 41 44)">'
    body += '<rect x="19" y="33" width="46" height="24" rx="5" fill="#000" fill-opacity="0.25" transform="translate(1 3)"/>'
    body += '<rect x="19" y="33" width="46" height="24" rx="5" fill="#F15BB5" stroke="#8E2E68" stroke-width="2.5"/>'
    body += '<rect x="19" y="33" width="18" height="24" rx="5" fill="#3F7CF5" stroke="#1F3F8C" stroke-width="2.5"/>'
    body += '<rect x="22" y="36" width="40" height="6" rx="3" fill="#FFFFFF" fill-opacity="0.45"/>'
    body += '</g>'
    write('block/99.png.svg', svg(82, 82, body))


# ---------------------------------------------------------------- board (656 x 656) and line bar
def gen_board():
    defs = (vgrad('bp', [(0, '#25276A', 1), (1, '#1C1D55', 1)])
            + vgrad('well', [(0, '#25276B', 1), (1, '#343889', 1)]))
    b = '<rect x="0" y="0" width="656" height="656" rx="16" fill="url(#bp)"/>'
    for x in range(8):
        for y in range(8):
            px, py = x * 82 + 4, y * 82 + 4
            tint = '#FFFFFF' if (x + y) % 2 == 0 else '#000000'
            b += '<rect x="%d" y="%d" width="74" height="74" rx="9" fill="url(#well)"/>' % (px, py)
            b += '<rect x="%d" y="%d" width="74" height="74" rx="9" fill="%s" fill-opacity="0.03"/>' % (px, py, tint)
            # inner shadow at the top edge, a soft light at the bottom edge
            b += '<path d="M%d,%d h56" stroke="#000" stroke-opacity="0.28" stroke-width="3" stroke-linecap="round"/>' % (px + 9, py + 2.5)
            b += '<path d="M%d,%d h56" stroke="#8E93E8" stroke-opacity="0.35" stroke-width="2" stroke-linecap="round"/>' % (px + 9, py + 72)
    b += '<rect x="1.5" y="1.5" width="653" height="653" rx="15" fill="none" stroke="#6A70D0" stroke-opacity="0.85" stroke-width="3"/>'
    b += '<path d="M20,3.5 H636" stroke="#FFFFFF" stroke-opacity="0.25" stroke-width="2" stroke-linecap="round"/>'
    write('board/board.webp.svg', svg(656, 656, b, defs))

    # row highlight (rotated 90 degrees for columns): a glowing bar over one line of squares
    defs = (vgrad('hl', [(0, '#FFF6C8', 0.5), (0.5, '#FFD75A', 0.26), (1, '#FFC93C', 0.42)])
            + glow_filter(656, 82, 'hglow', 2.5))
    b = '<rect x="3" y="3" width="650" height="76" rx="12" fill="none" stroke="#FFE38A" stroke-width="5" filter="url(#hglow)"/>'
    b += '<rect x="4" y="4" width="648" height="74" rx="11" fill="url(#hl)"/>'
    b += '<rect x="4" y="4" width="648" height="74" rx="11" fill="none" stroke="#FFFFFF" stroke-opacity="0.95" stroke-width="3"/>'
    b += '<rect x="12" y="9" width="632" height="16" rx="8" fill="#FFFFFF" fill-opacity="0.35"/>'
    write('board/block_01.webp.svg', svg(656, 82, b, defs))


# ---------------------------------------------------------------- digits
# Bounding boxes of Liberation Sans Bold glyphs per 100 units of font size (x0, x1, y0, y1 above
# the baseline), measured once by rasterising each glyph.
GLYPH_BOX = {'0': (4, 52, -1, 70), '1': (6, 53, 0, 69), '2': (3, 52, 0, 70), '3': (2, 52, -1, 70),
             '4': (1, 55, 0, 69), '5': (3, 53, -1, 69), '6': (4, 52, -1, 70), '7': (4, 51, 0, 69),
             '8': (3, 53, -1, 70), '9': (3, 52, -1, 70), ',': (7, 21, -16, 15), '/': (1, 27, -2, 73),
             '+': (5, 53, 10, 58)}


def digit_svg(ch, height, size, fill_stops, stroke, sw, baseline, pad=1, shadow_dy=3, raise_=0):
    x0, x1, _, _ = GLYPH_BOX[ch]
    s = size / 100.0
    gw = (x1 - x0) * s
    w = int(math.ceil(gw + sw + 2 * pad))
    x = (w - gw) / 2 - x0 * s
    y = baseline - raise_
    defs = vgrad('df', fill_stops)
    base = '%s font-size="%s"' % (FONT, f(size))
    b = ('<text x="%s" y="%s" %s fill="#000" fill-opacity="0.35" stroke="#000" stroke-opacity="0.35" '
         'stroke-width="%s" stroke-linejoin="round">%s</text>' % (f(x), f(y + shadow_dy), base, f(sw), ch))
    b += ('<text x="%s" y="%s" %s fill="%s" stroke="%s" stroke-width="%s" stroke-linejoin="round">%s</text>'
          % (f(x), f(y), base, stroke, stroke, f(sw), ch))
    b += '<text x="%s" y="%s" %s fill="url(#df)">%s</text>' % (f(x), f(y), base, ch)
    return w, svg(w, height, b, defs)


def gen_digits():
    # num_top: white game digits with a dark outline, 64 high
    stops = [(0, '#FFFFFF', 1), (0.55, '#FFFFFF', 1), (1, '#CFDBFF', 1)]
    sizes = {}
    # '+' leads the reward amounts ("+%s").
    for ch in '0123456789,+':
        w, text = digit_svg(ch, 64, 71, stops, INK, 8, 55, raise_=8 if ch == ',' else 0)
        write('ingame/num_top%s.webp.svg' % ch, text)
        sizes['num_top%s' % ch] = w
    w, text = digit_svg('/', 64, 64, stops, INK, 8, 54)
    write('ingame/num_topslash.webp.svg', text)
    sizes['num_topslash'] = w
    # score: gold bonus digits, 60 high
    gstops = [(0, '#FFF6C2', 1), (0.45, '#FFD23F', 1), (1, '#FF9F1C', 1)]
    for ch in '0123456789,':
        w, text = digit_svg(ch, 60, 66, gstops, '#8A4B00', 8, 51, raise_=7 if ch == ',' else 0)
        write('ingame/score%s.webp.svg' % ch, text)
        sizes['score%s' % ch] = w
    return sizes


# ---------------------------------------------------------------- hand (tutorial cursor, touch)
def hand(tx, ty, scale, outline=INK):
    """A cartoon pointing hand, fingertip at (tx, ty); drawn 96 x 120 at scale 1."""
    shapes = [
        '<rect x="29" y="4" width="20" height="66" rx="10"/>',                      # index finger
        '<rect x="47" y="42" width="17" height="34" rx="8.5"/>',                    # middle
        '<rect x="61" y="48" width="16" height="32" rx="8"/>',                      # ring
        '<rect x="74" y="55" width="14" height="28" rx="7"/>',                      # little
        '<path d="M24,60 C24,52 30,50 33,56 L36,76 L26,84 C18,78 10,70 8,64 C6,58 12,54 18,58 Z"/>',  # thumb
        '<path d="M26,62 L88,64 L88,92 C88,108 76,116 60,116 L46,116 C34,116 26,106 26,94 Z"/>',     # palm
    ]
    g = '<g transform="translate(%s %s) scale(%s) translate(-39 -4)">' % (f(tx), f(ty), f(scale))
    g += '<g transform="translate(2 4)" fill="#000" fill-opacity="0.25">%s</g>' % ''.join(shapes)
    g += '<g fill="%s" stroke="%s" stroke-width="7" stroke-linejoin="round">%s</g>' % (outline, outline, ''.join(shapes))
    g += '<g fill="url(#skin)">%s</g>' % ''.join(shapes)
    g += ('<path d="M49,56 L49,70 M64,62 L64,76 M77,68 L77,80" stroke="#C9B8D8" stroke-width="2.5" '
          'stroke-linecap="round"/>')
    g += '<path d="M33,12 L33,40" stroke="#FFFFFF" stroke-width="4" stroke-linecap="round" stroke-opacity="0.9"/>'
    g += '</g>'
    return g


SKIN = vgrad('skin', [(0, '#FFFFFF', 1), (1, '#E6E1F2', 1)])


def gen_tutorial():
    # pointing hand, anchor (0.4, 1.0) is the fingertip: x = 0.4 * 100 = 40, top
    b = hand(40, 4, 1.0)
    write('tutorial_cursor.webp.svg', svg(100, 124, b, SKIN))

    # delete target marker: a reticle the size of one square with arrows along its row and column
    W = 150
    c = W / 2
    defs = shadow_filter(W, W, dy=3, blur=2, op=0.3) + rgrad('rc', [(0, '#FFFFFF', 0.35), (1, '#3FA9F5', 0.15)])
    b = '<g filter="url(#shadow)">'
    b += '<rect x="%s" y="%s" width="82" height="82" rx="12" fill="url(#rc)" stroke="#1C6FB8" stroke-width="9"/>' % (f(c - 41), f(c - 41))
    b += '<rect x="%s" y="%s" width="82" height="82" rx="12" fill="none" stroke="#FFFFFF" stroke-width="4.5"/>' % (f(c - 41), f(c - 41))
    for ang in (0, 90, 180, 270):
        b += ('<g transform="rotate(%d %s %s)"><polygon points="%s" fill="#3FA9F5" stroke="#1C6FB8" '
              'stroke-width="3" stroke-linejoin="round"/></g>' % (
                  ang, f(c), f(c), pts([(c - 14, 20), (c, 3), (c + 14, 20)])))
    plus = 'M%s,%s v28 M%s,%s h28' % (f(c), f(c - 14), f(c - 14), f(c))
    b += '<path d="%s" stroke="#1C6FB8" stroke-width="9" stroke-linecap="round"/>' % plus
    b += '<path d="%s" stroke="#FFFFFF" stroke-width="4" stroke-linecap="round"/>' % plus
    b += '</g>'
    write('tutorial_cross.webp.svg', svg(W, W, b, defs))

    # blinking highlight behind a demonstrated item button (button 116 x 116)
    W = 176
    defs = (rgrad('hg', [(0, '#FFF3B0', 0), (0.55, '#FFE27A', 0.0), (0.68, '#FFD23F', 0.85), (0.8, '#FFC93C', 0.55), (1, '#FFC93C', 0)])
            + glow_filter(W, W, 'g', 3))
    b = '<circle cx="88" cy="88" r="88" fill="url(#hg)"/>'
    b += '<rect x="18" y="18" width="140" height="140" rx="34" fill="none" stroke="#FFE27A" stroke-width="8" filter="url(#g)"/>'
    b += '<rect x="18" y="18" width="140" height="140" rx="34" fill="none" stroke="#FFFFFF" stroke-width="4"/>'
    for (x, y, r) in ((30, 26, 9), (150, 150, 8), (154, 30, 6), (22, 146, 5)):
        b += sparkle(x, y, r, '#FFFFFF')
    write('tutorial_itme02.webp.svg', svg(W, W, b, defs))

    # tap hint of the results popup's board view: a tapping hand with ripples
    W, H = 160, 176
    defs = SKIN
    b = ''
    for r, op in ((46, 0.35), (32, 0.6), (18, 0.9)):
        b += '<circle cx="62" cy="52" r="%d" fill="none" stroke="#FFFFFF" stroke-opacity="%s" stroke-width="5"/>' % (r, f(op))
    b += '<circle cx="62" cy="52" r="8" fill="#FFC93C" stroke="#C98A00" stroke-width="2.5"/>'
    b += hand(62, 52, 0.95)
    write('touch.webp.svg', svg(W, H, b, defs))


# ---------------------------------------------------------------- effects
def gen_effects():
    # flash over a destroyed square: shrinks to nothing (scale 1 -> 0)
    W = 104
    defs = (rgrad('fl', [(0, '#FFFFFF', 1), (0.55, '#FFFFFF', 0.95), (0.8, '#FFF3B0', 0.6), (1, '#FFE27A', 0)])
            + glow_filter(W, W, 'g', 5))
    b = '<rect x="8" y="8" width="88" height="88" rx="16" fill="#FFF3B0" filter="url(#g)" opacity="0.9"/>'
    b += '<rect x="12" y="12" width="80" height="80" rx="11" fill="url(#fl)"/>'
    b += '<rect x="12" y="12" width="80" height="80" rx="11" fill="none" stroke="#FFFFFF" stroke-width="4"/>'
    b += sparkle(52, 52, 30, '#FFFFFF')
    write('effect/block2.webp.svg', svg(W, W, b, defs))

    # stretchable beam (nine-slice, middle third stretched), drawn 770 x 68 and 68 x 2610
    W = 69
    defs = rgrad('bm', [(0, '#FFFFFF', 1), (0.38, '#FFFFFF', 1), (0.55, '#9FE3FF', 0.95), (0.78, '#3FA9F5', 0.55), (1, '#3FA9F5', 0)])
    b = '<rect x="0" y="0" width="69" height="69" rx="34.5" fill="url(#bm)"/>'
    write('effect/item_cross.webp.svg', svg(W, W, b, defs))

    # the four frames of the delete burst at the chosen square
    W = 220
    c = W / 2
    for i in range(1, 5):
        t = (i - 1) / 3.0
        defs = (rgrad('core', [(0, '#FFFFFF', 1), (0.5, '#D8F4FF', 0.9), (1, '#3FA9F5', 0)])
                + glow_filter(W, W, 'g', 4))
        b = ''
        ring_r = 26 + 70 * t
        ring_w = 16 * (1 - t) + 3
        ring_op = 0.95 - 0.6 * t
        core_r = [42, 56, 46, 26][i - 1]
        core_op = [1, 1, 0.7, 0.35][i - 1]
        b += '<circle cx="%s" cy="%s" r="%s" fill="url(#core)" opacity="%s"/>' % (f(c), f(c), f(core_r + 20), f(core_op))
        b += '<circle cx="%s" cy="%s" r="%s" fill="none" stroke="#9FE3FF" stroke-width="%s" opacity="%s" filter="url(#g)"/>' % (
            f(c), f(c), f(ring_r), f(ring_w + 6), f(ring_op))
        b += '<circle cx="%s" cy="%s" r="%s" fill="none" stroke="#FFFFFF" stroke-width="%s" opacity="%s"/>' % (
            f(c), f(c), f(ring_r), f(ring_w), f(ring_op))
        # four-pointed star along the row and the column
        arm = [46, 92, 104, 70][i - 1]
        armw = [14, 16, 10, 5][i - 1]
        star_op = [1, 1, 0.85, 0.5][i - 1]
        d = star4(c, c, arm, armw)
        b += '<path d="%s" fill="#BFEFFF" opacity="%s" filter="url(#g)"/>' % (d, f(star_op))
        b += '<path d="%s" fill="#FFFFFF" opacity="%s"/>' % (d, f(star_op))
        # sparks flying out
        for k in range(8):
            a = math.radians(22.5 + 45 * k)
            dist = 30 + 70 * t
            sx, sy = c + dist * math.cos(a), c + dist * math.sin(a)
            b += sparkle(sx, sy, 9 - 5 * t, '#FFFFFF', 1 - 0.55 * t)
        write('effect/item_cross%d.webp.svg' % i, svg(W, W, b, defs))

    # attack orb of versus mode, flies to the opponent's counter
    W = 128
    c = W / 2
    defs = (rgrad('orb', [(0, '#FFFFFF', 1), (0.35, '#FFF3B0', 1), (0.7, '#FFC93C', 0.95), (1, '#FF5A5F', 0)])
            + rgrad('halo', [(0, '#FF9F1C', 0.6), (1, '#FF5A5F', 0)])
            + glow_filter(W, W, 'g', 3))
    b = '<circle cx="64" cy="64" r="62" fill="url(#halo)"/>'
    b += '<polygon points="%s" fill="#FFD23F" opacity="0.9" filter="url(#g)"/>' % pts(star_points(c, c, 58, 24, 8, -90))
    b += '<polygon points="%s" fill="#FFFFFF" opacity="0.85"/>' % pts(star_points(c, c, 50, 14, 8, -67.5))
    b += '<circle cx="64" cy="64" r="30" fill="url(#orb)"/>'
    b += '<polygon points="%s" fill="#FFFFFF" stroke="#FF9F1C" stroke-width="2" stroke-linejoin="round"/>' % pts(
        [(70, 38), (52, 68), (63, 68), (58, 92), (78, 58), (66, 58)])
    write('effect/multi_effect.webp.svg', svg(W, W, b, defs))


# ---------------------------------------------------------------- HUD
def round_button(W, H, cx, cy, r, colour, inner):
    """A free-standing round button (glossy, outlined, drop shadow)."""
    line = darker(colour, 0.35)
    defs = (shadow_filter(W, H) + vgrad('bt', [(0, lighter(colour, 0.3), 1), (1, darker(colour, 0.1), 1)])
            + vgrad('gl', [(0, '#FFFFFF', 0.6), (1, '#FFFFFF', 0)]))
    b = '<g filter="url(#shadow)"><circle cx="%s" cy="%s" r="%s" fill="url(#bt)" stroke="%s" stroke-width="3"/></g>' % (
        f(cx), f(cy), f(r), line)
    b += '<circle cx="%s" cy="%s" r="%s" fill="none" stroke="#000" stroke-opacity="0.18" stroke-width="4"/>' % (f(cx), f(cy + 1), f(r - 4.5))
    b += '<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="url(#gl)"/>' % (f(cx), f(cy - r * 0.45), f(r * 0.68), f(r * 0.38))
    b += inner
    return defs, b


def badge(W, colour, inner, r=18):
    c = W / 2
    line = darker(colour, 0.35)
    defs = (shadow_filter(W, W, dy=2, blur=1.2, op=0.3) + vgrad('bd', [(0, lighter(colour, 0.3), 1), (1, darker(colour, 0.08), 1)]))
    b = '<g filter="url(#shadow)"><circle cx="%s" cy="%s" r="%s" fill="url(#bd)" stroke="%s" stroke-width="2.5"/></g>' % (
        f(c), f(c - 1), f(r), line)
    b += '<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="#FFFFFF" fill-opacity="0.35"/>' % (f(c), f(c - 1 - r * 0.45), f(r * 0.6), f(r * 0.3))
    b += inner
    return defs, b


def coin(cx, cy, r, gid='cn'):
    defs = (vgrad(gid, [(0, '#FFF0A8', 1), (0.5, '#FFC93C', 1), (1, '#F0A500', 1)])
            + vgrad(gid + 'i', [(0, '#F0A500', 1), (1, '#FFE27A', 1)]))
    b = '<circle cx="%s" cy="%s" r="%s" fill="url(#%s)" stroke="#B07400" stroke-width="%s"/>' % (f(cx), f(cy), f(r), gid, f(max(2, r * 0.1)))
    b += '<circle cx="%s" cy="%s" r="%s" fill="url(#%si)"/>' % (f(cx), f(cy), f(r * 0.72), gid)
    b += '<polygon points="%s" fill="#FFF6C8" stroke="#C98A00" stroke-width="%s" stroke-linejoin="round"/>' % (
        pts(star_points(cx, cy + r * 0.04, r * 0.5, r * 0.22)), f(max(1, r * 0.06)))
    b += '<path d="M%s,%s A%s,%s 0 0 1 %s,%s" fill="none" stroke="#FFFFFF" stroke-opacity="0.8" stroke-width="%s" stroke-linecap="round"/>' % (
        f(cx - r * 0.62), f(cy - r * 0.3), f(r * 0.7), f(r * 0.7), f(cx - r * 0.15), f(cy - r * 0.68), f(max(1.5, r * 0.1)))
    return defs, b


def item_icon(kind):
    W = 76
    defs = shadow_filter(W, W, dy=2, blur=1.2, op=0.3)
    if kind == 'boom':       # a round bomb with a burning fuse
        defs += rgrad('bomb', [(0, '#6E6A9A', 1), (0.6, '#35325A', 1), (1, '#1D1B36', 1)], 0.4, 0.38, 0.65)
        b = '<g filter="url(#shadow)">'
        b += '<circle cx="34" cy="46" r="24" fill="url(#bomb)" stroke="#15132A" stroke-width="3"/>'
        b += '<rect x="40" y="16" width="14" height="12" rx="3" transform="rotate(38 47 22)" fill="#8C8AB0" stroke="#15132A" stroke-width="3"/>'
        b += '<path d="M52,16 Q58,6 66,10" fill="none" stroke="#C98A00" stroke-width="3.5" stroke-linecap="round"/>'
        b += '</g>'
        b += '<ellipse cx="26" cy="36" rx="8" ry="5" transform="rotate(-35 26 36)" fill="#FFFFFF" fill-opacity="0.55"/>'
        b += '<polygon points="%s" fill="#FF9F1C"/>' % pts(star_points(67, 9, 9, 4, 6))
        b += '<polygon points="%s" fill="#FFE27A"/>' % pts(star_points(67, 9, 5, 2.2, 6))
    elif kind == 'cross':    # the row-and-column beam
        defs += vgrad('bx', [(0, '#9FE3FF', 1), (1, '#3F7CF5', 1)])
        b = '<g filter="url(#shadow)">'
        b += '<path d="M30,6 h16 v24 h24 v16 h-24 v24 h-16 v-24 h-24 v-16 h24 z" fill="url(#bx)" stroke="#1F3F8C" stroke-width="3" stroke-linejoin="round"/>'
        b += '</g>'
        b += '<path d="M38,10 V66 M10,38 H66" stroke="#FFFFFF" stroke-width="4" stroke-linecap="round" stroke-opacity="0.9"/>'
        b += '<rect x="28" y="28" width="20" height="20" rx="4" fill="#FFFFFF" stroke="#1F3F8C" stroke-width="2.5"/>'
        b += sparkle(60, 14, 7, '#FFFFFF')
    else:                    # shuffle: two arrows chasing round
        defs += vgrad('ar', [(0, '#8FF0BE', 1), (1, '#22A866', 1)])
        arrow = 'M38,10 A28,28 0 0 1 65,30 L72,30 L60,44 L48,30 L55,30 A18,18 0 0 0 38,20 Z'
        b = '<g filter="url(#shadow)">'
        b += '<path d="%s" fill="url(#ar)" stroke="#146B40" stroke-width="3" stroke-linejoin="round"/>' % arrow
        b += '<path d="%s" transform="rotate(180 38 38)" fill="url(#ar)" stroke="#146B40" stroke-width="3" stroke-linejoin="round"/>' % arrow
        b += '</g>'
        b += '<rect x="27" y="27" width="22" height="22" rx="5" fill="#FFD23F" stroke="#A68829" stroke-width="2.5"/>'
        b += '<rect x="30" y="29.5" width="16" height="6" rx="3" fill="#FFFFFF" fill-opacity="0.5"/>'
    return svg(W, W, b, defs)


def gen_hud():
    # game background, 720 x 1280
    defs = (vgrad('sky', [(0, '#2B2D6E', 1), (1, '#5B3B8C', 1)])
            + rgrad('glow', [(0, '#8A7BFF', 0.35), (1, '#8A7BFF', 0)])
            + vgrad('tray', [(0, '#FFFFFF', 0.10), (1, '#FFFFFF', 0.03)])
            + glow_filter(720, 1280, 'soft', 10))
    b = '<rect width="720" height="1280" fill="url(#sky)"/>'
    b += '<ellipse cx="360" cy="722" rx="470" ry="470" fill="url(#glow)"/>'
    # faint scattered block silhouettes and sparkles
    import random
    rnd = random.Random(7)
    for _ in range(26):
        s = rnd.choice((26, 34, 44))
        x, y = rnd.uniform(0, 720), rnd.uniform(0, 1280)
        if 360 < y < 1080 and 10 < x < 710:      # keep the board area clean
            continue
        rot = rnd.uniform(-25, 25)
        b += '<rect x="%s" y="%s" width="%d" height="%d" rx="%s" transform="rotate(%s %s %s)" fill="#FFFFFF" fill-opacity="%s"/>' % (
            f(x - s / 2), f(y - s / 2), s, s, f(s * 0.18), f(rot), f(x), f(y), f(rnd.choice((0.04, 0.05, 0.06))))
    for _ in range(40):
        x, y = rnd.uniform(0, 720), rnd.uniform(0, 1280)
        b += '<circle cx="%s" cy="%s" r="%s" fill="#FFFFFF" fill-opacity="%s"/>' % (
            f(x), f(y), f(rnd.uniform(0.8, 2.0)), f(rnd.uniform(0.15, 0.45)))
    for (x, y, r) in ((60, 1180, 9), (672, 230, 7), (640, 1230, 6), (40, 300, 6)):
        b += sparkle(x, y, r, '#FFFFFF', 0.5)
    # soft halo around the board (screen 31..687 x 230..886 -> image y 394..1050)
    b += '<rect x="25" y="388" width="670" height="670" rx="24" fill="#000" fill-opacity="0.28" filter="url(#soft)"/>'
    b += '<rect x="22" y="385" width="676" height="676" rx="24" fill="none" stroke="#9C8CFF" stroke-opacity="0.35" stroke-width="3"/>'
    # tray shelf behind the three pieces (centre y 130 -> image y 1150)
    b += '<rect x="16" y="1046" width="688" height="212" rx="30" fill="url(#tray)" stroke="#FFFFFF" stroke-opacity="0.12" stroke-width="2"/>'
    for x in (140, 360, 580):
        b += '<ellipse cx="%d" cy="1228" rx="70" ry="8" fill="#000" fill-opacity="0.12"/>' % x
    write('ingame/bg.webp.svg', svg(720, 1280, b, defs))

    # top frame 720 x 168 (centre y 1085): a floating rounded card
    W, H = 720, 168
    defs = (shadow_filter(W, H) + vgrad('tp', [(0, '#4A50A8', 1), (1, '#33387F', 1)])
            + vgrad('tg', [(0, '#FFFFFF', 0.22), (1, '#FFFFFF', 0)]))
    b = '<g filter="url(#shadow)"><rect x="10" y="6" width="700" height="152" rx="24" fill="url(#tp)" stroke="#23265E" stroke-width="3"/></g>'
    b += '<rect x="16" y="11" width="688" height="58" rx="20" fill="url(#tg)"/>'
    b += '<rect x="17" y="13" width="686" height="138" rx="19" fill="none" stroke="#7C82E0" stroke-opacity="0.55" stroke-width="2"/>'
    b += '<path d="M34,146 H686" stroke="#000" stroke-opacity="0.18" stroke-width="4" stroke-linecap="round"/>'
    write('ingame/ui_top.webp.svg', svg(W, H, b, defs))

    # mission bar 420 x 64: an inset well for the mission numbers and icons
    W, H = 420, 64
    defs = vgrad('wl', [(0, '#17194A', 1), (1, '#272A6C', 1)])
    b = '<rect x="2" y="2" width="416" height="60" rx="30" fill="url(#wl)" stroke="#7C82E0" stroke-opacity="0.7" stroke-width="2.5"/>'
    b += '<path d="M30,7 H390" stroke="#000" stroke-opacity="0.35" stroke-width="4" stroke-linecap="round"/>'
    b += '<path d="M32,58 H388" stroke="#FFFFFF" stroke-opacity="0.18" stroke-width="2" stroke-linecap="round"/>'
    write('ingame/ui_topbar.webp.svg', svg(W, H, b, defs))

    # mission fill 404 x 48, inside the bar's well: revealed from the left as the mission gets done,
    # so its round ends meet the bar's
    W, H = 404, 48
    defs = vgrad('mf', [(0, '#7FE8A8', 0.8), (1, '#2FA866', 0.7)])
    b = '<rect x="0" y="0" width="404" height="48" rx="24" fill="url(#mf)"/>'
    b += '<rect x="14" y="5" width="376" height="11" rx="5.5" fill="#FFFFFF" fill-opacity="0.3"/>'
    write('ingame/1stage/mission_fill.webp.svg', svg(W, H, b, defs))

    # pause button 88 x 88
    inner = ('<rect x="31" y="27" width="9" height="28" rx="3" fill="#FFFFFF" stroke="#1C6FB8" stroke-width="2"/>'
             '<rect x="48" y="27" width="9" height="28" rx="3" fill="#FFFFFF" stroke="#1C6FB8" stroke-width="2"/>')
    d, b = round_button(88, 88, 44, 41, 36, BLUE, inner)
    write('ingame/pause.webp.svg', svg(88, 88, b, d))

    # item button 116 x 116: cream tile; icon at (w/2-4, h/2+12) up; badge spot at (w-19, 23) up
    W = 116
    defs = (shadow_filter(W, W) + vgrad('it', [(0, '#FFFFFF', 1), (1, '#F3E6D2', 1)])
            + vgrad('spot', [(0, '#2E3178', 1), (1, '#4A50A8', 1)]))
    b = '<g filter="url(#shadow)"><rect x="5" y="3" width="102" height="102" rx="24" fill="url(#it)" stroke="%s" stroke-width="3.5"/></g>' % FRAME
    b += '<rect x="10" y="8" width="92" height="40" rx="18" fill="#FFFFFF" fill-opacity="0.7"/>'
    b += '<path d="M24,99 H88" stroke="#000" stroke-opacity="0.12" stroke-width="5" stroke-linecap="round"/>'
    b += '<circle cx="97" cy="93" r="18" fill="url(#spot)" stroke="#FFFFFF" stroke-width="3"/>'
    write('ingame/1stage/item_00.webp.svg', svg(W, W, b, defs))

    for kind in ('boom', 'cross', 'switch'):
        write('ingame/1stage/item_ingame_%s.webp.svg' % kind, item_icon(kind))

    # plus badge (stock 0: buy more) and infinity badge (free tutorial item), 42 x 42
    inner = ('<path d="M21,11.5 V28.5 M12.5,20 H29.5" stroke="%s" stroke-width="8" stroke-linecap="round"/>'
             '<path d="M21,11.5 V28.5 M12.5,20 H29.5" stroke="#FFFFFF" stroke-width="4.5" stroke-linecap="round"/>') % darker(GREEN, 0.4)
    d, b = badge(42, GREEN, inner)
    write('ingame/1stage/item_+.webp.svg', svg(42, 42, b, d))
    inf = 'M21,20 C17,14 10,14 10,20 C10,26 17,26 21,20 C25,14 32,14 32,20 C32,26 25,26 21,20 Z'
    inner = ('<path d="%s" fill="none" stroke="%s" stroke-width="7" stroke-linejoin="round"/>'
             '<path d="%s" fill="none" stroke="#FFFFFF" stroke-width="3.5" stroke-linejoin="round"/>') % (inf, '#8A5A00', inf)
    d, b = badge(42, GOLD, inner)
    write('ingame/oo.webp.svg', svg(42, 42, b, d))

    # "STAGE" label over the level number (scale 0.6)
    W, H = 200, 52
    b = outlined_text(100, 37, 'STAGE', 44, '#FFE27A', '#8A4B00', 8, extra='letter-spacing="1"')
    write('ingame/1stage/stage.webp.svg', svg(W, H, b))

    # classic coin counter in the top bar: coin with a plate for the number (number at -23)
    W, H = 100, 100
    cd, cb = coin(50, 40, 27)
    b = '<rect x="14" y="59" width="72" height="26" rx="13" fill="#17194A" fill-opacity="0.85" stroke="#7C82E0" stroke-opacity="0.7" stroke-width="2"/>'
    b = '<g filter="url(#shadow)">' + cb + '</g>' + b
    write('ingame/2classic/classic_coin.webp.svg', svg(W, H, b, cd + shadow_filter(W, H, dy=3, blur=1.5, op=0.3)))

    # coin carried by a board square (on an 82 square) and its grey twin
    W = 50
    cd, cb = coin(25, 24, 20)
    sd = shadow_filter(W, W, dy=2, blur=1.2, op=0.35)
    body = '<g filter="url(#shadow)">' + cb + '</g>'
    write('ingame/2classic/block_coin.webp.svg', svg(W, W, body, cd + sd))
    write('ingame/2classic/block_coin2.webp.svg',
          svg(W, W, '<g filter="url(#grey)">%s</g>' % body, cd + sd + grey_filter(W, W)))

    # results title and score label of classic mode
    W, H = 440, 104
    defs = (shadow_filter(W, H) + vgrad('rb', [(0, lighter(BLUE, 0.25), 1), (1, darker(BLUE, 0.12), 1)]))
    rib = '<g filter="url(#shadow)">'
    rib += '<polygon points="6,30 56,30 56,88 6,88 24,59" fill="%s" stroke="%s" stroke-width="3" stroke-linejoin="round"/>' % (darker(BLUE, 0.25), darker(BLUE, 0.45))
    rib += '<polygon points="434,30 384,30 384,88 434,88 416,59" fill="%s" stroke="%s" stroke-width="3" stroke-linejoin="round"/>' % (darker(BLUE, 0.25), darker(BLUE, 0.45))
    rib += '<rect x="40" y="10" width="360" height="72" rx="18" fill="url(#rb)" stroke="%s" stroke-width="3"/>' % darker(BLUE, 0.45)
    rib += '</g>'
    rib += '<rect x="48" y="15" width="344" height="26" rx="13" fill="#FFFFFF" fill-opacity="0.3"/>'
    rib += outlined_text(220, 64, 'CLASSIC', 46, '#FFFFFF', darker(BLUE, 0.45), 7, shadow=0, extra='letter-spacing="2"')
    write('ingame/2classic/classic.webp.svg', svg(W, H, rib, defs))

    W, H = 220, 56
    b = outlined_text(110, 42, 'SCORE', 40, '#FFFFFF', FRAME, 8, shadow=0.2, extra='letter-spacing="2"')
    write('ingame/2classic/score.webp.svg', svg(W, H, b))

    # versus: ready / go / vs / clock
    W, H = 520, 170
    defs = vgrad('rd', [(0, '#FFF6C2', 1), (0.5, '#FFD23F', 1), (1, '#FF9F1C', 1)])
    b = outlined_text(260, 122, 'READY', 118, 'url(#rd)', '#7A3E00', 14, shadow=0.35, extra='letter-spacing="4"')
    for (x, y, r) in ((22, 40, 14), (500, 130, 12), (488, 30, 8)):
        b += sparkle(x, y, r, '#FFFFFF')
    write('ingame/3multi/ready.webp.svg', svg(W, H, b, defs))

    W, H = 400, 230
    defs = vgrad('go', [(0, '#C8FFE0', 1), (0.5, '#3CCB7F', 1), (1, '#1E9C5A', 1)])
    b = outlined_text(200, 172, 'GO!', 180, 'url(#go)', '#0E5A33', 16, shadow=0.35, extra='letter-spacing="2"')
    for (x, y, r) in ((30, 50, 16), (370, 190, 12), (364, 36, 10)):
        b += sparkle(x, y, r, '#FFFFFF')
    write('ingame/3multi/go.webp.svg', svg(W, H, b, defs))

    W, H = 128, 100
    defs = (shadow_filter(W, H) + vgrad('vs', [(0, '#FFF6C2', 1), (0.5, '#FFC93C', 1), (1, '#FF9F1C', 1)]))
    b = '<g filter="url(#shadow)"><polygon points="%s" fill="%s" stroke="#8E1F2A" stroke-width="3" stroke-linejoin="round"/></g>' % (
        pts([(64, 4), (78, 26), (108, 14), (98, 44), (124, 52), (98, 64), (106, 92), (78, 80), (64, 96), (50, 80), (22, 92), (30, 64), (4, 52), (30, 44), (20, 14), (50, 26)]), RED)
    b += outlined_text(64, 66, 'VS', 46, 'url(#vs)', '#7A1F28', 8, shadow=0, extra='font-style="italic"')
    write('ingame/3multi/vs.webp.svg', svg(W, H, b, defs))

    # clock frame 170 x 68: gauge well centred at x 33, number at x 120
    W, H = 170, 68
    defs = shadow_filter(W, H, dy=3, blur=1.5) + vgrad('cf', [(0, '#4A50A8', 1), (1, '#2E3178', 1)])
    b = '<g filter="url(#shadow)"><rect x="6" y="7" width="158" height="54" rx="27" fill="url(#cf)" stroke="#1C1D55" stroke-width="3"/>'
    b += '<circle cx="33" cy="34" r="30" fill="#FFF8EE" stroke="#1C1D55" stroke-width="3"/></g>'
    b += '<circle cx="33" cy="34" r="25" fill="#2A2740" fill-opacity="0.85"/>'
    b += '<rect x="82" y="14" width="76" height="40" rx="20" fill="#17194A" fill-opacity="0.8"/>'
    b += '<rect x="27" y="0.5" width="12" height="6" rx="2" fill="#FFF8EE" stroke="#1C1D55" stroke-width="2"/>'
    b += '<path d="M14,18 A24,24 0 0 1 24,10" stroke="#FFFFFF" stroke-width="3" fill="none" stroke-linecap="round" stroke-opacity="0.9"/>'
    write('ingame/3multi/multi_time.webp.svg', svg(W, H, b, defs))

    # radial gauge swept by the progress display (50 x 50 disc in the frame's well)
    W = 50
    defs = rgrad('gg', [(0, '#B8FFD8', 1), (0.7, '#3CCB7F', 1), (1, '#1E9C5A', 1)], 0.4, 0.35, 0.7)
    b = '<circle cx="25" cy="25" r="24" fill="url(#gg)"/>'
    b += '<circle cx="25" cy="25" r="8" fill="#FFFFFF" fill-opacity="0.35"/>'
    write('ingame/3multi/multi_time_gage.webp.svg', svg(W, W, b, defs))


def main():
    gen_blocks()
    gen_board()
    sizes = gen_digits()
    gen_tutorial()
    gen_effects()
    gen_hud()
    for rel in written:
        print(rel)
    print('digit widths:', ' '.join('%s=%d' % kv for kv in sorted(sizes.items())))


if __name__ == '__main__':
    main()
