#!/usr/bin/env python3
"""Takes the words out of the generated art: every <text> of an SVG under resources/art whose words
are listed in WORDS (or the whole text of a file in PARAGRAPHS) is removed, and its look and room
are written to resources/res/data/captions.json instead, under a text key. The game paints each
caption in the player's language when it decodes the image (core/ImageCaptions), so the layout of
the art stays and its words come from the text tables.

Run after the generators (gen_*.py), which still draw English words:

  python3 tools/art/make_captions.py            # rewrites the SVGs and merges captions.json

Texts that are only digits and signs stay in the art, except the amounts of the files in AMOUNTS,
which become captions of their number (written the way the player's language groups digits); any
other word it does not know stops the run, so no English is left baked in by accident."""

import glob
import json
import math
import os
import re
import sys

REPO = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
ART = os.path.join(REPO, "resources", "art")
CAPTIONS = os.path.join(REPO, "resources", "res", "data", "captions.json")

# Art whose words are already one image per language, or the game's name.
KEEP = ("adreward/ad_reward_result_", "main_menu/title1.", "main_menu/title2.", "etc/CI_vantelo.")

# Baked English words -> text key (and the number for a "%d" in the text).
WORDS = {
    "YES": "BTN_YES", "NO": "BTN_NO", "OK": "BTN_OK", "RETRY": "BTN_RETRY", "CONTINUE": "BTN_CONTINUE",
    "MENU": "BTN_MENU", "MAIN MENU": "BTN_MAIN_MENU", "NEXT": "BTN_NEXT", "VIEW BOARD": "BTN_VIEW_BOARD",
    "NEW MATCH": "BTN_NEW_MATCH", "MORE GAMES": "BTN_MORE_GAMES",
    "STAGE MODE": "MODE_STAGE", "CLASSIC MODE": "MODE_CLASSIC", "CLASSIC": "CLASSIC", "VERSUS": "VERSUS",
    "STAGE": "TITLE_STAGE", "SCORE": "TITLE_SCORE", "BEST": "TITLE_BEST", "REWARD": "TITLE_REWARD",
    "CLEAR!": "RESULT_CLEAR", "FAILED": "RESULT_FAILED",
    "VS": "VERSUS_VS", "READY": "VERSUS_READY", "GO!": "VERSUS_GO", "WIN!": "VERSUS_WIN", "LOSE": "VERSUS_LOSE", "DRAW": "VERSUS_DRAW",
    "SHOP": "SHOP", "ITEMS": "SHOP_ITEMS", "GOLD": "SHOP_GOLD", "POPULAR": "SHOP_POPULAR",
    "BEST VALUE": "SHOP_BEST_VALUE", "CLEAR": "ITEM_CLEAR_NAME", "DELETE": "ITEM_DELETE_NAME",
    "SHUFFLE": "ITEM_SWITCH_NAME",
    "DAILY REWARD": "DAILY_REWARD",
    "INVITES": "PANEL_INVITES", "SOUND ON": "PANEL_SOUND_ON", "SOUND OFF": "PANEL_SOUND_OFF",
    "TROPHIES": "PANEL_TROPHIES", "VIDEOS": "PANEL_VIDEOS", "SIGN IN": "PANEL_SIGN_IN",
    "SIGN OUT": "PANEL_SIGN_OUT", "HELP": "PANEL_HELP", "RANKING": "PANEL_RANKING", "RATE US": "PANEL_RATE_US",
    "COUPON": "PANEL_COUPON", "COMMUNITY": "PANEL_COMMUNITY", "FRIENDS": "PANEL_FRIENDS", "SHARE": "PANEL_SHARE",
    "BLOCK PUZZLE": "GAME_SUBTITLE",
    "AGREE": "GDPR_AGREE", "DISAGREE": "GDPR_DISAGREE", "YOUR PRIVACY": "GDPR_TITLE",
    "WITHDRAW CONSENT?": "GDPR_NOTICE_TITLE", "Learn more": "GDPR_LEARN_MORE", "PRIVACY": "GDPR_SETTING",
    "동의합니다": "TERMS_AGREE",
}
WORDS.update({"DAY %d" % n: ("DAILY_DAY", n) for n in range(1, 8)})

# Files whose text lines are one paragraph under one key.
PARAGRAPHS = {"gdpr/content_gdpr.webp.svg": "GDPR_CONTENT", "gdpr/content_notice.webp.svg": "GDPR_NOTICE_CONTENT"}

# Where a caption must stop short of other art on its right (x in image pixels), by file prefix.
RIGHT_LIMITS = {"shop/shop_cash": 428, "shop/shop_item": 412, "shop/shop_popup": 420}
# Where a caption must start clear of an icon on its left (x in image pixels), by file prefix.
LEFT_LIMITS = {
    "gdpr/bt_agree_a": 130, "gdpr/bt_agree_b": 80, "ingame/result_retry": 72, "popup/retry": 150,
    "ingame/resutl_next_stage": 76, "ingame/resutl_main": 76, "popup/classic_mode": 70, "popup/stage_mode": 84,
    "ingame/result_view": 79, "popup/menu": 107, "popup/continue": 117, "ingame/result_multi": 82,
}

# Files whose grouped numbers ("1,100") are captions of their number, not art, by file prefix.
AMOUNTS = ("shop/shop_cash",)

# Buttons shown side by side are painted at one size (the group's); where the drawn text's room
# runs into the art's caps, the room and the nominal size are set here. By file prefix.
GROUPS = {
    "ingame/result_retry": ("result_pill", {"box": [72, 28.5, 94, 40], "size": 26.0}),
    "ingame/resutl_main": ("result_pill", {"box": [76, 28.5, 90, 40], "size": 26.0}),
    "ingame/resutl_next_stage": ("result_pill", {"box": [76, 28.5, 90, 40], "size": 26.0}),
    "popup/yes": ("dialog_pill", {}),
    "popup/no": ("dialog_pill", {}),
    "popup/more_game": ("dialog_pill", {}),
}

TEXT_RE = re.compile(r"<text\b([^>]*)>([^<]*)</text>\s*")
ATTR_RE = re.compile(r'([\w:-]+)="([^"]*)"')


def unescape(s):
    return s.replace("&lt;", "<").replace("&gt;", ">").replace("&amp;", "&")


# The letters of the game's name in its logo stay as drawn.
NAME_LETTERS = set("TESAROO")


def only_signs(text):
    return re.fullmatch(r"[\d\s,.+x×/:%-]*", text) is not None or text in NAME_LETTERS


def gradient_stops(svg, ref):
    """First and last stop colours of a linear gradient referenced as url(#id)."""
    gid = re.match(r"url\(#([^)]+)\)", ref).group(1)
    body = re.search(r'<linearGradient id="%s"[^>]*>(.*?)</linearGradient>' % re.escape(gid), svg, re.S).group(1)
    stops = re.findall(r'stop-color="([^"]+)"', body)
    return stops[0], stops[-1]


def with_alpha(colour, opacity):
    colour = {"#000": "#000000", "#FFF": "#FFFFFF", "#fff": "#FFFFFF"}.get(colour, colour).upper()
    if opacity is None or float(opacity) >= 1:
        return colour
    return colour + "%02X" % round(float(opacity) * 255)


class Layer:
    def __init__(self, attrs, text, start, end):
        self.a = attrs
        self.text = unescape(text).strip()
        self.span = (start, end)

    def f(self, name, default=0.0):
        return float(self.a.get(name, default))


def read_layers(svg):
    return [Layer(dict(ATTR_RE.findall(m.group(1))), m.group(2), m.start(), m.end()) for m in TEXT_RE.finditer(svg)]


def group_layers(layers):
    """Consecutive layers of the same words at the same x: shadow, outline and fill of one text."""
    groups = []
    for layer in layers:
        last = groups[-1][-1] if groups else None
        if last and last.text == layer.text and last.a.get("x") == layer.a.get("x"):
            groups[-1].append(layer)
        else:
            groups.append([layer])
    return groups


def look(svg, group):
    """Fill, outline and shadow of a group of layers, as caption fields."""
    out = {}
    fill_layer = group[-1]
    fill = fill_layer.a.get("fill", "#FFFFFF")
    if fill.startswith("url("):
        out["fill"], out["fillBottom"] = (c.upper() for c in gradient_stops(svg, fill))
    else:
        out["fill"] = with_alpha(fill, fill_layer.a.get("fill-opacity"))
    strokes = [g for g in group if "stroke" in g.a and "stroke-opacity" not in g.a]
    shadows = [g for g in group if "stroke-opacity" in g.a or ("fill-opacity" in g.a and g is not fill_layer)]
    if strokes:
        out["stroke"] = with_alpha(strokes[-1].a["stroke"], None)
        out["strokeWidth"] = round(strokes[-1].f("stroke-width"), 2)
    if shadows:
        s = shadows[0]
        out["shadow"] = with_alpha(s.a.get("fill", "#000000"), s.a.get("fill-opacity", s.a.get("stroke-opacity")))
        out["shadowDy"] = round(s.f("y") - fill_layer.f("y"), 2)
        out.setdefault("strokeWidth", round(s.f("stroke-width"), 2))
    return out


def box_for(rel, width, height, lines, fields):
    """The room of the text: centred on its x (as far as the nearer image edge allows), from its x
    to the right edge, or from the left edge to it; from the top of its first line to the bottom of
    its last, kept inside the image."""
    first = lines[0][-1]
    size = first.f("font-size")
    radius = fields.get("strokeWidth", 0) / 2
    pad = max(4.0, width * 0.05) + radius
    x = first.f("x")
    right = next((limit for prefix, limit in RIGHT_LIMITS.items() if rel.startswith(prefix) and x < limit),
                 width - pad)
    anchor = first.a.get("text-anchor", "start")
    if anchor == "middle":
        half = min(x - pad, right - x)
        limit = next((limit for prefix, limit in LEFT_LIMITS.items() if rel.startswith(prefix)), 0)
        left = max(limit, x - half)
        w = x + half - left
    elif anchor == "end":
        left, w = pad, x - pad
    else:
        left, w = max(radius, x - radius), right - max(radius, x - radius)
    top = lines[0][-1].f("y") - 0.36 * size - 0.72 * size
    bottom = lines[-1][-1].f("y") - 0.36 * size + 0.72 * size
    top = max(radius + 1, top)
    bottom = min(height - radius - 1 - max(0.0, fields.get("shadowDy", 0)), bottom)
    return [round(left, 1), round(top, 1), round(w, 1), round(bottom - top, 1)]


def amount_of(rel, text):
    """The number of a grouped amount in a file of AMOUNTS, else None."""
    if not rel.startswith(AMOUNTS) or re.fullmatch(r"\d{1,3}(,\d{3})*", text) is None:
        return None
    return int(text.replace(",", ""))


def caption(rel, svg, width, height, key, lines):
    """A caption of a text key, a (key, number) pair or, for key None, of the number alone."""
    first = lines[0][-1]
    fields = {} if key is None else {"key": key[0] if isinstance(key, tuple) else key}
    if isinstance(key, tuple):
        fields["number"] = key[1]
    elif key is None:
        fields["number"] = amount_of(rel, first.text)
    fields["size"] = round(first.f("font-size"), 1)
    fields["bold"] = first.a.get("font-weight") == "bold"
    fields["align"] = {"middle": "center", "end": "right"}.get(first.a.get("text-anchor", "start"), "left")
    fields.update(look(svg, lines[0]))
    fields["box"] = box_for(rel, width, height, lines, fields)
    group = next((g for prefix, g in GROUPS.items() if rel.startswith(prefix)), None)
    if group:
        fields["group"] = group[0]
        fields.update(group[1])
    return fields


def stop_before(fields, right):
    """Ends a left-aligned caption's room short of the text that follows it on its line."""
    box = fields["box"]
    box[2] = round(min(box[2], right - box[0]), 1)


def convert(path, rel):
    with open(path, encoding="utf-8") as f:
        svg = f.read()
    size = re.search(r'<svg[^>]*\bwidth="([\d.]+)"[^>]*\bheight="([\d.]+)"', svg)
    width, height = float(size.group(1)), float(size.group(2))
    groups = group_layers(read_layers(svg))
    captions, removed = [], []
    if rel in PARAGRAPHS:
        lines = [g for g in groups if not only_signs(g[0].text)]
        captions.append(caption(rel, svg, width, height, PARAGRAPHS[rel], lines))
        removed = [layer for g in lines for layer in g]
    else:
        i = 0
        while i < len(groups):
            g = groups[i]
            nxt = groups[i + 1] if i + 1 < len(groups) else None
            pair = "%s %s" % (g[0].text, nxt[0].text) if nxt else None
            if pair in WORDS and nxt[0].a.get("x") == g[0].a.get("x"):
                captions.append(caption(rel, svg, width, height, WORDS[pair], [g, nxt]))
                removed += g + nxt
                i += 2
                continue
            if g[0].text in WORDS:
                captions.append(caption(rel, svg, width, height, WORDS[g[0].text], [g]))
                removed += g
            elif amount_of(rel, g[0].text) is not None:
                fields = caption(rel, svg, width, height, None, [g])
                if nxt and nxt[0].a.get("y") == g[0].a.get("y"):
                    stop_before(fields, nxt[0].f("x") - 2)
                captions.append(fields)
                removed += g
            elif not only_signs(g[0].text):
                sys.exit("%s: no text key for the words %r" % (rel, g[0].text))
            i += 1
    for layer in sorted(removed, key=lambda l: l.span[0], reverse=True):
        svg = svg[:layer.span[0]] + svg[layer.span[1]:]
    return captions, (svg if removed else None)


def main():
    table = {}
    if os.path.exists(CAPTIONS):
        with open(CAPTIONS, encoding="utf-8") as f:
            table = json.load(f)
    rewritten = {}
    for path in sorted(glob.glob(os.path.join(ART, "**", "*.svg"), recursive=True)):
        rel = os.path.relpath(path, ART)
        if any(rel.startswith(k) for k in KEEP):
            continue
        found, svg = convert(path, rel)
        if found:
            table["res/" + rel[:-len(".svg")]] = found
            rewritten[path] = svg
    # Only once every file is understood, so a stop leaves the art as it was.
    for path, svg in rewritten.items():
        with open(path, "w", encoding="utf-8") as f:
            f.write(svg)
    os.makedirs(os.path.dirname(CAPTIONS), exist_ok=True)
    with open(CAPTIONS, "w", encoding="utf-8") as f:
        json.dump(table, f, indent=1, sort_keys=True, ensure_ascii=False)
        f.write("\n")
    print("%d captioned images in %s" % (len(table), os.path.relpath(CAPTIONS, REPO)))


if __name__ == "__main__":
    main()
