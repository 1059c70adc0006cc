#!/usr/bin/env bash
# Headless screenshots of the campaign board, for looking at the game without a window.
#
#   tools/screenshots.sh OUT_DIR [BINARY]
#
# OUT_DIR receives:
#   01_skill_spin.png     the chapter's skill spin, just after the level starts
#   02_board_aim.png      the board ready to shoot, a finger held down: the aim path
#   03_board_flight.png   the volley in flight, shortly after the release
#   04_board_hits.png     the first hits: damage numbers, sparks, break shards
#   05_pause.png          the pause popup
#   06_win.png            the win panel with its stars, after the gold and gear count-up
#   07_continue.png       the continue offer (blood run out on a hard level)
#   08_loss.png           the loss panel, after "No thanks"
# then the pictures of every fragment in tools/screenshots.d/*.sh (sourced in name order; each
# uses run, $setup, $win0, $out and $bin, and documents the files it writes).
# BINARY defaults to build/zintaro (then build-*/zintaro, newest first). Every run is fresh
# (in-memory save) with seed 1, so the pictures repeat. While paused the game clock stands still:
# wait in frames there, never in seconds. The win uses the debug key W, which
# exists only with --debug; the continue offer is reached by playing: volleys aimed flat into
# the left wall on level 101 until the bricks reach the bottom.
set -euo pipefail

out="${1:?usage: tools/screenshots.sh OUT_DIR [BINARY]}"
root="$(cd "$(dirname "$0")/.." && pwd)"
bin="${2:-}"
if [[ -z "$bin" ]]; then
    if [[ -x "$root/build/zintaro" ]]; then bin="$root/build/zintaro"
    else bin="$(ls -t "$root"/build-*/zintaro 2>/dev/null | head -n 1 || true)"; fi
fi
[[ -x "$bin" ]] || { echo "no zintaro binary found; build first or pass it as the second argument" >&2; exit 1; }
mkdir -p "$out"
out="$(cd "$out" && pwd)"

run() {  # run NAME [OPTION...]: feeds the driver script on stdin to a fresh headless game
    local name="$1" log
    log="$(mktemp)"
    if ! "$bin" --headless --fresh --debug --seed 1 "${@:2}" --script - >"$log" 2>&1; then
        echo "$name: the driver failed:" >&2
        cat "$log" >&2
        rm -f "$log"
        exit 1
    fi
    rm -f "$log"
}

# The tutorial counts as done, so the pause button shows (it is hidden for a new player). Its
# step flags too, as a player who went through it has them: the hints follow the flags.
setup='store set-int IsDoneTurtorial 1
store set-string Turtorial 1,1,1,1,1,1,1,1,1,1,1,1,1'
# Level 0 played to its win panel: one volley, then the debug key W once the volley is back.
win0='level 0
until-ready
seconds 1.5
drag 0 -3 0.9 0 0.2
until-ready 60
key w'

# A new player: no brick announcements cover the board.
run "board" <<SCRIPT
level 0
seconds 2.0
screenshot $out/01_skill_spin.png
until-ready
seconds 1.5
press 0 -3
move -1.2 0.5
seconds 0.3
screenshot $out/02_board_aim.png
release -1.2 0.5
seconds 0.45
screenshot $out/03_board_flight.png
seconds 0.45
screenshot $out/04_board_hits.png
SCRIPT

run "pause" <<SCRIPT
$setup
level 0
until-ready
seconds 1.5
click Canvas/TopBar/PauseButton
frames 40
screenshot $out/05_pause.png
SCRIPT

# A new player again: with the tutorial done, three stars would open the lucky wheel over the panel.
run "win" <<SCRIPT
$win0
seconds 5
screenshot $out/06_win.png
SCRIPT

volleys=""
for _ in $(seq 1 40); do volleys+=$'until-ready 60\ndrag 0 -3 -3 -2.9 0.1\n'; done
run "continue and loss" <<SCRIPT
$setup
store set-int LevelCampaign 100
level 100
until-ready
seconds 1.5
$volleys
seconds 1
screenshot $out/07_continue.png
click Canvas/DeadPanel/Content/NoThanks
seconds 4
screenshot $out/08_loss.png
SCRIPT

for fragment in "$root"/tools/screenshots.d/*.sh; do
    [[ -e "$fragment" ]] || continue
    # shellcheck source=/dev/null
    source "$fragment"
done

ls "$out"/*.png
