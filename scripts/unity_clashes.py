#!/usr/bin/env python3
"""Fails when two files compiled as one unit define a free function of the
same name: in one unit the overloads meet, and a call in one file can pick
the other file's helper without a word from the compiler (a helper taking
`const char*` beats one taking `const std::string&` for a literal).

Input: a file of "group<TAB>source" lines. Exit 1 with the clashes listed.
"""
import collections
import re
import sys

# A definition at column 0: a return type, then an unqualified name and "(".
DEFINITION = re.compile(r"^(?:(?:static|inline|constexpr|\[\[nodiscard\]\])\s+)*"
                        r"[A-Za-z_][\w:<>,\s*&]*?[\s*&](\w+)\s*\(")
NOT_A_TYPE = ("return", "if", "for", "while", "switch", "case", "namespace", "using", "typedef",
              "struct", "class", "enum", "template", "else", "do", "delete", "new", "throw", "co_return")


def defined_names(path):
    names = set()
    with open(path, encoding="utf-8", errors="replace") as f:
        for line in f:
            if not line or line[0] in " \t#/}{" or line.split(" ", 1)[0] in NOT_A_TYPE:
                continue
            m = DEFINITION.match(line)
            if not m or m.group(1).isupper() or line[: m.start(1)].rstrip().endswith("::"):
                continue
            names.add(m.group(1))
    return names


def main(listing):
    groups = collections.defaultdict(list)
    with open(listing) as f:
        for row in f:
            group, _, path = row.rstrip("\n").partition("\t")
            if path:
                groups[group].append(path)
    clashes = []
    for group, paths in sorted(groups.items()):
        seen = collections.defaultdict(list)
        for p in paths:
            for n in defined_names(p):
                seen[n].append(p)
        for name, where in sorted(seen.items()):
            if len(where) > 1:
                clashes.append(f"  {name}: " + ", ".join(where))
    if clashes:
        print("Files compiled as one unit define functions of the same name;"
              " rename one (or make one shared helper):")
        print("\n".join(clashes))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
