#!/usr/bin/env python3
"""Holds the run's state ownership in the sources: each plain struct of
src/battle/RunState.h is written only by the source file its comment names
("... (GameBattleLayerHero.cpp)."); every other file of the run reads it and
changes it through that file's operations. A write is an assignment or a
compound assignment to a member of the struct (an element or a member of it
included), an increment or a decrement, or a non-const reference bound to it.

    run_state_writes.py [--root DIR] [--count]

Prints one line per write outside its owner ("FILE:LINE: writes heroState_.heroHp,
which GameBattleLayerHero.cpp owns") and exits 1 when there is any; exit 0 on a
clean tree. --count prints the writes per struct and file instead.
"""
import argparse
import collections
import glob
import os
import re
import sys

RUN = "src/battle"
STATE_HEADER = os.path.join(RUN, "RunState.h")
LAYER_HEADER = os.path.join(RUN, "GameBattleLayer.h")

STRUCT = re.compile(r"^struct (Run\w+State) \{", re.M)
OWNER = re.compile(r"\((\w+\.cpp)\)\.?\s*$")
MEMBER = re.compile(r"^\s*(Run\w+State) (\w+_);", re.M)


def owners(root):
    """{member name: owning file} from the structs' comments and the run's members."""
    with open(os.path.join(root, STATE_HEADER)) as f:
        header = f.read()
    owner_of_struct = {}
    for match in STRUCT.finditer(header):
        lines = header[: match.start()].rstrip("\n").split("\n")
        comment = []
        while lines and lines[-1].lstrip().startswith("//"):
            comment.insert(0, lines.pop().lstrip()[2:].strip())
        found = OWNER.search(" ".join(comment))
        owner_of_struct[match.group(1)] = found.group(1) if found else None
    with open(os.path.join(root, LAYER_HEADER)) as f:
        members = MEMBER.findall(f.read())
    return {member: owner_of_struct.get(struct) for struct, member in members}


def writes(text, members):
    """(line, member, field) for each write to one of the members' structs."""
    names = "|".join(re.escape(m) for m in members)
    field = rf"\b({names})\.(\w+)"
    patterns = [
        re.compile(field + r"(?:\[[^\]]*\])*(?:\.\w+)*\s*(?:\+\+|--|[-+*/%|&^]?=(?!=))"),
        re.compile(r"(?:\+\+|--)\s*" + field),
        re.compile(r"&\s*\w+\s*[:=]\s*" + field),
    ]
    found = []
    for number, line in enumerate(text.split("\n"), 1):
        code = line.split("//")[0]
        for pattern in patterns:
            found += [(number, m.group(1), m.group(2)) for m in pattern.finditer(code)]
    return found


def scan(root):
    """(file, line, member, field, owner) for every write in the run's sources."""
    owned = {member: owner for member, owner in owners(root).items() if owner}
    result = []
    for path in sorted(glob.glob(os.path.join(root, RUN, "*.cpp")) + glob.glob(os.path.join(root, RUN, "*.h"))):
        name = os.path.basename(path)
        with open(path) as f:
            for line, member, field in writes(f.read(), owned):
                result.append((name, line, member, field, owned[member]))
    return result


def check(root):
    unowned = [f"{STATE_HEADER}: {member}'s struct names no file that writes it"
               for member, owner in owners(root).items() if not owner]
    return unowned + [f"{RUN}/{name}:{line}: writes {member}.{field}, which {owner} owns"
                      for name, line, member, field, owner in scan(root) if name != owner]


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--root", default=os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
    parser.add_argument("--count", action="store_true", help="print the writes per struct and file")
    args = parser.parse_args()
    root = os.path.abspath(args.root)
    if args.count:
        counts = collections.Counter((member, name, name == owner) for name, _, member, _, owner in scan(root))
        for (member, name, own), n in sorted(counts.items()):
            print(f"{member:15} {name:28} {n:4}{'' if own else '  outside'}")
        print(f"{sum(counts.values())} writes, {sum(n for k, n in counts.items() if not k[2])} outside their owner")
        return 0
    problems = check(root)
    for p in problems:
        print(p)
    if problems:
        print(f"run_state_writes: {len(problems)} write(s) outside the struct's own file", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
