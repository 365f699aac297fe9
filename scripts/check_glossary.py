#!/usr/bin/env python3
"""check_glossary.py [ROOT]: every name the README's glossary lists is in the
file it names (or that file's .cpp), and every other name it quotes is
somewhere in the sources, so the glossary cannot outlive a rename."""
import os
import re
import sys

ROOT = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), ".."))


def sources():
    text = []
    for folder, dirs, files in os.walk(ROOT):
        dirs[:] = [d for d in dirs if not d.startswith((".", "build"))]
        for name in files:
            if name.endswith((".h", ".cpp")):
                with open(os.path.join(folder, name), encoding="utf-8", errors="replace") as f:
                    text.append(f.read())
    return "\n".join(text)


def main():
    with open(os.path.join(ROOT, "README.md"), encoding="utf-8") as f:
        readme = f.read()
    section = readme.split("### Glossary of the design's names", 1)
    if len(section) < 2:
        raise SystemExit("README.md has no glossary")
    rows = [line for line in section[1].split("\n## ", 1)[0].splitlines() if line.startswith("| `")]
    if not rows:
        raise SystemExit("the glossary lists no names")
    everything = sources()
    faults = []
    for row in rows:
        names, role, files = [cell.strip() for cell in row.strip("|").split("|")]
        paths = re.findall(r"`([^`]+)`", files)
        texts = []
        for path in paths:
            if not os.path.isfile(os.path.join(ROOT, path)):
                faults.append("%s: no file %s" % (names, path))
                continue
            for candidate in (path, os.path.splitext(path)[0] + ".cpp"):
                if os.path.isfile(os.path.join(ROOT, candidate)):
                    with open(os.path.join(ROOT, candidate), encoding="utf-8") as f:
                        texts.append(f.read())
        home = "\n".join(texts)
        for name in re.findall(r"`([^`]+)`", names):
            if not re.search(r"\b%s\b" % re.escape(name), home):
                faults.append("%s is not in %s" % (name, ", ".join(paths)))
        for name in re.findall(r"`([^`]+)`", role):
            if not re.search(r"(?<![\w.])%s(?![\w])" % re.escape(name), everything):
                faults.append("%s (in the row of %s) is in no source" % (name, names))
    for fault in faults:
        print(fault, file=sys.stderr)
    if faults:
        raise SystemExit(1)
    print("%d glossary rows, every name found" % len(rows))


if __name__ == "__main__":
    main()
