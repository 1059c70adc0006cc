#!/usr/bin/env bash
# Installs the build into an empty prefix and plays level 0 from there, as a player's machine would.
#   install_test.sh BUILD_DIR SOURCE_DIR
set -euo pipefail
build="$1"
source="$2"
prefix="$(mktemp -d)"
trap 'rm -rf "$prefix"' EXIT

cmake --install "$build" --prefix "$prefix" > /dev/null
for f in bin/zintaro share/zintaro/MapData/Mapdata.json share/applications/com.zintaro.Zintaro.desktop \
         share/metainfo/com.zintaro.Zintaro.metainfo.xml share/icons/hicolor/256x256/apps/zintaro.png \
         share/icons/hicolor/16x16/apps/zintaro.png share/man/man6/zintaro.6; do
    [[ -e "$prefix/$f" ]] || { echo "not installed: $f"; exit 1; }
done

# The game's data path is not compiled in (debug information may still name the sources).
if grep -aq -e "$source/data" -e "$build/data" "$prefix/bin/zintaro"; then
    echo "the installed binary names the source or build tree's data folder"
    exit 1
fi

line="$(cd / && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "$prefix/bin/zintaro" --headless --autoplay --level 0 --seed 1)"
[[ "$line" == '{"result":"win","level":0,'* ]] || { echo "unexpected result line: $line"; exit 1; }

"$prefix/bin/zintaro" --version | grep -q '^zintaro [0-9]' || { echo "--version printed nothing useful"; exit 1; }

if command -v desktop-file-validate > /dev/null; then
    desktop-file-validate "$prefix/share/applications/com.zintaro.Zintaro.desktop"
fi
if command -v appstreamcli > /dev/null; then
    appstreamcli validate --no-net "$prefix/share/metainfo/com.zintaro.Zintaro.metainfo.xml" > /dev/null
fi

# A damaged installation says so once and stops.
rm "$prefix/share/zintaro/MapData/Mapdata.json"
set +e
message="$(SDL_VIDEODRIVER=dummy "$prefix/bin/zintaro" --headless --frames 1 2>&1 > /dev/null)"
code=$?
set -e
[[ $code -eq 1 ]] || { echo "a missing level pack exited $code, not 1"; exit 1; }
[[ "$(printf '%s\n' "$message" | grep -c 'cannot read the game')" -eq 1 ]] || { echo "unclear message: $message"; exit 1; }

# Uninstalling from the manifest leaves no file of the game behind.
cmake -DMANIFEST="$build/install_manifest.txt" -P "$source/cmake/Uninstall.cmake" > /dev/null
left="$(find "$prefix" -type f | head -n 5)"
[[ -z "$left" ]] || { echo "left after uninstall: $left"; exit 1; }
echo "install: installed, played level 0, refused a damaged data folder, uninstalled"
