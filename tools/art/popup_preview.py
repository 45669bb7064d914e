#!/usr/bin/env python3
"""Lays the popup art out as the screens place it (720x1280 design units, origin bottom-left)
and writes one PNG per screen, so the images can be judged together rather than one by one.

    python3 tools/art/popup_preview.py OUT_DIR

Needs rsvg-convert. Images come straight from resources/art/*.svg (rasterised into OUT_DIR/cache);
texts the game draws with the system font are approximated with Liberation Sans.
"""
import base64
import os
import struct
import subprocess
import sys

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..'))
ART = os.path.join(ROOT, 'resources', 'art')
OUT = sys.argv[1] if len(sys.argv) > 1 else '/tmp/popup_preview'
CACHE = os.path.join(OUT, 'cache')


def png(res):
    """res path like 'popup/ok.webp' -> rasterised png path (or None when the art is missing)."""
    src = os.path.join(ART, res + '.svg')
    if not os.path.exists(src):
        return None
    out = os.path.join(CACHE, res.replace('/', '_') + '.png')
    if not os.path.exists(out) or os.path.getmtime(out) < os.path.getmtime(src):
        os.makedirs(CACHE, exist_ok=True)
        subprocess.run(['rsvg-convert', '-f', 'png', '-o', out, src], check=True)
    return out


def size(p):
    with open(p, 'rb') as f:
        d = f.read(24)
    return struct.unpack('>II', d[16:24])


class Screen:
    def __init__(self, bg='#2B2D6E'):
        self.parts = [f'<rect width="720" height="1280" fill="{bg}"/>']

    def _data(self, p):
        return 'data:image/png;base64,' + base64.b64encode(open(p, 'rb').read()).decode()

    def img(self, res, x, y, scale=1.0, anchor=(0.5, 0.5)):
        p = png(res)
        if not p:
            self.parts.append(f'<rect x="{x - 20}" y="{1280 - y - 20}" width="40" height="40" fill="#f0f" opacity="0.6"/>')
            return (40, 40)
        w, h = size(p)
        sw, sh = w * scale, h * scale
        left = x - anchor[0] * sw
        top = 1280 - (y + (1 - anchor[1]) * sh)
        self.parts.append(f'<image x="{left:.1f}" y="{top:.1f}" width="{sw:.1f}" height="{sh:.1f}" '
                          f'preserveAspectRatio="none" xlink:href="{self._data(p)}"/>')
        return (w, h)

    def nine(self, res, x, y, w, h):
        p = png(res)
        iw, ih = size(p)
        cx, cy = iw / 3, ih / 3
        xs_src = [0, cx, iw - cx, iw]
        ys_src = [0, cy, ih - cy, ih]
        left, top = round(x - w / 2), round(1280 - y - h / 2)
        w, h = round(w), round(h)
        xs_dst = [left, left + cx, left + w - cx, left + w]
        ys_dst = [top, top + cy, top + h - cy, top + h]
        data = self._data(p)
        for i in range(3):
            for j in range(3):
                sx, sy = xs_src[i], ys_src[j]
                swd, shd = xs_src[i + 1] - sx, ys_src[j + 1] - sy
                dx, dy = xs_dst[i], ys_dst[j]
                dw, dh = xs_dst[i + 1] - dx, ys_dst[j + 1] - dy
                self.parts.append(
                    f'<svg x="{dx:.2f}" y="{dy:.2f}" width="{dw:.2f}" height="{dh:.2f}" viewBox="{sx} {sy} {swd} {shd}" '
                    f'preserveAspectRatio="none"><image width="{iw}" height="{ih}" xlink:href="{data}"/></svg>')

    def rect(self, x, y, w, h, colour='#000', opacity=1.0):
        self.parts.append(f'<rect x="{x - w / 2}" y="{1280 - y - h / 2}" width="{w}" height="{h}" fill="{colour}" fill-opacity="{opacity}"/>')

    def dim(self):
        self.rect(360, 640, 720, 1280, '#000', 204 / 255)

    def text(self, x, y, s, size, colour='#FFFFFF', bold=False, anchor='middle'):
        w = 'bold' if bold else 'normal'
        self.parts.append(f'<text x="{x}" y="{1280 - y + size * 0.35}" font-family="Liberation Sans" font-size="{size}" '
                          f'font-weight="{w}" fill="{colour}" text-anchor="{anchor}">{s}</text>')

    def num(self, s, x, y, scale=1.0, align=1, prefix='ingame/num_top'):
        ws = []
        for ch in s:
            p = png(f'{prefix}{ch}.webp')
            ws.append(int(size(p)[0]) if p else 0)
        total = sum(ws)
        off = 0
        for ch, w in zip(s, ws):
            if align == 0:
                cx = off + w / 2
            elif align == 1:
                cx = -total / 2 + off + w / 2
            else:
                cx = -total + off + w / 2
            self.img(f'{prefix}{ch}.webp', x + cx * scale, y, scale)
            off += w
        return total * scale

    def save(self, name):
        os.makedirs(OUT, exist_ok=True)
        svg = os.path.join(OUT, name + '.svg')
        with open(svg, 'w') as f:
            f.write('<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" '
                    'width="720" height="1280" viewBox="0 0 720 1280">' + ''.join(self.parts) + '</svg>')
        subprocess.run(['rsvg-convert', '-f', 'png', '-o', os.path.join(OUT, name + '.png'), svg], check=True)


def game_bg(s):
    s.img('ingame/bg.webp', 360, 640)
    s.img('board/board.webp', 360, 600)


def frame(s, lang='en'):
    game_bg(s)
    s.dim()
    s.nine('popup_bg.webp', 360, 630, 625, 760)
    s.img(f'adreward/ad_reward_result_{lang}.webp', 360, 1090)
    s.img('ingame/result_popup2.webp', 360, 690)


def coin_line(s, c):
    cw, _ = size(png('ingame/reward_coin.webp'))
    xw, _ = size(png('ingame/reward_x.webp'))
    txt = f'{c:,}'
    numw = sum(size(png(f'ingame/num_top{ch}.webp'))[0] for ch in txt) * 0.6
    a = int(cw + 25)
    b = int(a + xw)
    h = int((b + numw) * 0.5)
    s.img('ingame/reward_coin.webp', 400 - h, 535)
    s.img('ingame/reward_x.webp', 475 - h, 535)
    s.num(txt, 495 - h, 535, 0.6, 0)


def stage_top(s, level):
    s.img('ingame/1stage/stage.webp', 400, 960, anchor=(1.0, 0.5))
    s.num(str(level), 410, 960, 0.55, 0)


def main():
    s = Screen(); frame(s); stage_top(s, 37)
    s.img('ingame/result_share.webp', 580, 870)
    s.img('ingame/1stage/clear.webp', 360, 690)
    s.img('ingame/resutl_main.webp', 160, 360)
    s.img('ingame/result_retry.webp', 360, 360)
    s.img('ingame/resutl_next_stage.webp', 560, 360)
    s.img('ingame/result_view.webp', 360, 250)
    s.save('result_stage_clear')

    for mission in ('score', 'colour'):
        s = Screen(); frame(s, 'de'); stage_top(s, 112)
        s.img('ingame/1stage/fail.webp', 360, 760)
        s.img('ingame/result_popup3.webp', 360, 590)
        x, y = 360, 590
        if mission == 'score':
            s.num('8,420', x - 25, y, 0.37, 2)
            s.img('ingame/num_topslash.webp', x, y, 0.37)
            s.num('12,000', x + 25, y, 0.37, 0)
        else:
            n = 4
            for i, k in enumerate((1, 3, 5, 8)):
                ix = x - 15 - (n - 1) * 42.5 + i * 85
                s.img(f'block/{k:02d}.webp', ix, y, 0.5)
                s.num(str([3, 0, 12, 7][i]), ix + 40, y, 0.37)
        s.img('ingame/resutl_main.webp', 160, 360)
        s.img('ingame/result_retry.webp', 360, 360)
        bw, bh = s.img('ingame/result_continue.webp', 560, 360)
        # coin badge at (w/2, 0) of the button image, price right-aligned on it
        cw, ch = size(png('ingame/1stage/continue_coin.webp'))
        bx, by = 560, 360 - bh / 2
        s.img('ingame/1stage/continue_coin.webp', bx, by)
        s.num('800', bx - cw / 2 + cw - 25, by - ch / 2 + ch / 2 + 3, 0.46, 2)
        s.img('ingame/result_view.webp', 360, 250)
        s.save(f'result_stage_fail_{mission}')

    s = Screen(); frame(s, 'ja')
    s.img('ingame/2classic/classic.webp', 360, 960)
    s.img('ingame/result_share.webp', 580, 870)
    s.img('ingame/2classic/score.webp', 360, 875)
    s.num('12,345', 360, 810, 1.0)
    s.img('ingame/result_popup3.webp', 360, 720)
    s.img('ingame/2classic/classic_trophy.webp', 180, 720)
    s.img('ingame/2classic/best.webp', 255, 720)
    s.num('48,210', 560, 720, 0.6, 2)
    s.img('ingame/2classic/reward.webp', 360, 620)
    coin_line(s, 37)
    s.img('ingame/resutl_main.webp', 160, 360)
    s.img('ingame/result_retry.webp', 560, 360)
    s.img('ingame/result_view.webp', 360, 250)
    s.save('result_classic')

    for outcome in ('win', 'lose', 'draw'):
        s = Screen(); game_bg(s); s.dim()
        s.nine('popup_bg.webp', 360, 630, 625, 760)
        s.img('ingame/result_popup2.webp', 360, 690)
        s.img('flag_middle/de.webp', 175, 695, 1.45)
        s.text(175, 640, 'ME', 20)
        s.img('flag_middle/fr.webp', 545, 695, 1.45)
        s.text(545, 640, 'Rival42', 20)
        s.img(f'ingame/3multi/{outcome}.webp', 360, 840)
        if outcome != 'draw':
            me, them = ('win', 'lose') if outcome == 'win' else ('lose', 'win')
            s.img(f'ingame/3multi/{me}.webp', 175, 755, 0.27)
            s.img(f'ingame/3multi/{them}.webp', 545, 755, 0.27)
        coin_line(s, 20 if outcome == 'win' else 0)
        s.img('ingame/resutl_main.webp', 230, 360)
        s.img('ingame/result_multi.webp' if outcome == 'draw' else 'ingame/result_retry.webp', 490, 360)
        s.img('ingame/result_view.webp', 360, 95)
        s.save(f'result_multi_{outcome}')

    # dialogs: panel 580x400 at (360, 350); children in panel coordinates
    def dialog(name, text, buttons, extra=None, box_h=150, text_y=50):
        s = Screen(); game_bg(s); s.dim()
        s.nine('popup_bg.webp', 360, 350, 580, 400)
        ox, oy = 360 - 290, 350 - 200
        for i, line in enumerate(text):
            s.text(ox + 290, oy + 200 + text_y + (len(text) / 2 - i - 0.5) * 36, line, 30)
        for res, dx in buttons:
            s.img(res, ox + 290 + dx, oy + 100)
        if extra:
            s.img(extra, ox + 290, oy + 335)
        s.save(name)
    dialog('dialog_alert', ['Not enough gold.', 'Get more in the shop?'], [('popup/ok.webp', 0)])
    dialog('dialog_choice_saved', ['You have a saved game.', 'Continue where you left off?'],
           [('popup/no.webp', -160), ('popup/yes.webp', 160)], extra='popup/classic_mode.webp')
    dialog('dialog_quit', ['Do you want to quit', 'the game?'],
           [('popup/no.webp', -160), ('popup/more_game.webp', 0), ('popup/yes.webp', 160)], text_y=100)

    s = Screen(); game_bg(s); s.dim()
    s.nine('popup_bg.webp', 360, 350, 565, 600)
    s.img('main_menu/slide_soundon.webp', 360, 535)
    s.img('popup/menu.webp', 360, 410)
    s.img('popup/retry.webp', 360, 285)
    s.img('popup/continue.webp', 360, 160)
    s.save('dialog_pause')

    # shop
    for tab in ('gold', 'item'):
        s = Screen(); s.img('main_menu/menu_bg.webp', 360, 640); s.dim()
        s.img('shop/shop_popup.webp', 360, 610)
        s.img('shop/close.webp', 665, 1195)
        s.img('shop/shop_coin.webp', 575, 1120)
        s.num('12,345', 660, 1125, 0.33, 2)
        s.img('shop/shop_btn_coin.webp' if tab == 'gold' else 'shop/shop_btn_coin2.webp', 187, 1033)
        s.img('shop/shop_btn_item2.webp' if tab == 'gold' else 'shop/shop_btn_item.webp', 533, 1033)
        if tab == 'gold':
            for i in range(6):
                s.img(f'shop/shop_cash{i}.webp', 360, 905 - 160 * i)
                s.text(360 + 205, 905 - 160 * i, ['$0.99', '$1.99', '$3.99', '$9.99', '$14.99', '$29.99'][i], 25)
        else:
            for i in range(3):
                y = 830 - 325 * i
                s.img(f'shop/shop_item{i}.webp', 360, y)
                s.text(360 + 205, y + 75, ['200', '200', '100'][i], 35)
            blue = '#3A75B9'
            s.text(80, 780, 'Removes every coloured block from the board.', 20, blue, anchor='start')
            s.text(80, 745 - 12, 'Removable blocks:', 20, blue, anchor='start')
            s.img('shop/shop_block1.webp', 245 + 115, 732)
            s.text(640, 745 - 12, 'Owned: 3', 20, blue, anchor='end')
            s.text(80, 460, 'Clears one row and one column you choose.', 20, blue, anchor='start')
            s.text(80, 425 - 12, 'Removable blocks:', 20, blue, anchor='start')
            for j in range(3):
                s.img(f'shop/shop_block{j + 1}.webp', 245 + 40 * j + 115, 412)
            s.text(640, 425 - 12, 'Owned: 0', 20, blue, anchor='end')
            s.text(80, 130, 'Replaces the three pieces in your tray.', 20, blue, anchor='start')
            s.text(640, 95 - 12, 'Owned: 1', 20, blue, anchor='end')
        s.save(f'shop_{tab}')

    # daily attendance, day 4 collected today
    s = Screen(); s.img('main_menu/menu_bg.webp', 360, 640); s.dim()
    s.nine('popup_bg.webp', 360, 640, 700, 700)
    s.img('daily/everyday.webp', 360, 920)
    pos = [(105, 760), (275, 760), (445, 760), (615, 760), (105, 560), (275, 560), (535, 560)]
    for i, (x, y) in enumerate(pos):
        s.img(f'daily/day{i + 1}.webp', x, y)
        if i <= 3:
            s.img('daily/itemgetbg1.webp', x, y)
            s.img('daily/check.webp', x, y)
    s.img('popup/ok.webp', 360, 385)
    s.save('daily_day4')
    s = Screen(); s.img('main_menu/menu_bg.webp', 360, 640); s.dim()
    s.nine('popup_bg.webp', 360, 640, 700, 700)
    s.img('daily/everyday.webp', 360, 920)
    for i, (x, y) in enumerate(pos):
        s.img(f'daily/day{i + 1}.webp', x, y)
        s.img('daily/itemgetbg2.webp' if i == 6 else 'daily/itemgetbg1.webp', x, y)
        s.img('daily/check.webp', x, y)
    s.img('popup/ok.webp', 360, 385)
    s.save('daily_day7')

    # reward result
    s = Screen(); s.img('main_menu/menu_bg.webp', 360, 640); s.dim()
    s.nine('popup_bg.webp', 360, 640, 680, 415)
    s.text(360, 800, 'Reward received!', 40, bold=True)
    s.text(360, 730, 'The gold has been added to your wallet.', 30)
    s.img('reward_coinbox.webp', 360, 625)
    s.img('ingame/reward_coin.webp', 360, 632)
    s.num('+1,234', 360, 587, 0.37)
    s.img('popup/ok.webp', 360, 510)
    s.save('reward_result')

    # consent screen and popup (fractions of 720x1280)
    for variant in ('screen', 'popup', 'notice', 'loading'):
        s = Screen('#000')
        if variant != 'screen' and variant != 'loading':
            s.img('main_menu/menu_bg.webp', 360, 640)
            s.dim()
        s.img('gdpr/board.webp', 360, 640)
        notice = variant == 'notice'
        s.img('gdpr/title_notice.webp' if notice else 'gdpr/title_gdpr.webp', 360, 0.72 * 1280)
        s.img('gdpr/content_notice.webp' if notice else 'gdpr/content_gdpr.webp', 360, 0.58 * 1280)
        if not notice:
            s.img('gdpr/bt_close.webp', 0.88 * 720, 0.72 * 1280)
        s.img('gdpr/learnmore.webp', 0.81 * 720, 0.46 * 1280)
        if variant in ('screen', 'loading'):
            s.img('gdpr/bt_agree_a.webp', 360, 0.34 * 1280)
        elif variant == 'popup':
            s.img('gdpr/bt_agree_b.webp', 0.26 * 720, 0.34 * 1280)
            s.img('gdpr/bt_disagree.webp', 0.74 * 720, 0.34 * 1280)
        else:
            s.img('gdpr/bt_yes.webp', 0.26 * 720, 0.34 * 1280)
            s.img('gdpr/bt_no.webp', 0.74 * 720, 0.34 * 1280)
        if variant == 'loading':
            s.rect(360, 640, 720, 1280, '#000', 1.0)
            s.img('gdpr/loading.webp', 360, 640)
        s.save(f'gdpr_{variant}')

    # settings panel (mirrored in the game; drawn plain here) and the main-menu top bar
    s = Screen(); s.img('main_menu/menu_bg.webp', 360, 640); s.dim()
    s.img('main_menu/slide.webp', 540, 640)
    for res, y in (('slide_soundon', 925), ('slide_youtube', 805), ('slide_reward', 685), ('slide_review', 565),
                   ('slide_help', 445), ('slide_share', 325)):
        s.img(f'main_menu/{res}.webp', 540, y)
    s.img('gdpr/bt_option_gdpr.webp', 540, 205)
    bw, bh = s.img('main_menu/menu_common.webp', 360, 1125 - 50)
    by = 1125 - bh / 2
    for res, x in (('menu_google', 50), ('menu_option', 670), ('menu_share', 590), ('menu_more', 510),
                   ('menu_leader', 430), ('menu_achieve', 350)):
        s.img(f'main_menu/{res}.webp', x, by + 5)
    s.img('adreward/ad_reward_main.webp', 200, by + 5)
    s.save('settings_and_topbar')

    # terms agreement (Korean devices)
    s = Screen('#282828')
    for cy in (640 + 370, 370):
        s.nine('agree/popup.png', 360, cy, 720, 540)
        for i in range(14):
            s.text(20, cy + 250 - i * 34, '제 %d 조 (목적) 이 약관은 회사가 제공하는 게임 서비스의 이용 조건을 정합니다.' % (i + 1), 20, '#000', anchor='start')
        w, h = s.img('agree/notice_check_00.png', 360, cy - 270 - 50)
        if cy == 370:
            s.img('agree/notice_check_01.png', 360 - w / 2 + 50, cy - 270 - 50 - h / 2 + 35)
    s.save('agree')


if __name__ == '__main__':
    main()
