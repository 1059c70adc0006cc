# Guns and items in play, sourced by tools/screenshots.sh. Writes:
#   30_rocket_flight.png   two rockets of the Rocket skill on their way (debug key 2), the item bar
#   31_bomb_throw.png      the Boom gun's bomb half-way, swollen (debug key 5)
#   32_frozen_board.png    the Freeze item used: the frost overlay over the board
#   33_boom_item.png       the Boom item's blast over the bricks
#   34_boom_item_hits.png  just after the blast: every brick in view lost 90 % of its number

run "rocket" <<SCRIPT
store set-string Item 2-1-0-3
level 12
until-ready
seconds 1.5
key 2
seconds 0.55
screenshot $out/30_rocket_flight.png
SCRIPT

run "bomb" <<SCRIPT
level 12
until-ready
seconds 1.5
key 5
seconds 0.6
screenshot $out/31_bomb_throw.png
SCRIPT

run "freeze item" <<SCRIPT
store set-string Item 0-2-0-0
level 12
until-ready
seconds 1.5
use-item Freeze
seconds 0.6
screenshot $out/32_frozen_board.png
SCRIPT

run "boom item" <<SCRIPT
store set-string Item 1-0-0-0
level 12
until-ready
seconds 1.5
use-item Boom
seconds 0.3
screenshot $out/33_boom_item.png
seconds 0.6
screenshot $out/34_boom_item_hits.png
SCRIPT
