#!/usr/bin/env python3
"""Generates the campaign level pack.

    python3 tools/generate_levels.py [--out DATA_DIR]

Writes, under DATA_DIR/MapData (default: the repository's data/MapData):
  Mapdata.json               one {"LevelInfor": [chapter, ...]} per campaign level
  DataNewBlock.json          the new-brick announcement of each kind, at its first chapter
  DefaultMapLevel.json       the "LevelSave" default: level 0 unlocked, the rest locked
  DefaultMapLevelBonus.json  the "LevelBonusSave" default

Standard library only. The random source has a fixed seed, so every run writes the same
bytes; change SEED or the tuning below and rerun to reshape the pack.

How a chapter is played decides the numbers (see tools/README.md for the reasoning):
  * the board is 7 columns; the loader fills each free cell with probability 30 %, so the
    bricks of a chapter occupy about count / 2.1 rows, lowest rows first;
  * 4 rows come into view at the chapter's start and the board steps one row per volley, so
    about 2.1 bricks arrive per volley and a row hurts the character 9 volleys after it shows;
  * the default gun starts with 4 balls; every chapter's skill spin adds a special ball most
    of the time, worth about 1.4 normal balls on average (power and line balls stay for the
    rest of the level, clear balls are spent on their first hit, "Aim" adds none).
Brick numbers are a share PRESSURE(level) of the damage a volley can deal per arriving brick.
"""

import argparse
import json
import math
import os
import random

SEED = 20240611
LEVEL_COUNT = 120
COLUMNS = 7
FILL = 0.3                      # chance that the loader's sweep fills a free cell
BRICKS_PER_ROW = COLUMNS * FILL

# Player model (the default gun, never upgraded).
BULLET_START = 4                # "BulletStart" of GUN_NORMAL
SPIN_BALL_WORTH = 1.4           # expected normal-ball equivalents one spin adds for the level
HITS_PER_BALL = 3.0             # bricks a ball touches in a volley on a 30 % board
BOSS_HITS_PER_BALL = {19: 1.5, 20: 2.0}
BOSS_DEADLINE_VOLLEYS = 6       # a boss at row 0 reaches the bottom after six volleys
BOSS_VOLLEYS = (3.0, 4.0)       # volleys a boss should take, first boss to last

# Chapter pressure: share of the sustainable number per brick, from level 0 to the last, rising
# as progress ** PRESSURE_CURVE. Tuned with the autoplay bot (tools/autoplay_levels.py, seeds
# 1-3): rising in a straight line, stars fall steadily from 3 to about 1.1 over the pack, the
# bot's wins from every level to about four in five at the end, and no level beats all three
# seeds. A steeper curve with more late chapters made levels 110-119 a wall.
PRESSURE = (0.27, 2.6)
PRESSURE_CURVE = 1.0
# Level length: chapters per level and bricks per chapter grow with progress, capped so the
# late levels last a few minutes; the late difficulty comes from the numbers instead.
MAX_CHAPTERS = 3
MAX_CHAPTERS_BASE = 1.7
BRICK_GROWTH = 12

BOSS_TYPES = (19, 20)
UNCOUNTED = (17, 22, 24, 25)
BOSS_CELLS = {19: (2, 2), 20: (3, 3)}   # rows, columns covered from row 0

# Number multiplier per kind: bricks that pay back when broken (boom, spawners) or that are
# awkward to hit carry a little less; helpers carry almost nothing.
VALUE_FACTOR = {
    0: 1.0, 1: 1.0, 2: 1.0, 3: 0.9, 4: 0.7, 5: 0.85, 6: 0.85, 7: 0.9, 8: 0.8, 9: 0.9,
    10: 0.8, 11: 0.6, 12: 0.6, 13: 0.8, 14: 1.0, 15: 0.9, 16: 1.0, 17: 0.5, 18: 0.7,
    22: 0.0, 23: 0.85, 24: 0.0, 25: 0.0,
}
# Lowest row a kind may take once it is familiar: hard kinds let the first rows come in easy.
MIN_ROW = {4: 1, 11: 1, 12: 1, 15: 1, 23: 2}
# Helpers are placed on top of a chapter's ordinary bricks, one or two at a time.
HELPERS = (17, 22, 24, 25)

# Level at which each kind first appears, with its announcement. Bosses appear in the last
# chapter of their level; every other kind in the first chapter of its level.
INTRODUCTIONS = [
    (0, 0, "Square", "Every hit takes one off its number"),
    (2, 1, "Triangle", "Its slanted side sends balls away at an angle"),
    (4, 2, "Hexagon", "Six faces give six ways to bounce"),
    (6, 3, "Spinning Star", "It never stops turning, so no two bounces are alike"),
    (8, 14, "Shielded Square", "A shield guards one side; aim for the others"),
    (9, 19, "Boss", "Break it and every brick on the board breaks with it, "
                    "but if it reaches the bottom all your blood is gone"),
    (11, 16, "Shielded Triangle", "A triangle with a guarded side"),
    (13, 15, "Double Shield", "Two sides are guarded; find the open ones"),
    (15, 5, "Sliding Ice", "It slides along its row and bounces off its neighbours"),
    (17, 7, "Spinning Ice", "An ice block that keeps turning"),
    (19, 20, "Giant Boss", "Three cells wide and tough; break it to clear the board, "
                           "and keep it away from the bottom"),
    (21, 6, "Sliding Octagon", "An octagon that drifts along its row"),
    (23, 9, "Spinning Octagon", "An octagon that keeps turning"),
    (25, 13, "Bomb", "Break it and it blasts the bricks around it"),
    (27, 11, "Splitter", "When it breaks, small triangles fill the empty cells beside it"),
    (28, 18, "Small Triangle", "Small and sharp, often left behind by a splitter"),
    (31, 12, "Spawner", "When it breaks, a new brick appears somewhere above"),
    (33, 8, "Drifting Ice", "It spins and slides at the same time"),
    (35, 4, "Plastic", "After every volley it splits in two and shares its number"),
    (37, 17, "Ball Box", "Break it to win one more ball"),
    (41, 24, "Free Ball", "Touch it to pick up one more ball; it never blocks the way"),
    (43, 10, "Drifting Octagon", "An octagon that spins and slides"),
    (45, 22, "Charger", "Each ball that passes through hits one harder until the volley ends"),
    (47, 23, "Shadow Brick", "Hit it and the board goes dark for four volleys; "
                             "break it to bring the light back"),
    (51, 25, "Fan", "It spins fast and throws passing balls off course"),
]
FIRST_LEVEL = {kind: level for level, kind, _, _ in INTRODUCTIONS}

BONUS_UNLOCKS = (5, 15, 25, 40, 60, 80)


def progress(level):
    return level / (LEVEL_COUNT - 1)


def lerp(pair, t):
    return pair[0] + (pair[1] - pair[0]) * t


def chapters_in(level, rng):
    """One chapter for the first level, 1-2 early on, mostly 3 from about level 45 on."""
    if level == 0:
        return 1
    base = 1.3 + MAX_CHAPTERS_BASE * min(1.0, level / 60.0)
    count = int(base + rng.random())
    if level < 6:
        count = min(count, 2)
    return max(1, min(MAX_CHAPTERS, count))


def volley_damage(chapter):
    """Damage one volley deals: starting balls plus the spin balls gathered so far."""
    balls = BULLET_START + SPIN_BALL_WORTH * (chapter + 1)
    return balls * HITS_PER_BALL


def mean_number(level, chapter):
    sustainable = volley_damage(chapter) / BRICKS_PER_ROW
    return lerp(PRESSURE, progress(level) ** PRESSURE_CURVE) * sustainable


def value_range(mean, factor):
    """[minValue, maxValue) around mean; helpers get a flat 1."""
    if factor == 0.0:
        return 1, 2
    m = max(1.0, mean * factor)
    low = max(1, round(m * 0.6))
    high = max(low + 1, round(m * 1.4) + 1)
    return low, high


def brick_count(level, chapter, rng):
    return round(6 + BRICK_GROWTH * progress(level) ** 0.9 + 1.0 * chapter + rng.random() * 2)


def rows_needed(members, boss):
    """Fewest rows that hold every brick at the loader's 30 % fill, minRow respected."""
    rows = BOSS_CELLS[boss][0] if boss else 1
    while not fits(members, rows, boss):
        rows += 1
    return rows


def fits(members, rows, boss):
    top = max([m[1] for t, m in members.items() if t not in BOSS_TYPES] + [0])
    for threshold in range(top + 1):
        cells = COLUMNS * max(0, rows - threshold)
        if boss:
            boss_rows, boss_cols = BOSS_CELLS[boss]
            cells -= boss_cols * max(0, boss_rows - threshold)
        need = sum(m[0] for t, m in members.items()
                   if t not in BOSS_TYPES and m[1] >= threshold)
        if need > FILL * cells:
            return False
    return True


def pick_kinds(level, rng, new_kind):
    """Kinds of one chapter besides squares: the newest kind always, others by recency."""
    known = [k for k, first in FIRST_LEVEL.items()
             if first <= level and k not in BOSS_TYPES and k not in HELPERS and k != 0]
    if not known:
        return []
    wanted = min(len(known), 1 + int(3 * progress(level) + rng.random()))
    chosen = []
    if new_kind in known:
        chosen.append(new_kind)
    pool = [k for k in known if k not in chosen]
    while len(chosen) < wanted and pool:
        weights = [1.0 + (FIRST_LEVEL[k] / max(1, level)) * 2.0 for k in pool]
        k = rng.choices(pool, weights)[0]
        chosen.append(k)
        pool.remove(k)
    return chosen


def ordinary_chapter(level, chapter, rng, new_kind, count=None, value_scale=1.0):
    total = count if count is not None else brick_count(level, chapter, rng)
    mean = mean_number(level, chapter) * value_scale
    kinds = pick_kinds(level, rng, new_kind)
    members = {}
    # Squares keep at least a third of the chapter; the rest is shared among the other kinds.
    shares = {0: 1.5}
    for k in kinds:
        shares[k] = 1.0 + (0.5 if k == new_kind else 0.0)
    weight_sum = sum(shares.values())
    left = total
    for k in sorted(shares, key=lambda kind: kind != 0):
        n = max(1, round(total * shares[k] / weight_sum))
        n = min(n, left - (len(shares) - len(members) - 1))
        if n < 1:
            continue
        low, high = value_range(mean, VALUE_FACTOR[k])
        min_row = 0 if k == new_kind and level == FIRST_LEVEL[k] else MIN_ROW.get(k, 0)
        members[k] = [n, min_row, low, high]
        left -= n
    if left > 0:
        members[0][0] += left
    for k in HELPERS:
        if FIRST_LEVEL[k] <= level and (k == new_kind or rng.random() < 0.35):
            members[k] = [1 + (rng.random() < 0.3), 0, *value_range(mean, VALUE_FACTOR[k])]
    return members


def boss_chapter(level, chapter, rng, new_kind):
    boss = 19 if (level // 10) % 2 == 0 else 20
    escorts = max(3, round(brick_count(level, chapter, rng) * 0.4))
    members = ordinary_chapter(level, chapter, rng, new_kind if new_kind not in BOSS_TYPES else None,
                               count=escorts, value_scale=0.7)
    effective_balls = BULLET_START + SPIN_BALL_WORTH * (chapter + 1)
    volleys = lerp(BOSS_VOLLEYS, progress(level))
    target = effective_balls * BOSS_HITS_PER_BALL[boss] * volleys
    low = round(target * 0.9)
    members[boss] = [1, 0, low, max(low + 1, round(target * 1.1))]
    return members, boss


def encode(rows, members):
    chapter = {"RowMaxCount": rows}
    for kind in sorted(members):
        chapter[str(kind)] = "-".join(str(v) for v in members[kind])
    return chapter


def build_levels(rng):
    levels = []
    announcements = []
    seen = set()
    new_by_level = {level: kind for level, kind, _, _ in INTRODUCTIONS}
    texts = {kind: (name, text) for _, kind, name, text in INTRODUCTIONS}
    for level in range(LEVEL_COUNT):
        count = chapters_in(level, rng)
        is_boss_level = level % 10 == 9
        if is_boss_level:
            # Boss levels keep a steady length so the boss, fought in the last chapter
            # with the balls of every spin before it, grows level by level.
            count = min(MAX_CHAPTERS, max(count, 2 + level // 50))
        new_kind = new_by_level.get(level)
        chapters = []
        for chapter in range(count):
            boss = None
            if is_boss_level and chapter == count - 1:
                members, boss = boss_chapter(level, chapter, rng, new_kind)
            else:
                members = ordinary_chapter(level, chapter, rng, new_kind)
            if level == 0:
                members = {0: members[0]}
            rows = rows_needed(members, boss) + 1
            chapters.append(encode(rows, members))
            for kind in sorted(members, key=lambda k: (k != new_kind, k)):
                if kind not in seen:
                    seen.add(kind)
                    name, text = texts[kind]
                    announcements.append({"Chapter": "%d-%d" % (level, chapter), "ID": str(kind),
                                          "Name": name, "Describe": text})
        levels.append({"LevelInfor": chapters})
    return levels, announcements


def write_json(path, text):
    with open(path, "w", encoding="utf-8", newline="\n") as out:
        out.write(text)


def level_pack_text(levels):
    """One chapter per line keeps diffs of a retuned pack readable."""
    lines = ["["]
    for i, level in enumerate(levels):
        lines.append('{"LevelInfor": [')
        chapters = level["LevelInfor"]
        for j, chapter in enumerate(chapters):
            lines.append("  " + json.dumps(chapter) + ("," if j + 1 < len(chapters) else ""))
        lines.append("]}" + ("," if i + 1 < len(levels) else ""))
    lines.append("]")
    return "\n".join(lines) + "\n"


def rows_text(items):
    return "[\n" + ",\n".join("  " + json.dumps(item) for item in items) + "\n]\n"


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description="Generate the campaign level pack.")
    parser.add_argument("--out", default=os.path.join(here, "..", "data"),
                        help="data folder to write MapData/ into")
    args = parser.parse_args()
    folder = os.path.join(args.out, "MapData")
    os.makedirs(folder, exist_ok=True)

    rng = random.Random(SEED)
    levels, announcements = build_levels(rng)
    progress_rows = [{"Status": "Unlock" if i == 0 else "Lock", "Star": 0}
                     for i in range(len(levels))]
    bonus_rows = [{"Status": "Lock", "LevelUnlock": n, "StatusPlay": "None"} for n in BONUS_UNLOCKS]

    write_json(os.path.join(folder, "Mapdata.json"), level_pack_text(levels))
    write_json(os.path.join(folder, "DataNewBlock.json"), rows_text(announcements))
    write_json(os.path.join(folder, "DefaultMapLevel.json"), rows_text(progress_rows))
    write_json(os.path.join(folder, "DefaultMapLevelBonus.json"), rows_text(bonus_rows))
    chapters = sum(len(level["LevelInfor"]) for level in levels)
    print("%d levels, %d chapters, %d announcements written to %s"
          % (len(levels), chapters, len(announcements), os.path.normpath(folder)))


if __name__ == "__main__":
    main()
