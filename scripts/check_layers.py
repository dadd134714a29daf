#!/usr/bin/env python3
"""Fails when an include in src/ runs back up the layers, or when folders of
the same layer include each other in a circle.

Layers, lowest first; a folder may include its own layer and those below it.
The subsystems share one layer and reach each other through the routine
table; an include between two of them is allowed only while it forms no circle.
"""
import os
import re
import sys

LAYERS = [
    ["platform"],
    ["model"],
    ["display"],
    ["core"],
    ["geometry", "snapselect", "files", "edits", "text", "dimensions", "hatch",
     "associates", "printing", "dxf", "help"],
    ["wiring"],
    ["platform/qt", "ui", "(top)"],
]
# Only these may include Qt (or anything else from outside the standard library
# and the program's own folders).
QT_FOLDERS = {"platform/qt", "ui", "(top)"}

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^">]+)[">]')


def folder_of(path):
    parts = path.split("/")
    if len(parts) == 1:
        return "(top)"
    if parts[0] == "platform" and len(parts) > 2 and parts[1] == "qt":
        return "platform/qt"
    return parts[0]


def rank_of(folder):
    for i, layer in enumerate(LAYERS):
        if folder in layer:
            return i
    return None


def main(root):
    problems = []
    edges = {}
    for dirpath, _, files in os.walk(root):
        for name in sorted(files):
            if not name.endswith((".h", ".cpp")):
                continue
            full = os.path.join(dirpath, name)
            rel = os.path.relpath(full, root).replace(os.sep, "/")
            src = folder_of(rel)
            src_rank = rank_of(src)
            if src_rank is None:
                problems.append(f"{rel}: folder '{src}' has no place in the layers (add it to scripts/check_layers.py)")
                continue
            with open(full, encoding="utf-8", errors="replace") as f:
                for n, line in enumerate(f, 1):
                    m = INCLUDE.match(line)
                    if not m:
                        continue
                    kind, target = m.groups()
                    if kind == "<":
                        if target.startswith("Q") and src not in QT_FOLDERS:
                            problems.append(f"{rel}:{n}: includes <{target}>, but only platform/qt and ui may use Qt")
                        continue
                    dst = folder_of(target)
                    if dst == src:
                        continue
                    dst_rank = rank_of(dst)
                    if dst_rank is None:
                        continue
                    if dst_rank > src_rank:
                        problems.append(
                            f"{rel}:{n}: includes \"{target}\": {src} may not reach up to {dst} "
                            f"(go through the routine table in model/routines.h)")
                    elif dst_rank == src_rank:
                        edges.setdefault(src, {}).setdefault(dst, f"{rel}:{n}")
    # Circles among folders of one layer.
    seen_cycles = set()
    def walk(node, path):
        for nxt in edges.get(node, {}):
            if nxt in path:
                cyc = path[path.index(nxt):] + [nxt]
                key = frozenset(cyc)
                if key not in seen_cycles:
                    seen_cycles.add(key)
                    where = ", ".join(edges[a][b] for a, b in zip(cyc, cyc[1:]))
                    problems.append("folders include each other in a circle: " + " -> ".join(cyc) + f" ({where})")
            else:
                walk(nxt, path + [nxt])
    for start in list(edges):
        walk(start, [start])
    for p in problems:
        print(p)
    if problems:
        print(f"{len(problems)} include(s) break the layers")
        return 1
    print("layers: every include runs downward")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "src")))
