#!/usr/bin/env python3
"""Kill -9 rounds on the real game: is any acknowledged save write ever lost, or a save moved aside?

Each round starts `zintaro --headless --save PATH --script -` writing the integer "Ack" 1, 2, 3 ...
and printing the save after every write (the acknowledgement), kills it with SIGKILL at a random
moment, then opens the save again with the game and checks that "Ack" is at least the last value
printed, that the defaults of a new player are all there once any write was acknowledged, and that
no file was moved aside. Every third round starts from no save at all, killed within the first
moments, when SQLite is still creating the file and the game writes the defaults.

Usage: tools/kill9_rounds.py [--rounds 300] [--binary build/zintaro] [--seed 1]
Prints one line per failure and a JSON summary; exits 1 when anything was lost.
"""
import argparse
import json
import os
import random
import shutil
import signal
import subprocess
import sys
import tempfile
import threading
import time

DEFAULT_KEYS = ["Gear", "Gold", "LevelCampaign", "LevelSave", "LevelBonusSave", "Sound", "Music",
                "Vibration", "Turtorial", "GiftBoxStar", "GunSave", "Item"]


def writer_script(count):
    lines = []
    for i in range(1, count + 1):
        lines.append(f"store set-int Ack {i}")
        lines.append("dump save")
    return "\n".join(lines) + "\n"


def read_save(binary, path, env):
    run = subprocess.run([binary, "--headless", "--save", path, "--script", "-"], input="dump save\n",
                         capture_output=True, text=True, env=env, timeout=60)
    if run.returncode != 0:
        return None, run.stderr.strip()
    for line in run.stdout.splitlines():
        if line.startswith('{"dump":"save"'):
            return json.loads(line)["values"], ""
    return None, "no dump in the output"


def one_round(binary, folder, fresh, rng, env):
    path = os.path.join(folder, "save.db")
    if fresh:
        for name in os.listdir(folder):
            os.remove(os.path.join(folder, name))
    proc = subprocess.Popen([binary, "--headless", "--save", path, "--script", "-"], stdin=subprocess.PIPE,
                            stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True, env=env)
    acked = [0]

    def reader():
        for line in proc.stdout:
            if not line.startswith('{"dump":"save"'):
                continue
            try:
                acked[0] = max(acked[0], json.loads(line)["values"].get("Ack", 0))
            except json.JSONDecodeError:
                pass  # the last line, cut by the kill: no acknowledgement

    thread = threading.Thread(target=reader)
    thread.start()
    try:
        proc.stdin.write(writer_script(10000))
        proc.stdin.close()
    except BrokenPipeError:
        pass
    # A fresh save is killed while it is being made: moments after SQLite created the file, while
    # the first transactions (journal mode, table, defaults) run. A running one anywhere in its writes.
    if fresh:
        deadline = time.time() + 10
        while not os.path.exists(path) and proc.poll() is None and time.time() < deadline:
            time.sleep(0.0002)
        time.sleep(rng.uniform(0.0, 0.004) if rng.random() < 0.5 else rng.uniform(0.0, 0.04))
    else:
        time.sleep(rng.uniform(0.0, 0.5))
    proc.send_signal(signal.SIGKILL)
    proc.wait()
    thread.join()
    killed = proc.returncode == -signal.SIGKILL

    problems = []
    aside = [n for n in os.listdir(folder) if ".corrupt-" in n or ".orphan-" in n]
    values, error = read_save(binary, path, env)
    if values is None:
        problems.append(f"the save could not be opened again: {error}")
    else:
        if values.get("Ack", 0) < acked[0]:
            problems.append(f"Ack {values.get('Ack', 0)} after {acked[0]} was acknowledged")
        missing = [k for k in DEFAULT_KEYS if k not in values]
        if acked[0] > 0 and missing:
            problems.append("defaults missing: " + ", ".join(missing))
    aside += [n for n in os.listdir(folder) if (".corrupt-" in n or ".orphan-" in n) and n not in aside]
    if aside:
        problems.append("moved aside: " + ", ".join(sorted(set(aside))))
    return killed, acked[0], problems


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--rounds", type=int, default=300)
    parser.add_argument("--binary", default=os.path.join(os.path.dirname(__file__), "..", "build", "zintaro"))
    parser.add_argument("--seed", type=int, default=1)
    args = parser.parse_args()
    rng = random.Random(args.seed)
    env = dict(os.environ, SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy")
    folder = tempfile.mkdtemp(prefix="zintaro-kill9-")
    env["XDG_DATA_HOME"] = folder
    failures = killed_count = fresh_rounds = acked_total = during_creation = 0
    start = time.time()
    try:
        for r in range(args.rounds):
            fresh = r % 3 == 0
            fresh_rounds += fresh
            killed, acked, problems = one_round(os.path.abspath(args.binary), folder, fresh, rng, env)
            killed_count += killed
            during_creation += fresh and killed and acked == 0
            acked_total += acked
            for p in problems:
                print(f"round {r} ({'fresh' if fresh else 'existing'} save, {acked} acknowledged): {p}")
            if problems:
                failures += 1
                # Keep the evidence and go on with a clean folder.
                shutil.copytree(folder, folder + f"-round{r}", dirs_exist_ok=True)
                for name in os.listdir(folder):
                    os.remove(os.path.join(folder, name))
    finally:
        shutil.rmtree(folder, ignore_errors=True)
    print(json.dumps({"rounds": args.rounds, "freshRounds": fresh_rounds, "killedBySignal": killed_count,
                      "freshKilledBeforeFirstAck": during_creation,
                      "acknowledgedWrites": acked_total, "roundsWithLoss": failures,
                      "seconds": round(time.time() - start, 1)}))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
