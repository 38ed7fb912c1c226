#!/usr/bin/env python3
"""Fails where a product target includes a header of a library it does not link, or of a
floor above its own.

Usage: check-include-links.py SRC_DIR TARGETS_FILE

TARGETS_FILE is what cmake/product_targets.cmake writes at configure time. A header
"floor/room/name.h" belongs to the library of its room that builds name.cpp; a header with
no source of its own belongs to every target of its room. A target may include a header
that it owns, or one owned by a library it links directly or through what its links pass
on to their users; and only from its own floor or the floors below it.
"""

import re
import sys
from pathlib import Path

# The floors from the bottom up (docs/architecture.md).
FLOORS = ["core", "engine", "services", "ui", "programs"]

INCLUDE = re.compile(r'^\s*#\s*include\s+"([a-z0-9_]+/[a-z0-9_]+)/([^"/]+)\.h"', re.MULTILINE)

# Includes allowed to run against the floors or the links, as (target, header): why. None today;
# an entry that matches nothing fails the check.
ALLOWED = {}


def read_targets(path):
    """Each target's folder, sources and links, as CMake listed them."""
    targets = {}
    for line in Path(path).read_text().splitlines():
        name, folder, sources, links, passed = line.split("\t")
        targets[name] = {
            "folder": Path(folder),
            "sources": [Path(folder, s) for s in sources.split(";") if s and "$<" not in s],
            "links": [s.removeprefix("$<LINK_ONLY:").removesuffix(">") for s in links.split(";")],
            # A private link reaches the linker only: it gives the users no headers.
            "passed": [s for s in passed.split(";") if s and not s.startswith("$<LINK_ONLY:")],
        }
    return targets


def reachable(name, targets):
    """The targets whose headers `name` may include: itself and what its links pass on."""
    seen = {name}
    # An interface library's links are all passed on: its own headers use them too.
    waiting = [t for t in targets[name]["links"] + targets[name]["passed"] if t in targets]
    while waiting:
        target = waiting.pop()
        if target not in seen:
            seen.add(target)
            waiting += [t for t in targets[target]["passed"] if t in targets]
    return seen


def owners(header, targets, src):
    """The targets a header belongs to: the one that builds its source, else its whole room."""
    room = src / header.parent
    in_room = [n for n, t in targets.items() if t["folder"] == room]
    source = room / (header.stem.removesuffix("_p") + ".cpp")  # name_p.h: name.cpp's own part
    building = [n for n in in_room if source in targets[n]["sources"]]
    return set(building or in_room)


def main(src_dir, targets_file):
    src = Path(src_dir).resolve()
    targets = read_targets(targets_file)
    headers = {}  # every header under src/ with its owners
    for path in src.rglob("*.h"):
        headers[path] = owners(path.relative_to(src), targets, src)
    failures = []
    used = set()
    for name, target in sorted(targets.items()):
        files = [s for s in target["sources"] if s.is_relative_to(src) and s.exists()]
        files += sorted(h for h, o in headers.items() if name in o)
        may = reachable(name, targets)
        floor = FLOORS.index(target["folder"].relative_to(src).parts[0])
        for path in files:
            for room, stem in INCLUDE.findall(path.read_text(encoding="utf-8")):
                header = Path(room, stem + ".h")
                belongs = owners(header, targets, src)
                if not belongs:
                    continue  # not a room of this build
                wrong = []
                if not belongs & may:
                    wrong.append(f"{name} links none of {', '.join(sorted(belongs))}")
                if FLOORS.index(header.parts[0]) > floor:
                    wrong.append(f"{FLOORS[floor]} reaches up to {header.parts[0]}")
                if not wrong:
                    continue
                if (name, str(header)) in ALLOWED:
                    used.add((name, str(header)))
                    continue
                failures.append(
                    f'{path.relative_to(src.parent)}: includes "{header}" ({name}): '
                    + "; ".join(wrong))
    for name, include in sorted(ALLOWED.keys() - used):
        if name in targets and owners(Path(include), targets, src):
            failures.append(f'{name} -> "{include}" is allowed but runs against nothing now: '
                            "remove it from ALLOWED")
    for failure in failures:
        print(failure)
    print(f"{len(targets)} targets read: {len(failures)} failures, {len(used)} includes allowed")
    return 1 if failures else 0


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    sys.exit(main(sys.argv[1], sys.argv[2]))
