#!/usr/bin/env bash
# Records the replays the tests play back (tests/replays/), with the bot, headless.
#   tools/record_replays.sh [BINARY]
# Run it again when a change to the game's rules is meant to change how these levels play; the
# tests then check that every replay still reaches the result it recorded, frame for frame.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bin="${1:-$root/build/zintaro}"
out="$root/tests/replays"
mkdir -p "$out"
# level:seed pairs: early levels, a two-chapter level, a boss level, a late level lost after the continue.
for pair in 0:1 7:2 12:1 29:1 111:1; do
    level="${pair%%:*}" seed="${pair##*:}"
    "$bin" --headless --autoplay --level "$level" --seed "$seed" --record "$out/level-$level.zreplay" > /dev/null
    echo "recorded level $level (seed $seed)"
done
# A gun with a skill that moves bricks, so the skill's own draws are replayed too.
"$bin" --headless --autoplay --level 12 --seed 1 --gun 2 --record "$out/level-12-gun-2.zreplay" > /dev/null
echo "recorded level 12 with gun 2 (seed 1)"
# One replay recorded in a real window (frame lengths as they came, the bot's visible mouse gestures).
if command -v xvfb-run > /dev/null; then
    config="$(mktemp -d)"
    env -u SDL_VIDEODRIVER -u SDL_AUDIODRIVER XDG_CONFIG_HOME="$config" xvfb-run -a \
        "$bin" --fresh --autoplay --level 0 --seed 3 --record "$out/window-level-0.zreplay" > /dev/null 2>&1
    rm -rf "$config"
    echo "recorded level 0 in a window (seed 3)"
fi
