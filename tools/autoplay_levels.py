#!/usr/bin/env python3
"""Plays campaign levels with the autoplay bot and prints a table of the results.

    tools/autoplay_levels.py [--binary build/zintaro] [--levels 0-29] [--seed 1] [--jobs 6]

Each level runs as its own headless process (`zintaro --headless --autoplay --level N --seed S`);
the table shows the bot's result line per level and the wall time of the run.
"""
import argparse
import json
import subprocess
import sys
import time
from concurrent.futures import ThreadPoolExecutor


def parse_levels(text):
    out = []
    for part in text.split(","):
        if "-" in part:
            a, b = part.split("-")
            out.extend(range(int(a), int(b) + 1))
        else:
            out.append(int(part))
    return out


def run(binary, level, seed):
    start = time.monotonic()
    proc = subprocess.run([binary, "--headless", "--autoplay", "--level", str(level), "--seed", str(seed)],
                          capture_output=True, text=True, timeout=600)
    wall = time.monotonic() - start
    lines = [l for l in proc.stdout.splitlines() if l.strip()]
    if proc.returncode != 0 or len(lines) != 1:
        return level, None, wall, f"exit {proc.returncode}: {proc.stderr.strip()[-200:]}"
    return level, json.loads(lines[0]), wall, ""


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--binary", default="build/zintaro")
    ap.add_argument("--levels", default="0-29")
    ap.add_argument("--seed", type=int, default=1)
    ap.add_argument("--jobs", type=int, default=6)
    args = ap.parse_args()
    levels = parse_levels(args.levels)
    with ThreadPoolExecutor(args.jobs) as pool:
        results = sorted(pool.map(lambda l: run(args.binary, l, args.seed), levels))
    print("| level | result | stars | chapters | volleys | gold | gear | game s | wall s | game s / wall s |")
    print("|---|---|---|---|---|---|---|---|---|---|")
    wins = 0
    for level, r, wall, err in results:
        if r is None:
            print(f"| {level} | error | | | | | | | {wall:.2f} | {err} |")
            continue
        wins += r["result"] == "win"
        ratio = r["gameSeconds"] / wall if wall > 0 else 0
        print(f"| {level} | {r['result']} | {r['stars']} | {r['chapters']} | {r['volleys']} | {r['gold']} | "
              f"{r['gear']} | {r['gameSeconds']:.2f} | {wall:.2f} | {ratio:.0f} |")
    print(f"\nwon {wins} of {len(results)}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
