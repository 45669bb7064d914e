#!/usr/bin/env python3
"""The game's own share of a soak session's peak memory, apart from the offscreen graphics stack.

    bench/memory_share.py [--build build] [--minutes 3]

Peak resident memory of a headless session includes what Mesa's software rasteriser keeps for
the game: texture copies, compiled shader variants, binned scenes, and the code of LLVM that
compiling them touches. A phone's GPU driver keeps none of that in the game's memory. So:

    own = game peak - floor peak - (driver heap at the game's heap peak - floor heap at its peak)
          - (driver code resident at the session's end - the floor's)

- floor: bench/launch_floor (window, context, one frame); held open once to read its mappings.
- game peak: VmHWM of the program in a soak session (tools/soak's driver, as scripts/soak.sh).
- driver heap: a second session under heaptrack; at its heap peak, the bytes allocated beneath
  the renderer's GL and window calls (the driver's) against the rest (the game's own). All the
  floor's heap is the graphics stack's.
- driver code: resident pages of libLLVM and the DRI driver, at the end of the first session.
What the driver maps itself (the compiled shaders' code) counts as the game's: an overestimate.
"""
import argparse
import collections
import concurrent.futures
import os
import re
import subprocess
import tempfile
import time

GL_CALLERS = re.compile(r"eng::GLES2Backend::|createGLTexture|eng::Window::create")
DRIVER_CODE = re.compile(r"libLLVM|/dri/|libgallium")
HEAPTRACK_LINES = ("heaptrack output", "/usr/lib/heaptrack", "starting application", "Heaptrack finished",
                   "heaptrack --analyze")


def mib(kib):
    return kib / 1024


def status_kib(pid, field):
    try:
        for line in open(f"/proc/{pid}/status"):
            if line.startswith(field + ":"):
                return int(line.split()[1])
    except OSError:
        pass
    return 0


def driver_code_kib(pid):
    total, name = 0, ""
    try:
        for line in open(f"/proc/{pid}/smaps"):
            if re.match(r"^[0-9a-f]+-[0-9a-f]+ ", line):
                parts = line.split()
                name = parts[5] if len(parts) > 5 else ""
            elif line.startswith("Rss:") and DRIVER_CODE.search(name):
                total += int(line.split()[1])
    except OSError:
        pass
    return total


def heap_peak_split(zst, work):
    """(driver bytes, own bytes) live at the heap peak of a heaptrack recording."""
    flame = os.path.join(work, "flame.txt")
    subprocess.run(["heaptrack_print", "-f", zst, "--print-peaks", "0", "--print-allocators", "0",
                    "--print-temporary", "0", "--print-leaks", "0", "-F", flame,
                    "--flamegraph-cost-type", "peak"], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                   check=True)
    split, sites = collections.Counter(), collections.Counter()
    for line in open(flame):
        stack, _, cost = line.rstrip().rpartition(" ")
        frames = stack.rstrip(";").split(";")
        callers = [i for i, f in enumerate(frames) if GL_CALLERS.search(f)]
        # Beneath our last GL-calling frame, the stripped driver shows as bare addresses.
        inside = callers and callers[-1] + 1 < len(frames) and frames[callers[-1] + 1].startswith("0x")
        split["driver" if inside else "own"] += int(cost)
        if not inside:
            named = [f.split("(")[0] for f in frames if not f.startswith("0x")]
            sites[" < ".join(named[::-1][:3])] += int(cost)
    return split["driver"], split["own"], sites


def floor_figures(build, work, env):
    floor = os.path.join(build, "bench", "launch_floor")
    held = subprocess.Popen([floor, "--hold"], stdin=subprocess.PIPE, stdout=subprocess.PIPE, env=env)
    held.stdout.readline()
    code = driver_code_kib(held.pid)
    peak = status_kib(held.pid, "VmHWM")
    held.communicate(b"\n")
    prefix = os.path.join(work, "floor")
    subprocess.run(["heaptrack", "-o", prefix, floor], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                   env=env, check=True)
    driver, own, _ = heap_peak_split(prefix + ".zst", work)
    return peak, code, (driver + own) / 1024


def program_of(driver_pid):
    try:
        children = open(f"/proc/{driver_pid}/task/{driver_pid}/children").read().split()
    except OSError:
        return None
    return int(children[0]) if children else None


def soak(build, work, minutes, env, program):
    """Runs the soak driver; the program's peak and, last seen, its driver code pages (KiB)."""
    os.makedirs(work, exist_ok=True)
    driver = subprocess.Popen(
        [os.path.join(build, "tools", "soak", "soak_driver"), "--program", program, "--work-dir", work,
         "--minutes", str(minutes), "--", "--headless", "--data-dir", "data", "--lang", "en", "--country", "DE"],
        stdout=subprocess.DEVNULL, stderr=open(os.path.join(work, "program.log"), "w"), env=env)
    peak = code = 0
    while driver.poll() is None:
        pid = program_of(driver.pid)
        if pid:
            peak = max(peak, status_kib(pid, "VmHWM"))
            code = max(code, driver_code_kib(pid))
        time.sleep(1)
    return peak, code


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--build", default="build")
    parser.add_argument("--minutes", type=float, default=3)
    args = parser.parse_args()
    build = os.path.abspath(args.build)
    env = dict(os.environ, SDL_VIDEODRIVER="offscreen", SDL_AUDIODRIVER="dummy")
    work = tempfile.mkdtemp(prefix="tessaroo-memory-")
    program = os.path.join(build, "app", "tessaroo")

    floor_peak, floor_code, floor_heap = floor_figures(build, work, env)
    # heaptrack speaks on standard output, where the driver reads the program's answers.
    wrapper = os.path.join(work, "traced.sh")
    with open(wrapper, "w") as out:
        drop = " ".join(f"-e '{line}'" for line in HEAPTRACK_LINES)
        out.write(f"#!/bin/sh\nheaptrack -o {work}/game {program} \"$@\" | grep --line-buffered -v {drop}\n")
    os.chmod(wrapper, 0o755)
    # Both sessions at once: memory does not depend on the machine's load, only the pace does.
    with concurrent.futures.ThreadPoolExecutor() as pool:
        plain = pool.submit(soak, build, os.path.join(work, "plain"), args.minutes, env, program)
        traced = pool.submit(soak, build, os.path.join(work, "traced"), args.minutes, env, wrapper)
        game_peak, game_code = plain.result()
        traced.result()
    driver_heap, own_heap, own_sites = heap_peak_split(os.path.join(work, "game.zst"), work)
    driver_heap /= 1024
    own_heap /= 1024

    rasteriser = (driver_heap - floor_heap) + (game_code - floor_code)
    own = game_peak - floor_peak - rasteriser
    load = os.getloadavg()[0]
    print(f"floor: peak {mib(floor_peak):.1f} MiB, heap at its peak {mib(floor_heap):.1f} MiB, "
          f"driver code {mib(floor_code):.1f} MiB")
    print(f"game ({args.minutes:g}-minute soak): peak {mib(game_peak):.1f} MiB, driver code {mib(game_code):.1f} MiB")
    print(f"game under heaptrack: at the heap peak the driver's {mib(driver_heap):.1f} MiB, "
          f"the game's own {mib(own_heap):.1f} MiB")
    for site, cost in own_sites.most_common(6):
        print(f"    {cost / 2**20:5.1f} MiB  {site}")
    print(f"rasteriser's extra: heap {mib(driver_heap - floor_heap):.1f} + code {mib(game_code - floor_code):.1f} "
          f"= {mib(rasteriser):.1f} MiB")
    print(f"game's own share: {mib(game_peak):.1f} - {mib(floor_peak):.1f} - {mib(rasteriser):.1f} "
          f"= {mib(own):.1f} MiB (load {load:.1f})")
    subprocess.run(["rm", "-rf", work])


if __name__ == "__main__":
    main()
