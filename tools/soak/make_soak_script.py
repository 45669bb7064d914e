#!/usr/bin/env python3
"""Writes a long automation script for the desktop program from a screen layout.

The layout (JSON) names screen points in design units and lists the script lines of one round;
point names in a line are replaced by their coordinates, "{out}" by --out-dir. Periodic steps
run every N rounds. Adapting the soak to another start screen means writing another layout.
"""
import argparse
import json
import pathlib
import sys


def expand(line, points, out_dir):
    words = line.replace("{out}", out_dir).split()
    expanded = []
    for word in words:
        if word in points:
            expanded.extend(str(v) for v in points[word])
        else:
            expanded.append(word)
    return " ".join(expanded)


def build(layout, rounds, out_dir):
    points = layout.get("points", {})
    lines = [f"# {rounds} rounds generated from a layout"]
    for number in range(1, rounds + 1):
        lines.extend(expand(step, points, out_dir) for step in layout["round"])
        for periodic in layout.get("periodic", []):
            if number % int(periodic["every"]) == 0:
                lines.extend(expand(step, points, out_dir) for step in periodic["steps"])
    return "\n".join(lines) + "\n"


def main():
    here = pathlib.Path(__file__).resolve().parent
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--layout", default=str(here / "showcase_layout.json"))
    parser.add_argument("--rounds", type=int, required=True)
    parser.add_argument("--out-dir", default=".")
    parser.add_argument("--output", required=True)
    args = parser.parse_args()
    if args.rounds < 1:
        sys.exit("make_soak_script: --rounds must be at least 1")
    layout = json.loads(pathlib.Path(args.layout).read_text())
    pathlib.Path(args.output).write_text(build(layout, args.rounds, args.out_dir))


if __name__ == "__main__":
    main()
