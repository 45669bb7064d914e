#!/usr/bin/env python3
"""Review aid for the game-screen art: rasterises the SVGs that gen_ingame.py writes and
composes (1) a contact sheet of them all and (2) mock game screens with the images placed where
the game places them (design coordinates, y up). Output PNGs go to OUT (default /tmp/ingame_sheet).
    python3 tools/art/ingame_sheet.py [OUT]"""

import base64
import os
import subprocess
import sys

ART = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'resources', 'art')
OUT = sys.argv[1] if len(sys.argv) > 1 else '/tmp/ingame_sheet'
MINE = ('block/', 'board/', 'effect/', 'ingame/', 'tutorial', 'touch')
OTHERS = ('ingame/result_', 'ingame/resutl_', 'ingame/reward_', 'ingame/1stage/clear', 'ingame/1stage/fail',
          'ingame/1stage/continue_coin', 'ingame/2classic/best', 'ingame/2classic/reward',
          'ingame/2classic/classic_trophy', 'ingame/3multi/win', 'ingame/3multi/lose', 'ingame/3multi/draw')


def raster(rel):
    png = os.path.join(OUT, 'png', rel[:-4] + '.png')
    os.makedirs(os.path.dirname(png), exist_ok=True)
    subprocess.run(['rsvg-convert', '-f', 'png', '-o', png, os.path.join(ART, rel)], check=True)
    return png


def size_of(rel):
    head = open(os.path.join(ART, rel)).read(400)
    import re
    m = re.search(r'width="(\d+)" height="(\d+)"', head)
    return int(m.group(1)), int(m.group(2))


def data_uri(png):
    return 'data:image/png;base64,' + base64.b64encode(open(png, 'rb').read()).decode()


def mine():
    out = []
    for dp, _, fs in os.walk(ART):
        for fn in fs:
            if not fn.endswith('.svg'):
                continue
            rel = os.path.relpath(os.path.join(dp, fn), ART)
            if rel.startswith(MINE) and not rel.startswith(OTHERS):
                out.append(rel)
    return sorted(out)


def contact_sheet(files):
    pngs = {rel: raster(rel) for rel in files}
    cols, cell_w, x, y, row_h, items = 1400, 0, 10, 10, 0, []
    for rel in files:
        w, h = size_of(rel)
        s = min(1.0, 330.0 / w, 330.0 / h)
        dw, dh = w * s, h * s
        if x + max(dw, 150) > cols:
            x, y = 10, y + row_h + 30
            row_h = 0
        items.append((rel, x, y, dw, dh))
        x += max(dw, 150) + 14
        row_h = max(row_h, dh)
    H = y + row_h + 40
    body = ['<rect width="%d" height="%d" fill="#8C8C9A"/>' % (cols, H)]
    for rel, x, y, dw, dh in items:
        body.append('<rect x="%g" y="%g" width="%g" height="%g" fill="#B9B9C6"/>' % (x, y, dw, dh))
        body.append('<image x="%g" y="%g" width="%g" height="%g" xlink:href="%s"/>' % (x, y, dw, dh, data_uri(pngs[rel])))
        label = rel.replace('.webp.svg', '').replace('.png.svg', '.png')
        body.append('<text x="%g" y="%g" font-family="Liberation Sans" font-size="11" fill="#000">%s %dx%d</text>'
                    % (x, y + dh + 12, label, *size_of(rel)))
    return write_svg('contact', cols, H, ''.join(body))


def write_svg(name, w, h, body):
    path = os.path.join(OUT, name + '.svg')
    with open(path, 'w') as fh:
        fh.write('<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" '
                 'width="%d" height="%d" viewBox="0 0 %d %d">%s</svg>' % (w, h, w, h, body))
    png = os.path.join(OUT, name + '.png')
    subprocess.run(['rsvg-convert', '-f', 'png', '-o', png, path], check=True)
    return png


class Screen:
    def __init__(self):
        self.parts = []

    def put(self, rel, x, y, scale=1.0, rot=0, opacity=1.0, anchor=(0.5, 0.5)):
        """Place an image like a sprite: position in design units (y up), anchor in the image."""
        w, h = size_of(rel)
        png = os.path.join(OUT, 'png', rel[:-4] + '.png')
        if not os.path.exists(png):
            raster(rel)
        sy = 1280 - y
        self.parts.append('<g transform="translate(%g %g) rotate(%g) scale(%g)" opacity="%g">'
                          '<image x="%g" y="%g" width="%d" height="%d" xlink:href="%s"/></g>' % (
                              x, sy, rot, scale, opacity, -anchor[0] * w, -(1 - anchor[1]) * h, w, h, data_uri(png)))

    def number(self, prefix, text, x, y, scale, align=1):
        widths = []
        for ch in text:
            name = 'slash' if ch == '/' else ch
            rel = 'ingame/%s%s.webp.svg' % (prefix, name)
            widths.append((rel, size_of(rel)[0]))
        total = sum(w for _, w in widths)
        off = 0
        for rel, w in widths:
            base = {0: 0, 1: -total / 2}.get(align, -total)
            self.put(rel, x + (base + off + w / 2) * scale, y, scale)
            off += w

    def save(self, name):
        return write_svg(name, 720, 1280, ''.join(self.parts))


def board_cells(scr, cells):
    for (x, y), code in cells.items():
        scr.put('block/%02d.webp.svg' % code if code < 100 else 'block/%d.webp.svg' % code,
                31 + 82 * x + 41, 230 + 82 * y + 41)


def mock_screens():
    # stage game with a score mission, a half-full board, highlight, tray and item buttons
    s = Screen()
    s.put('ingame/bg.webp.svg', 360, 640)
    s.put('ingame/ui_top.webp.svg', 360, 1085)
    s.put('ingame/pause.webp.svg', 660, 1085)
    s.put('board/board.webp.svg', 31, 230, anchor=(0, 0))
    cells = {}
    import random
    rnd = random.Random(3)
    for x in range(8):
        for y in range(8):
            if rnd.random() < 0.45 and y < 6:
                cells[(x, y)] = rnd.randint(1, 8)
    cells[(2, 5)] = 20
    cells[(5, 4)] = 21
    cells[(6, 6)] = 30
    cells[(1, 6)] = 30
    cells[(4, 2)] = 3
    board_cells(s, cells)
    s.put('block/31.webp.svg', 31 + 82 * 4 + 41, 230 + 82 * 2 + 41)
    s.number('num_top', '3', 31 + 82 * 2 + 41, 230 + 82 * 5 + 41, 0.55)
    s.number('num_top', '2', 31 + 82 * 6 + 41, 230 + 82 * 6 + 41, 0.55)
    s.number('num_top', '1', 31 + 82 * 1 + 41, 230 + 82 * 6 + 41, 0.55)
    s.put('ingame/2classic/block_coin.webp.svg', 31 + 82 * 0 + 41, 230 + 82 * 0 + 41)
    s.put('board/block_01.webp.svg', 31 + 328, 230 + 82 * 3 + 41)
    s.put('board/block_01.webp.svg', 31 + 82 * 6 + 41, 230 + 328, rot=90)
    s.put('ingame/1stage/stage.webp.svg', 80, 1110, 0.6)
    s.number('num_top', '128', 80, 1075, 0.8)
    s.put('ingame/ui_topbar.webp.svg', 360, 1085)
    s.number('num_top', '1,250', 335, 1085, 0.37, align=2)
    s.put('ingame/num_topslash.webp.svg', 360, 1085, 0.37)
    s.number('num_top', '3,000', 385, 1085, 0.37, align=0)
    for i, (kind, stock) in enumerate((('boom', '3'), ('cross', None), ('switch', 'oo'))):
        bx = 180 + 180 * i
        s.put('ingame/1stage/item_00.webp.svg', bx, 955)
        s.put('ingame/1stage/item_ingame_%s.webp.svg' % kind, bx - 58 + 54, 955 - 58 + 70)
        if stock == 'oo':
            s.put('ingame/oo.webp.svg', bx - 58 + 97, 955 - 58 + 23)
        elif stock:
            s.number('num_top', stock, bx - 58 + 97, 955 - 58 + 23, 0.3)
        else:
            s.put('ingame/1stage/item_+.webp.svg', bx - 58 + 97, 955 - 58 + 23)
    # tray: 641, 534, 131 at scale 0.42
    for px, shape in ((140, [(0, 0), (1, 0), (0, -1), (1, -1)]), (360, [(-1, 0), (0, 0), (1, 0)]),
                      (580, [(0, 0), (1, 0), (0, -1)])):
        xs = [c[0] for c in shape]
        ys = [c[1] for c in shape]
        cx, cy = (min(xs) + max(xs)) / 2, (min(ys) + max(ys)) / 2
        code = {140: 6, 360: 5, 580: 1}[px]
        for dx, dy in shape:
            s.put('block/%02d.webp.svg' % code, px + (dx - cx) * 82 * 0.42, 130 + (dy - cy) * 82 * 0.42, 0.42)
    s.number('score', '120', 31 + 82 * 3 + 41, 230 + 82 * 3 + 41, 1.2)
    s.put('effect/block2.webp.svg', 31 + 82 * 7 + 41, 230 + 82 * 3 + 41)
    s.save('mock_stage')

    # classic game, versus top bar and big overlays
    s = Screen()
    s.put('ingame/bg.webp.svg', 360, 640)
    s.put('ingame/ui_top.webp.svg', 360, 1085)
    s.put('ingame/pause.webp.svg', 660, 1085)
    s.put('board/board.webp.svg', 31, 230, anchor=(0, 0))
    grey = {}
    for x in range(8):
        for y in range(8):
            if (x * 3 + y * 5) % 7 < 4:
                grey[(x, y)] = 100 + 1 + (x + y) % 8
    grey[(3, 3)] = 120
    grey[(4, 4)] = 121
    grey[(5, 5)] = 130
    board_cells(s, grey)
    s.put('block/131.webp.svg', 31 + 82 * 0 + 41, 230 + 82 * 0 + 41)
    s.put('ingame/2classic/block_coin2.webp.svg', 31 + 82 * 1 + 41, 230 + 82 * 1 + 41)
    s.put('ingame/2classic/classic_coin.webp.svg', 75, 1085)
    s.number('num_top', '12', 75, 1062, 0.3)
    s.number('num_top', '8,420', 330, 1085, 0.51, align=2)
    s.number('num_top', '1,360', 390, 1085, 0.51, align=0)
    s.put('ingame/3multi/multi_time.webp.svg', 360, 1185)
    s.put('ingame/3multi/multi_time_gage.webp.svg', 360 - 85 + 33, 1185)
    s.number('num_top', '42', 360 - 85 + 120, 1185, 0.5)
    s.put('ingame/3multi/vs.webp.svg', 360, 960)
    s.number('num_top', '300', 190, 975, 0.64)
    s.number('num_top', '181', 530, 975, 0.64)
    s.put('ingame/3multi/ready.webp.svg', 360, 700)
    s.put('ingame/3multi/go.webp.svg', 360, 480)
    s.put('effect/multi_effect.webp.svg', 600, 600, 0.8)
    s.put('tutorial_cross.webp.svg', 31 + 82 * 4 + 41, 230 + 82 * 4 + 41)
    s.put('effect/item_cross2.webp.svg', 31 + 82 * 1 + 41, 230 + 82 * 6 + 41)
    s.put('tutorial_cursor.webp.svg', 113, 558, anchor=(0.4, 1.0))
    s.put('touch.webp.svg', 360, 100)
    s.put('tutorial_itme02.webp.svg', 560, 130)
    s.save('mock_classic')


if __name__ == '__main__':
    os.makedirs(OUT, exist_ok=True)
    files = mine()
    print(contact_sheet(files))
    mock_screens()
    print(os.path.join(OUT, 'mock_stage.png'), os.path.join(OUT, 'mock_classic.png'))
