#!/usr/bin/env python3
"""Contact sheets of the built images: every PNG and WebP under the build tree's res/ at its own
size on a neutral checkered ground, labelled with its path, grouped by folder, written as
numbered PNG pages. WebP files are first converted to PNG with dwebp; the sheet is an SVG that
embeds the images and is rasterised by rsvg-convert.

  python3 tools/art/contact_sheet.py --build build --out /tmp/sheets [res/block res/ingame ...]

With no folders given, all of res/ is shown."""

import argparse
import base64
import html
import os
import struct
import subprocess
import sys
import tempfile

LABEL_SIZE = 11
LABEL_HEIGHT = 16
HEADER_HEIGHT = 30
GAP = 14
MARGIN = 20
IMAGE_EXTENSIONS = (".png", ".webp")


def png_size(data):
    """Width and height from a PNG's IHDR chunk; None when the bytes are not a PNG."""
    if len(data) < 24 or data[:8] != b"\x89PNG\r\n\x1a\n" or data[12:16] != b"IHDR":
        return None
    return struct.unpack(">II", data[16:24])


def as_png(path, scratch):
    """The image's bytes as PNG (WebP through dwebp); None when it cannot be decoded."""
    if path.endswith(".webp"):
        out = os.path.join(scratch, "%d.png" % len(os.listdir(scratch)))
        done = subprocess.run(["dwebp", "-quiet", path, "-o", out], capture_output=True)
        if done.returncode != 0:
            return None
        path = out
    with open(path, "rb") as f:
        data = f.read()
    return data if png_size(data) else None


def collect(root, folders):
    """(folder, [relative paths]) for every folder holding images, in path order."""
    groups = {}
    for folder in folders:
        base = os.path.join(root, folder)
        for dirpath, dirnames, filenames in os.walk(base):
            dirnames.sort()
            for name in sorted(filenames):
                if name.endswith(IMAGE_EXTENSIONS):
                    rel = os.path.relpath(os.path.join(dirpath, name), root)
                    groups.setdefault(os.path.dirname(rel), []).append(rel)
    return sorted(groups.items())


def label_width(text):
    return len(text) * LABEL_SIZE * 0.56


class Sheet:
    """One page being laid out: shelves of cells, left to right, top to bottom."""

    def __init__(self, width):
        self.width = width
        self.items = []  # SVG markup
        self.x = MARGIN
        self.y = MARGIN
        self.shelf = 0

    def header(self, text):
        self.newline()
        self.items.append('<text x="%d" y="%d" font-family="Liberation Sans" font-weight="bold" font-size="16" '
                          'fill="#FFFFFF">%s/</text>' % (MARGIN, self.y + 18, html.escape(text)))
        self.y += HEADER_HEIGHT

    def newline(self):
        if self.shelf:
            self.y += self.shelf + GAP
        self.x = MARGIN
        self.shelf = 0

    def fits(self, w):
        return self.x == MARGIN or self.x + w <= self.width - MARGIN

    def place(self, label, png, w, h):
        cell_w = max(w, label_width("%s %dx%d" % (label, w, h)))
        if not self.fits(cell_w):
            self.newline()
        href = "data:image/png;base64," + base64.b64encode(png).decode("ascii")
        self.items.append('<rect x="%d" y="%d" width="%d" height="%d" fill="url(#checker)" stroke="#5A5A5A"/>'
                          % (self.x, self.y, w, h))
        self.items.append('<image x="%d" y="%d" width="%d" height="%d" href="%s"/>' % (self.x, self.y, w, h, href))
        self.items.append('<text x="%d" y="%d" font-family="Liberation Sans" font-size="%d" fill="#F4F4F4">%s '
                          '<tspan fill="#C8C8C8">%dx%d</tspan></text>'
                          % (self.x, self.y + h + LABEL_SIZE + 2, LABEL_SIZE, html.escape(label), w, h))
        self.x += int(cell_w) + GAP
        self.shelf = max(self.shelf, h + LABEL_HEIGHT)

    def height(self):
        return self.y + self.shelf + MARGIN

    def svg(self):
        h = self.height()
        return ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">'
                '<defs><pattern id="checker" width="16" height="16" patternUnits="userSpaceOnUse">'
                '<rect width="16" height="16" fill="#8A8A8A"/><rect width="8" height="8" fill="#9A9A9A"/>'
                '<rect x="8" y="8" width="8" height="8" fill="#9A9A9A"/></pattern></defs>'
                '<rect width="100%%" height="100%%" fill="#6E6E6E"/>%s</svg>'
                % (self.width, h, self.width, h, "".join(self.items)))


def render(svg_text, out_path, scratch):
    src = os.path.join(scratch, "sheet.svg")
    with open(src, "w", encoding="utf-8") as f:
        f.write(svg_text)
    subprocess.run(["rsvg-convert", "-f", "png", "-o", out_path, src], check=True)


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--build", default="build", help="build tree holding res/")
    ap.add_argument("--out", default=None, help="where the sheets go (default BUILD/contact_sheets)")
    ap.add_argument("--width", type=int, default=1600, help="page width in px (grown to fit the widest image)")
    ap.add_argument("--max-height", type=int, default=3200, help="start a new page past this height")
    ap.add_argument("folders", nargs="*", help="folders under the build tree (default res)")
    args = ap.parse_args()

    out_dir = args.out or os.path.join(args.build, "contact_sheets")
    os.makedirs(out_dir, exist_ok=True)
    for old in os.listdir(out_dir):
        if old.startswith("contact_sheet_") and old.endswith(".png"):
            os.remove(os.path.join(out_dir, old))  # a shorter run must not leave stale pages
    groups = collect(args.build, args.folders or ["res"])
    if not groups:
        print("no images under %s" % os.path.join(args.build, *(args.folders[:1] or ["res"])), file=sys.stderr)
        return 1

    written, undecodable, count = [], [], 0
    with tempfile.TemporaryDirectory() as scratch:
        images = os.path.join(scratch, "png")
        os.makedirs(images)
        decoded = []
        for folder, paths in groups:
            entries = []
            for rel in paths:
                png = as_png(os.path.join(args.build, rel), images)
                if png is None:
                    undecodable.append(rel)
                    continue
                entries.append((rel, png, *png_size(png)))
            decoded.append((folder, entries))
        widest = max((e[2] for _, entries in decoded for e in entries), default=0)
        width = max(args.width, widest + 2 * MARGIN)

        sheet = Sheet(width)

        def flush():
            path = os.path.join(out_dir, "contact_sheet_%02d.png" % (len(written) + 1))
            render(sheet.svg(), path, scratch)
            written.append(path)

        for folder, entries in decoded:
            sheet.header(folder)
            for rel, png, w, h in entries:
                if sheet.height() + h > args.max_height and sheet.items and not sheet.fits(w):
                    flush()
                    sheet = Sheet(width)
                    sheet.header(folder + " (cont.)")
                sheet.place(os.path.basename(rel), png, w, h)
                count += 1
        flush()

    for path in written:
        print(path)
    print("%d images on %d sheets" % (count, len(written)))
    for rel in undecodable:
        print("cannot decode: %s" % rel, file=sys.stderr)
    return 1 if undecodable else 0


if __name__ == "__main__":
    sys.exit(main())
