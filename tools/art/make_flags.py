#!/usr/bin/env python3
"""Makes the versus flags res/flag_middle/<CODE>.webp and <code>.webp (upper- and lower-case file
names, same image) for every ISO 3166-1 alpha-2 code, plus "none"/"NONE" (our own neutral flag).

The country artwork comes from the npm package flag-icons (flags/4x3/<code>.svg, 640 x 480). Each
flag is wrapped in an SVG of our own (rounded corners, a soft gloss, a thin dark outline, as the
rest of the art in STYLE.md), written to the work directory, and rasterised with rsvg-convert and
`cwebp -lossless -exact -metadata none`, so the same inputs always give the same bytes.

    make_flags.py --flags-dir node_modules/flag-icons/flags/4x3 --out-dir build/res/flag_middle \
                  --work-dir build/flag_svg [--rsvg rsvg-convert] [--cwebp cwebp] [--stamp FILE]
    make_flags.py --flags-dir ... --out-dir ... --list     # prints the output files, ';'-separated
"""

import argparse
import concurrent.futures
import os
import re
import shutil
import subprocess
import sys

WIDTH, HEIGHT = 60, 45          # 4:3; see resources/art/MENU_SIZES.md
INSET = 1.5                     # keeps the 2 px outline inside the canvas
RADIUS = 6                      # about 12 % of the shorter side, as the blocks
OUTLINE = "#2A2740"

ISO_3166_ALPHA2 = """
AD AE AF AG AI AL AM AO AQ AR AS AT AU AW AX AZ BA BB BD BE BF BG BH BI BJ BL BM BN BO BQ BR BS
BT BV BW BY BZ CA CC CD CF CG CH CI CK CL CM CN CO CR CU CV CW CX CY CZ DE DJ DK DM DO DZ EC EE
EG EH ER ES ET FI FJ FK FM FO FR GA GB GD GE GF GG GH GI GL GM GN GP GQ GR GS GT GU GW GY HK HM
HN HR HT HU ID IE IL IM IN IO IQ IR IS IT JE JM JO JP KE KG KH KI KM KN KP KR KW KY KZ LA LB LC
LI LK LR LS LT LU LV LY MA MC MD ME MF MG MH MK ML MM MN MO MP MQ MR MS MT MU MV MW MX MY MZ NA
NC NE NF NG NI NL NO NP NR NU NZ OM PA PE PF PG PH PK PL PM PN PR PS PT PW PY QA RE RO RS RU RW
SA SB SC SD SE SG SH SI SJ SK SL SM SN SO SR SS ST SV SX SY SZ TC TD TF TG TH TJ TK TL TM TN TO
TR TT TV TW TZ UA UG UM US UY UZ VA VC VE VG VI VN VU WF WS YE YT ZA ZM ZW
""".split()

# Two-letter files of the package that are not a country flag.
SKIP = {"xx"}


def codes_in(flags_dir):
    names = sorted(f[:-4] for f in os.listdir(flags_dir) if re.fullmatch(r"[a-z]{2}\.svg", f))
    codes = [n for n in names if n not in SKIP]
    missing = sorted(c for c in ISO_3166_ALPHA2 if c.lower() not in codes)
    if missing:
        sys.exit("make_flags: flag-icons lacks " + " ".join(missing))
    return codes


def output_names(codes):
    names = []
    for c in codes + ["none"]:
        names += [c.upper() + ".webp", c.lower() + ".webp"]
    return names


def frame(content):
    """Our wrapper around a 640 x 480 flag drawing: clip to a rounded rectangle, gloss, outline."""
    x, y, w, h = INSET, INSET, WIDTH - 2 * INSET, HEIGHT - 2 * INSET
    return (
        '<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" '
        'width="%d" height="%d" viewBox="0 0 %d %d">\n'
        '<defs><clipPath id="tsr-flag-clip"><rect x="%g" y="%g" width="%g" height="%g" rx="%g"/></clipPath>'
        '<linearGradient id="tsr-flag-gloss" x1="0" y1="0" x2="0" y2="1">'
        '<stop offset="0" stop-color="#FFFFFF" stop-opacity="0.30"/>'
        '<stop offset="0.45" stop-color="#FFFFFF" stop-opacity="0"/>'
        '<stop offset="0.7" stop-color="#000000" stop-opacity="0"/>'
        '<stop offset="1" stop-color="#000000" stop-opacity="0.16"/></linearGradient></defs>\n'
        '<g clip-path="url(#tsr-flag-clip)">\n%s\n'
        '<rect x="%g" y="%g" width="%g" height="%g" fill="url(#tsr-flag-gloss)"/></g>\n'
        '<rect x="%g" y="%g" width="%g" height="%g" rx="%g" fill="none" stroke="#FFFFFF" stroke-opacity="0.35" stroke-width="1"/>\n'
        '<rect x="%g" y="%g" width="%g" height="%g" rx="%g" fill="none" stroke="%s" stroke-opacity="0.7" stroke-width="2"/>\n'
        '</svg>\n'
        % (WIDTH, HEIGHT, WIDTH, HEIGHT, x, y, w, h, RADIUS, content, x, y, w, h,
           x + 1.5, y + 1.5, w - 3, h - 3, RADIUS - 1.5, x, y, w, h, RADIUS, OUTLINE))


def country_svg(path):
    with open(path, encoding="utf-8") as f:
        src = f.read()
    m = re.search(r"<svg\b([^>]*)>(.*)</svg>", src, flags=re.S)
    attrs, inner = m.group(1), m.group(2)
    vb = re.search(r'viewBox="([^"]+)"', attrs)
    viewbox = vb.group(1) if vb else "0 0 640 480"
    # Presentation attributes of the flag's root (fill-rule and the like) stay with its drawing.
    keep = " ".join(a for a in re.findall(r'[\w:-]+="[^"]*"', attrs)
                    if not re.match(r'(xmlns(:\w+)?|id|viewBox|width|height)=', a))
    nested = ('<svg x="%g" y="%g" width="%g" height="%g" viewBox="%s" preserveAspectRatio="none" %s>%s</svg>'
              % (INSET, INSET, WIDTH - 2 * INSET, HEIGHT - 2 * INSET, viewbox, keep, inner))
    return frame(nested)


def none_svg():
    """Neutral flag for an unknown country: lavender field, a simple white globe."""
    cx, cy, r = WIDTH / 2, HEIGHT / 2, 13
    globe = ('<rect x="0" y="0" width="%d" height="%d" fill="#8E8FC8"/>'
             '<g fill="none" stroke="#FFFFFF" stroke-width="2.2" stroke-linecap="round">'
             '<circle cx="%g" cy="%g" r="%g"/><ellipse cx="%g" cy="%g" rx="%g" ry="%g"/>'
             '<path d="M%g %gH%g M%g %gQ%g %g %g %g M%g %gQ%g %g %g %g"/></g>'
             % (WIDTH, HEIGHT, cx, cy, r, cx, cy, r * 0.45, r,
                cx - r, cy, cx + r,
                cx - r * 0.85, cy - r * 0.5, cx, cy - r * 0.62, cx + r * 0.85, cy - r * 0.5,
                cx - r * 0.85, cy + r * 0.5, cx, cy + r * 0.62, cx + r * 0.85, cy + r * 0.5))
    return frame(globe)


def build_one(code, svg_text, args):
    svg = os.path.join(args.work_dir, code + ".svg")
    png = os.path.join(args.work_dir, code + ".png")
    with open(svg, "w", encoding="utf-8") as f:
        f.write(svg_text)
    subprocess.run([args.rsvg, "-f", "png", "-o", png, svg], check=True)
    upper = os.path.join(args.out_dir, code.upper() + ".webp")
    subprocess.run([args.cwebp, "-quiet", "-lossless", "-exact", "-metadata", "none", png, "-o", upper], check=True)
    os.remove(png)
    shutil.copyfile(upper, os.path.join(args.out_dir, code.lower() + ".webp"))


def main():
    p = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    p.add_argument("--flags-dir", required=True)
    p.add_argument("--out-dir", required=True)
    p.add_argument("--work-dir")
    p.add_argument("--rsvg", default="rsvg-convert")
    p.add_argument("--cwebp", default="cwebp")
    p.add_argument("--stamp")
    p.add_argument("--list", action="store_true")
    p.add_argument("--only", help="comma-separated codes (for looking at a few)")
    args = p.parse_args()

    codes = codes_in(args.flags_dir)
    if args.list:
        print(";".join(os.path.join(args.out_dir, n) for n in output_names(codes)), end="")
        return
    if args.only:
        codes = [c.lower() for c in args.only.split(",") if c.lower() in codes]
    args.work_dir = args.work_dir or os.path.join(args.out_dir, "..", "..", "flag_svg")
    os.makedirs(args.out_dir, exist_ok=True)
    os.makedirs(args.work_dir, exist_ok=True)
    jobs = [(c, country_svg(os.path.join(args.flags_dir, c + ".svg"))) for c in codes]
    jobs.append(("none", none_svg()))
    with concurrent.futures.ThreadPoolExecutor(max_workers=os.cpu_count() or 4) as pool:
        for f in [pool.submit(build_one, c, t, args) for c, t in jobs]:
            f.result()
    if args.stamp:
        with open(args.stamp, "w") as f:
            f.write("%d flags\n" % len(jobs))


if __name__ == "__main__":
    main()
