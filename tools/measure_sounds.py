#!/usr/bin/env python3
"""Measures the WAV files that `zintaro --export-sounds DIR` writes.

Per clip: |mean| and peak (fractions of full scale), the level of the loudest 100 ms (RMS, dBFS),
the silence after the last sound (ms, below -60 dB of the peak), the last sample, and for the two
loops their length and the seam: the step from the last frame to the first against the largest
step inside the loop. Standard library only.
"""
import math
import struct
import sys
import wave
from pathlib import Path

LOOPS = {"Menu", "InGame"}


def read(path):
    with wave.open(str(path)) as w:
        assert w.getsampwidth() == 2 and w.getnchannels() == 2
        frames = w.getnframes()
        data = struct.unpack("<%dh" % (frames * 2), w.readframes(frames))
        return w.getframerate(), [v / 32768 for v in data[0::2]], [v / 32768 for v in data[1::2]]


def measure(path):
    rate, left, right = read(path)
    n = len(left)
    both = left + right
    mean = abs(sum(both) / len(both))
    peak = max(abs(v) for v in both)
    energy = [(a * a + b * b) / 2 for a, b in zip(left, right)]
    win = min(n, rate // 10)
    run = sum(energy[:win])
    loud = run
    for i in range(win, n):
        run += energy[i] - energy[i - win]
        loud = max(loud, run)
    loud_db = 10 * math.log10(max(loud / win, 1e-12))
    quiet = peak * 0.001
    last = n - 1
    while last > 0 and abs(left[last]) < quiet and abs(right[last]) < quiet:
        last -= 1
    row = {
        "name": path.stem, "seconds": n / rate, "mean": mean, "peak": peak, "loud100": loud_db,
        "silentEnd": 1000 * (n - 1 - last) / rate, "lastSample": max(abs(left[-1]), abs(right[-1])),
        "width": 0.0,
    }
    side = sum((a - b) ** 2 for a, b in zip(left, right))
    mid = sum((a + b) ** 2 for a, b in zip(left, right))
    row["width"] = 10 * math.log10(max(side, 1e-12) / max(mid, 1e-12))
    if path.stem in LOOPS:
        step = max(max(abs(left[i] - left[i - 1]), abs(right[i] - right[i - 1])) for i in range(1, n))
        seam = max(abs(left[0] - left[-1]), abs(right[0] - right[-1]))
        row["seam"] = (seam, step)
    return row


def main():
    folder = Path(sys.argv[1] if len(sys.argv) > 1 else ".")
    rows = [measure(p) for p in sorted(folder.glob("*.wav"))]
    print("%-20s %7s %8s %7s %8s %9s %8s %8s" % ("clip", "seconds", "|mean|", "peak", "loud100", "silentEnd", "last", "S/M dB"))
    for r in rows:
        print("%-20s %7.2f %8.5f %7.3f %8.1f %9.0f %8.5f %8.1f" % (
            r["name"], r["seconds"], r["mean"], r["peak"], r["loud100"], r["silentEnd"], r["lastSample"], r["width"]))
    effects = [r["loud100"] for r in rows if r["name"] not in LOOPS]
    if effects:
        print("effects loudest-100 ms: %.1f .. %.1f dBFS (spread %.1f dB)" % (min(effects), max(effects), max(effects) - min(effects)))
    for r in rows:
        if "seam" in r:
            print("loop %s: %.2f s, seam step %.4f, largest step inside %.4f" % (r["name"], r["seconds"], r["seam"][0], r["seam"][1]))


if __name__ == "__main__":
    main()
