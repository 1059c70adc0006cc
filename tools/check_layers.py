#!/usr/bin/env python3
"""Fails when a source file includes a folder above its own.

The order is the one src/README.md and src/platform/README.md describe. Folders on one rank may
not include each other, except the pairs listed in ALLOWED (controllers that the game's design has
call each other through their published instance).
"""
import pathlib
import re
import sys

PLATFORM = {
    'core': 0,
    'io': 1, 'store': 1,
    'physics': 2, 'audio': 2, 'device': 2, 'net': 2,
    'render': 3,
    'tween': 4, 'input': 4,
    'ui': 5,
}
GAME = {
    'platform': 0,
    'art': 1,
    'foundation': 2,
    'services': 3,
    'presentation': 4,
    'board': 5, 'pieces': 5,
    'modes': 6,
    'meta': 7,
    'scenes': 8,
    'app': 9,
}
# (includer folder, included header): calls back into the board controller through its instance.
ALLOWED = {
    ('pieces', 'board/GameplayController.h'),
    ('pieces', 'board/BlockData.h'),
    ('board', 'pieces/'),
    ('presentation', 'board/GameplayController.h'),
    # The interface builders need only the engine and the art; the ad overlays are built with them.
    ('services', 'presentation/HudWidgets.h'),
}
INCLUDE = re.compile(r'^\s*#\s*include\s+"([a-z]+)/([a-z]+/)?([^"]+)"', re.M)


def allowed(folder, header):
    return any(folder == f and header.startswith(h) for f, h in ALLOWED)


def check(src):
    faults = []
    for path in sorted(src.rglob('*')):
        if path.suffix not in ('.h', '.cpp'):
            continue
        rel = path.relative_to(src).parts
        top = rel[0]
        if top not in GAME:
            continue
        for m in INCLUDE.finditer(path.read_text(errors='replace')):
            folder, sub, rest = m.group(1), (m.group(2) or '').rstrip('/'), m.group(3)
            if top == 'platform' and len(rel) > 2:
                mine = rel[1]
                if folder != 'platform':
                    faults.append(f'{path}: the engine layer includes game code "{m.group(0).strip()}"')
                elif sub and sub != mine and (sub not in PLATFORM or mine not in PLATFORM
                                              or PLATFORM[sub] >= PLATFORM[mine]):
                    faults.append(f'{path}: platform/{mine} includes platform/{sub}')
                continue
            if folder not in GAME or folder == top:
                continue
            header = f'{folder}/{sub + "/" if sub else ""}{rest}'
            if GAME[folder] >= GAME[top] and not allowed(top, header):
                faults.append(f'{path}: {top} includes {header}')
    return faults


def main():
    src = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else pathlib.Path(__file__).parent.parent / 'src')
    faults = check(src)
    for f in faults:
        print(f)
    if faults:
        print(f'{len(faults)} include(s) against the layering')
        return 1
    print('layering: every include points downward')
    return 0


if __name__ == '__main__':
    sys.exit(main())
