#!/usr/bin/env python3
"""Figures of a soak run: memory over time (flat after the first minutes?) and frame times.

rss.csv: seconds,rss_kb,peak_kb samples; frames.csv: frame,ms,loading from the program's
--frame-log. Exit 1 when memory grew by more than --growth percent.
"""
import argparse
import csv
import sys


def mean(values):
    return sum(values) / len(values)


def memory(path, growth_limit):
    rows = [(int(r["seconds"]), int(r["rss_kb"]), int(r["peak_kb"])) for r in csv.DictReader(open(path))]
    if not rows:
        print("rss: no samples")
        return False
    # Caches and the sanitizers' quarantine fill during the first minutes; judge after them.
    settled = [r for r in rows if r[0] >= 300] or rows[-1:]
    early = [kb for s, kb, _ in settled if s < 600] or [settled[0][1]]
    late = [kb for s, kb, _ in settled if s >= settled[-1][0] - 180]
    change = 100 * (mean(late) / mean(early) - 1)
    print(f"rss: {len(rows)} samples over {rows[-1][0]} s; peak {max(r[2] for r in rows) / 1024:.0f} MB")
    print(f"rss: minutes 5-10 mean {mean(early) / 1024:.0f} MB, last 3 minutes {mean(late) / 1024:.0f} MB "
          f"({change:+.1f} %, limit {growth_limit} %): {'flat' if change <= growth_limit else 'GROWING'}")
    return change <= growth_limit


def frames(path):
    rows = [(float(r["ms"]), r["loading"] == "1") for r in csv.DictReader(open(path))]
    plain = sorted(ms for ms, loading in rows if not loading)
    loads = sorted(ms for ms, loading in rows if loading)
    if not plain:
        print("frames: none")
        return
    pick = lambda xs, q: xs[min(len(xs) - 1, int(q * len(xs)))]
    print(f"frames: {len(rows)}; outside loading: median {pick(plain, 0.5):.2f} ms, 99th {pick(plain, 0.99):.2f} ms, "
          f"99.9th {pick(plain, 0.999):.2f} ms, max {plain[-1]:.1f} ms, over 50 ms: {sum(ms > 50 for ms in plain)}")
    if loads:
        print(f"frames: {len(loads)} loading (an image or font read, or a new scene): max {loads[-1]:.1f} ms")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--rss", required=True)
    parser.add_argument("--frames", required=True)
    parser.add_argument("--growth", type=float, default=10)
    args = parser.parse_args()
    flat = memory(args.rss, args.growth)
    frames(args.frames)
    sys.exit(0 if flat else 1)


if __name__ == "__main__":
    main()
