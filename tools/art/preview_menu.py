#!/usr/bin/env python3
"""Looks at the menu art the way a player meets it: rasterises every menu SVG and composes
(1) a contact sheet of all images and (2) mock screens (main menu, both side panels, intro)
with the images at the design positions the game uses. Writes PNGs to a scratch directory:

    python3 tools/art/preview_menu.py [OUT_DIR]     # default /tmp/menu_preview

Only a checking aid; the build does not use it."""

import base64
import os
import subprocess
import sys

sys.dont_write_bytecode = True  # no __pycache__ beside the sources
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from svgkit import REPO

ART = os.path.join(REPO, "resources", "art")
OUT = sys.argv[1] if len(sys.argv) > 1 else "/tmp/menu_preview"


def render(svg, png):
    subprocess.run(["rsvg-convert", "-f", "png", "-o", png, svg], check=True)


def size_of(svg):
    import re
    with open(svg, encoding="utf-8") as f:
        head = f.read(400)
    m = re.search(r'width="(\d+)" height="(\d+)"', head)
    return int(m.group(1)), int(m.group(2))


images = {}


def load_all():
    os.makedirs(OUT, exist_ok=True)
    for sub in ("main_menu", "etc", "adreward", "ingame", "popup", "gdpr", "."):
        for name in sorted(os.listdir(os.path.join(ART, sub))):
            if not name.endswith(".svg") or (sub != "main_menu" and sub != "etc" and not (
                    name.startswith("num_top") or name.startswith("ad_reward_main") or name in (
                    "menu.webp.svg", "retry.webp.svg", "continue.webp.svg", "bt_option_gdpr.webp.svg",
                    "popup_bg.webp.svg"))):
                continue
            svg = os.path.join(ART, sub, name)
            key = sub + "/" + name[:-4]
            png = os.path.join(OUT, key.replace("/", "__") + ".png")
            render(svg, png)
            with open(png, "rb") as f:
                data = base64.b64encode(f.read()).decode()
            images[key.replace("./", "")] = (size_of(svg), "data:image/png;base64," + data)


def img(key, x, y, ax=0.5, ay=0.5, sx=1.0, sy=1.0, H=1280, opacity=1.0):
    """An image placed like a sprite: position in design units (origin bottom-left), anchor, scale."""
    (w, h), uri = images[key]
    left = x - ax * w * abs(sx)
    top = H - (y + (1 - ay) * h * abs(sy))
    tr = ""
    if sx < 0:
        tr = ' transform="translate(%g 0) scale(-1 1) translate(%g 0)"' % (2 * left + w * abs(sx), 0)
    return ('<image x="%g" y="%g" width="%g" height="%g" href="%s" preserveAspectRatio="none" opacity="%g"%s/>'
            % (left, top, w * abs(sx), h * abs(sy), uri, opacity, tr))


def nine(key, x, y, w, h, ax, ay, H=1280):
    """A nine-slice image (middle third stretches) sized w x h."""
    (iw, ih), uri = images[key]
    cw, ch = iw / 3.0, ih / 3.0
    left = x - ax * w
    top = H - (y + (1 - ay) * h)
    xs = [(0, cw, 0, cw), (cw, cw, cw, w - 2 * cw), (2 * cw, cw, w - cw, cw)]
    ys = [(0, ch, 0, ch), (ch, ch, ch, h - 2 * ch), (2 * ch, ch, h - ch, ch)]
    parts = []
    for sx, sw, dx, dw in xs:
        for sy, sh, dy, dh in ys:
            parts.append('<svg x="%g" y="%g" width="%g" height="%g" viewBox="%g %g %g %g" preserveAspectRatio="none">'
                         '<image width="%g" height="%g" href="%s"/></svg>'
                         % (left + dx, top + dy, dw, dh, sx, sy, sw, sh, iw, ih, uri))
    return "".join(parts)


def number(n, x, y, H=1280):
    (iw, ih), uri = images["main_menu/map_num.webp"]
    s = str(n)
    w = 20 * len(s)
    parts = []
    for i, c in enumerate(s):
        g = int(c)
        left = x - w / 2 + 20 * i
        top = H - (y + 15)
        parts.append('<svg x="%g" y="%g" width="20" height="30" viewBox="%d 0 20 30"><image width="%d" height="%d" href="%s"/></svg>'
                     % (left, top, 20 * g, iw, ih, uri))
    return "".join(parts)


def digits(text, right, y, scale):
    keys = ["ingame/num_top%s.webp" % c for c in text]
    total = sum(images[k][0][0] for k in keys) * scale
    x = right - total
    parts = []
    for k in keys:
        (w, h), _ = images[k]
        parts.append(img(k, x + w * scale / 2, y, sx=scale, sy=scale))
        x += w * scale
    return "".join(parts)


def screen(name, body, w=720, h=1280):
    svg = os.path.join(OUT, name + ".svg")
    with open(svg, "w") as f:
        f.write('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">%s</svg>'
                % (w, h, w, h, "".join(body)))
    render(svg, os.path.join(OUT, name + ".png"))


def main_menu_mock(clear_level=12, base_row=2):
    b = [img("main_menu/menu_bg.webp", 360, 640)]
    b.append('<svg x="0" y="250" width="720" height="890" viewBox="0 250 720 890" overflow="hidden">')
    for i in range(8):
        r = base_row + i
        bx, by = 83, 140 + 115 + 188 * i
        b.append(nine("main_menu/map_way1.webp", bx, by, 560, 36, 0, 0.5))
    for i in range(8):
        r = base_row + i
        for j in (0, 4):
            n = 5 * r + j + 1 if r % 2 == 0 else 5 * r + 5 - j
            if n % 5 == 1 and n > 1:
                bx, by = 83 + 140 * j, 140 + 115 + 188 * i
                b.append(nine("main_menu/map_way1.webp", bx, by, 36, 188, 0.5, 1.0))
    for i in reversed(range(8)):
        r = base_row + i
        for j in range(5):
            n = 5 * r + j + 1 if r % 2 == 0 else 5 * r + 5 - j
            bx, by = 83 + 140 * j, 140 + 115 + 188 * i
            state = "stage_clear" if n <= clear_level else "stage_unlock" if n == clear_level + 1 else "stage_lock"
            b.append(img("main_menu/%s.webp" % state, bx, by))
            if n <= clear_level + 1:
                b.append(number(n, bx, by))
    b.append('</svg>')
    return b


def panel_ui(b, title="title0"):
    b.append(img("main_menu/%s.webp" % title, 360, 1280, 0.5, 1.0))
    b.append(img("main_menu/end.webp", 670, 1230))
    (cw, ch), _ = images["main_menu/menu_common.webp"]
    bar_y = 1125 - ch / 2
    b.append(img("main_menu/menu_common.webp", 360, bar_y))
    b.append(img("main_menu/menu_google.webp", 50, bar_y + 5))
    b.append(img("main_menu/menu_option.webp", 670, bar_y + 5))
    b.append(img("main_menu/menu_share.webp", 590, bar_y + 5))
    b.append(img("main_menu/menu_more.webp", 510, bar_y + 5))
    b.append(img("main_menu/menu_leader.webp", 430, bar_y + 5))
    b.append(img("main_menu/menu_achieve.webp", 350, bar_y + 5))
    b.append(img("adreward/ad_reward_main.webp", 200, bar_y + 5))
    (gw, gh), _ = images["main_menu/ui_coin.webp"]
    b.append(img("main_menu/ui_coin.webp", 150, bar_y - 90))
    gx0, gy0 = 150 - gw / 2, bar_y - 90 - gh / 2
    b.append(img("main_menu/ui_+.webp", gx0 + gw - 35, gy0 + gh / 2 + 5))
    b.append(digits("12,345", gx0 + gw - 60, gy0 + gh / 2 + 5, 0.37))
    (mw, mh), _ = images["main_menu/menu_mode.webp"]
    b.append(img("main_menu/menu_mode.webp", 360, mh / 2))
    b.append(img("main_menu/button_shop.webp", 80, mh / 2 - 15))
    b.append(img("main_menu/button_classic.webp", 290, mh / 2 - 15))
    b.append(img("main_menu/button_multiplay.webp", 570, mh / 2 - 15))


def side_panel(b, settings):
    b.append('<rect width="720" height="1280" fill="#000" opacity="0.8"/>')
    (pw, ph), _ = images["main_menu/slide.webp"]
    if not settings:
        b.append(img("main_menu/slide.webp", 0, 0, 0, 0))
        b.append(img("main_menu/menu_google.webp", 50, 1075))
        for y, k in ((925, "slide_multi"), (805, "slide_achieve"), (685, "slide_leader"), (565, "slide_friends"),
                     (445, "slide_invite"), (195, "slide_signin")):
            b.append(img("main_menu/%s.webp" % k, pw / 2, y))
        b.append('<text x="%g" y="%g" font-family="Liberation Sans" font-size="20" fill="#FFF" text-anchor="middle">1.0.0</text>' % (pw / 2, 1280 - 30 + 7))
    else:
        b.append('<g transform="translate(1080 0) scale(-1 1)">' + img("main_menu/slide.webp", 360, 0, 0, 0) + '</g>')
        b.append('<g transform="translate(1340 0) scale(-1 1)">' + img("main_menu/slide_option.webp", 670, 1080) + '</g>')
        for y, k in ((925, "slide_soundon"), (805, "slide_youtube"), (685, "slide_reward"), (565, "slide_review"),
                     (445, "slide_help"), (325, "slide_share")):
            b.append(img("main_menu/%s.webp" % k, 720 - pw / 2, y))
        (rw, rh), _ = images["main_menu/slide_reward.webp"]
        lx, ly = 720 - pw / 2 - rw / 2 + rw / 2 + 35, 685 - rh / 2 + rh / 2 - 15
        b.append('<text x="%g" y="%g" font-family="Liberation Sans" font-size="20" fill="#FFF" text-anchor="middle">3F9A1C27B0E4</text>' % (lx, 1280 - ly + 7))
        b.append('<text x="%g" y="%g" font-family="Liberation Sans" font-size="20" fill="#FFF" text-anchor="middle">1.0.0</text>' % (720 - pw / 2, 1280 - 30 + 7))


def contact_sheet():
    keys = sorted(k for k in images if k.startswith(("main_menu/", "etc/")))
    x, y, row_h = 10, 10, 0
    W = 1500
    parts = []
    for k in keys:
        (w, h), uri = images[k]
        if k.endswith("menu_bg.webp") or k.endswith("slide.webp"):
            w, h = w / 4, h / 4
        if x + w > W - 10:
            x, y, row_h = 10, y + row_h + 34, 0
        parts.append('<rect x="%g" y="%g" width="%g" height="%g" fill="none" stroke="#666" stroke-dasharray="3 3"/>' % (x, y, w, h))
        parts.append('<image x="%g" y="%g" width="%g" height="%g" href="%s" preserveAspectRatio="none"/>' % (x, y, w, h, uri))
        parts.append('<text x="%g" y="%g" font-family="Liberation Sans" font-size="12" fill="#ddd">%s %dx%d</text>'
                     % (x, y + h + 14, k.split("/")[1].replace(".svg", ""), images[k][0][0], images[k][0][1]))
        x += max(w, 120) + 14
        row_h = max(row_h, h)
    H = y + row_h + 40
    screen("contact", ['<rect width="%d" height="%d" fill="#3b3b48"/>' % (W, H)] + parts, W, int(H))


def main():
    load_all()
    contact_sheet()
    b = main_menu_mock()
    panel_ui(b)
    screen("mock_main", b)
    for t in ("title1", "title2"):
        b = main_menu_mock(0, 0)
        panel_ui(b, t)
        screen("mock_main_" + t, b)
    b = main_menu_mock(996, 192)
    panel_ui(b)
    side_panel(b, False)
    screen("mock_google", b)
    b = main_menu_mock()
    panel_ui(b)
    side_panel(b, True)
    screen("mock_settings", b)
    b = main_menu_mock()
    panel_ui(b)
    b.append('<rect width="720" height="1280" fill="#000" opacity="0.8"/>')
    b.append(nine("popup_bg.webp", 360, 350, 565, 600, 0.5, 0.5))
    for y, k in ((535, "main_menu/slide_soundon.webp"), (410, "popup/menu.webp"), (285, "popup/retry.webp"), (160, "popup/continue.webp")):
        b.append(img(k, 360, y))
    screen("mock_pause", b)
    screen("mock_intro", ['<rect width="720" height="1280" fill="#FFF"/>', img("etc/CI_vantelo.png", 360, 640)])
    print("preview written to", OUT)


if __name__ == "__main__":
    main()
