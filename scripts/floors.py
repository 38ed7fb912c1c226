#!/usr/bin/env python3
"""The house as the includes draw it: each floor's rooms with their files and lines, the
imports between rooms, and those that run back up a floor.

    python3 scripts/floors.py [SRC]      # SRC: the source root, src/ by default
"""
import re
import sys
from collections import defaultdict
from pathlib import Path

FLOORS = ["core", "engine", "services", "ui", "programs"]  # bottom up
INCLUDE = re.compile(r'^\s*#\s*include\s+"([a-z_]+)/([a-z_]+)/[^"]+"', re.M)


def main(src):
    rooms = defaultdict(lambda: [0, 0])  # (floor, room): files, lines
    imports = defaultdict(int)  # ((floor, room), (floor, room)): includes
    for path in sorted(src.rglob("*")):
        if path.suffix not in (".h", ".cpp") or len(path.relative_to(src).parts) < 3:
            continue
        floor, room = path.relative_to(src).parts[:2]
        text = path.read_text(errors="replace")
        rooms[floor, room][0] += 1
        rooms[floor, room][1] += text.count("\n")
        for to_floor, to_room in INCLUDE.findall(text):
            if to_floor in FLOORS and (to_floor, to_room) != (floor, room):
                imports[(floor, room), (to_floor, to_room)] += 1
    for floor in reversed(FLOORS):
        here = sorted(r for f, r in rooms if f == floor)
        print(f"{floor:9} " + "  ".join(f"{r} ({rooms[floor, r][0]} files, "
                                         f"{rooms[floor, r][1]} lines)" for r in here))
    up = {k: n for k, n in imports.items() if FLOORS.index(k[1][0]) > FLOORS.index(k[0][0])}
    print(f"{len(rooms)} rooms on {len({f for f, _ in rooms})} floors, "
          f"{len(imports)} imports between rooms, {len(up)} running back up")
    for (a, b), n in sorted(up.items()):
        print(f"  up: {a[0]}/{a[1]} -> {b[0]}/{b[1]} ({n} includes)")


if __name__ == "__main__":
    main(Path(sys.argv[1] if len(sys.argv) > 1 else Path(__file__).parent.parent / "src"))
