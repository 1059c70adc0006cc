# A level pack whose level 0 has no chapter, started from the menu's Play button:
#   70_broken_level.png    the board says "This level cannot be loaded !!!" (no win, no balls)
#   71_broken_level_menu.png  back on the menu a moment later
broken="$(mktemp -d)"
cp -r "$root/data/MapData" "$broken/"
echo '[{"chapters":0}]' > "$broken/MapData/Mapdata.json"
run "broken level" --data "$broken" <<SCRIPT
until-scene Menu
click Canvas/MenuPanel/BottomBar/PlayButton
until-scene Gameplay
seconds 1
screenshot $out/70_broken_level.png
until-scene Menu 10
frames 30
screenshot $out/71_broken_level_menu.png
SCRIPT
rm -rf "$broken"
