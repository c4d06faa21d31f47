#!/usr/bin/env python3
"""Holds the build's layers in the sources: a file may include its own layer
and the layers below it, never one above, and SDL, GL, SQLite, emscripten and
JNI headers only inside the backends that wrap them. Inside the game (src/) no
two folders include each other, directly or round a cycle, and none includes
the top folder (startup/): a screen reaches another screen's folder through
the navigation, not its header. The tree has one include root, its top: every
quoted include in it names a file by its path from there ("src/hub/Hub.h").

    include_layers.py [--root DIR]

Prints one line per offending include ("FILE:LINE: ...") and one per folder
cycle (at its first include) and exits 1 when there is any; exit 0 on a clean
tree.
"""
import argparse
import os
import re
import sys

# The engine core is one library: its folders include each other freely.
ENGINE_CORE = ["engine/core", "engine/store", "engine/audio", "engine/render", "engine/nodes", "engine/ui",
               "engine/skeleton"]
GAME = "src"
# The top of the game: the start-up and the navigation's definition know every
# screen, and no other folder of the game includes them.
GAME_TOP = "startup"

# Each layer: the folders it holds, the layers it may include besides its own,
# and the outside headers (by prefix) it may use beyond the system's.
LAYERS = {
    "engine": (ENGINE_CORE, [], ["nlohmann/"]),
    "engine/gl": (["engine/gl"], ["engine"], ["epoxy/", "GLES3/"]),
    "engine/sdl": (["engine/sdl"], ["engine", "engine/gl"], ["SDL", "epoxy/"]),
    "engine/web": (["engine/web"], ["engine", "engine/gl"], ["emscripten", "stb/", "GLES3/"]),
    "game": ([GAME], ["engine"], []),
    "platform/host": (["platform/host"], ["engine", "game"], []),
    "platform/autoplay": (["platform/autoplay"], ["engine", "game", "platform/host"], []),
    # The headless renderer learns which pictures are opaque through the desktop backend's decoder.
    "platform/headless": (["platform/headless"],
                          ["engine", "engine/gl", "engine/sdl", "game", "platform/host", "platform/autoplay"], []),
    "platform/desktop": (["platform/desktop"],
                         ["engine", "engine/gl", "engine/sdl", "game", "platform/host", "platform/autoplay",
                          "platform/headless"], ["SDL"]),
    "platform/web": (["platform/web"],
                     ["engine", "engine/gl", "engine/web", "game", "platform/host", "platform/autoplay"],
                     ["emscripten"]),
    "platform/android": (["platform/android"], ["engine", "game"], ["jni.h", "android/"]),
    # Engine tests see the engine and its backends, never the game or a host.
    "tests/engine": (["tests/engine", "tests/support"], ["engine", "engine/gl", "engine/sdl"],
                     ["gtest/", "gmock/", "SDL", "sqlite3.h", "nlohmann/", "epoxy/"]),
}
# Outside headers that only the layers naming them may include.
GUARDED = ["SDL", "epoxy/", "GLES", "GL/", "sqlite3.h", "emscripten", "stb/", "jni.h", "android/", "nlohmann/",
           "gtest/", "gmock/"]
# Folders inside a layer that may use one more outside header: the settings
# store is the one place that talks to SQLite, and the log writes to Android's
# own log when the engine runs there.
FOLDER_OUTSIDE = {"engine/store": ["sqlite3.h"], "engine/core": ["android/log.h"]}

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')


def folder_layer():
    owner = {}
    for layer, (folders, _, _) in LAYERS.items():
        for f in folders:
            owner[f] = layer
    return owner


def layer_of(path, owner):
    """The layer of a file or folder path relative to the root, or None."""
    best = None
    for folder, layer in owner.items():
        if (path == folder or path.startswith(folder + "/")) and (best is None or len(folder) > len(best[0])):
            best = (folder, layer)
    return best[1] if best else None


# The folders whose files the check reads; the layers' rules apply to those a
# layer holds, the one include root to all of them.
CHECKED = ("engine", "src", "platform", "tests", "bench", "fuzz", "tools")


def game_folder(path):
    """The folder of src/ a tree path lies in, or None outside src/'s folders."""
    parts = path.split("/")
    return parts[1] if len(parts) > 2 and parts[0] == GAME else None


def folder_cycles(edges):
    """One report per group of src/ folders tied into a cycle. `edges` maps
    (from, to) folder pairs to the sorted places ("FILE:LINE \"NAME\"") of
    their includes; each report names the shortest cycle through the group's
    first folder and the first include of each of its steps."""
    graph = {}
    for a, b in edges:
        graph.setdefault(a, set()).add(b)
        graph.setdefault(b, set())

    def reach(start):
        seen, todo = {start}, [start]
        while todo:
            for nxt in graph[todo.pop()]:
                if nxt not in seen:
                    seen.add(nxt)
                    todo.append(nxt)
        return seen

    reached = {f: reach(f) for f in graph}
    done, reports = set(), []
    for first in sorted(graph):
        group = {f for f in reached[first] if first in reached[f]}
        if first in done or len(group) < 2:
            continue
        done |= group
        # Breadth first from `first` back to it, inside the group.
        prev, queue, last = {first: None}, [first], None
        while last is None:
            f = queue.pop(0)
            for g in sorted(graph[f] & group):
                if g == first:
                    last = f
                    break
                if g not in prev:
                    prev[g] = f
                    queue.append(g)
        path = []
        while last is not None:
            path.append(last)
            last = prev[last]
        cycle = path[::-1] + [first]
        steps = [edges[(a, b)][0] for a, b in zip(cycle, cycle[1:])]
        where, _, name = steps[0].partition(" ")
        reports.append(f"{where}: {name} ties src/ folders into a cycle: {' -> '.join(cycle)} "
                       f"(then {'; '.join(steps[1:])})")
    return reports


def check(root):
    owner = folder_layer()
    cycle_edges = {}
    problems = []
    for top in CHECKED:
        for dirpath, dirnames, filenames in os.walk(os.path.join(root, top)):
            dirnames.sort()
            for fn in sorted(filenames):
                if not fn.endswith((".h", ".cpp")):
                    continue
                full = os.path.join(dirpath, fn)
                rel = os.path.relpath(full, root)
                layer = layer_of(rel, owner)
                _, allowed, outside = LAYERS[layer] if layer else (None, [], [])
                outside = outside + [h for folder, extra in FOLDER_OUTSIDE.items() if rel.startswith(folder + "/")
                                     for h in extra]
                with open(full, encoding="utf-8", errors="replace") as f:
                    for number, line in enumerate(f, 1):
                        m = INCLUDE.match(line)
                        if not m:
                            continue
                        kind, name = m.groups()
                        where = f"{rel}:{number}"
                        if kind == "<" and layer is None:
                            continue
                        if kind == "<":
                            guarded = next((g for g in GUARDED if name.startswith(g)), None)
                            if guarded and not any(name.startswith(o) for o in outside):
                                problems.append(f"{where}: <{name}> belongs to a backend, not to {layer}")
                            continue
                        if not os.path.isfile(os.path.join(root, name)):
                            problems.append(f"{where}: \"{name}\" is not a path from the top of the tree, the one "
                                            f"include root")
                            continue
                        if layer is None:
                            continue
                        target = name
                        here, there = game_folder(rel), game_folder(target)
                        if here and there and here != there:
                            cycle_edges.setdefault((here, there), []).append(f"{where} \"{name}\"")
                            if there == GAME_TOP:
                                problems.append(f"{where}: \"{name}\" is in {GAME}/{GAME_TOP}, the top of the game, "
                                                f"which no other folder of {GAME}/ includes")
                        target_layer = layer_of(target, owner)
                        if target_layer is None or target_layer == layer or target_layer in allowed:
                            continue
                        problems.append(f"{where}: \"{name}\" is in {target_layer}, which {layer} may not include")
    return problems + folder_cycles(cycle_edges)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--root", default=os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
    args = parser.parse_args()
    problems = check(os.path.abspath(args.root))
    for p in problems:
        print(p)
    if problems:
        print(f"include_layers: {len(problems)} include(s) across the layers or folder cycle(s)", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
