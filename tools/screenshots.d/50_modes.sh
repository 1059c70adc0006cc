# The side modes, entered from the menu's Modes panel:
#   50_modes_panel.png     the menu with its Modes panel open
#   51_bonus_start.png     the bonus wall before the start control is pressed
#   52_bonus_play.png      the bonus stream in play, aimed to the left, the time bar draining
#   53_bonus_win.png       the bonus win panel (the bot's round to the end)
#   54_pingpong_play.png   pingpong: the paddle under the balls it launched
#   55_pingpong_lost.png   the pingpong loss panel, the wall left to reach the line
run "modes" <<SCRIPT
until-scene Menu
frames 2
click Canvas/ModesButton
frames 40
screenshot $out/50_modes_panel.png
click Canvas/ModesPanel/Content/BonusButton
until-scene Bonus
frames 5
screenshot $out/51_bonus_start.png
click Canvas/StartPanel/PlayButton
seconds 1.0
press -1.5 1
move -2.5 2
seconds 2.5
screenshot $out/52_bonus_play.png
release -2.5 2
mode pingpong
click Canvas/StartPanel/PlayButton
seconds 0.5
click Canvas/BottomBar/LaunchButton
press 0.3 -5.2
seconds 1.3
screenshot $out/54_pingpong_play.png
release 0.3 -5.2
until-round-end 120
frames 40
screenshot $out/55_pingpong_lost.png
SCRIPT

# The win needs a whole round: the bot plays it, then the picture is the panel it leaves through.
"$bin" --headless --fresh --seed 1 --autoplay --mode bonus --screenshot "$out/53_bonus_win.png" --seconds 143.4 >/dev/null 2>&1 || true
