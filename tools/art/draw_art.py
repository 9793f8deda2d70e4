#!/usr/bin/env python3
"""Draws every picture of the program into OUTDIR and writes OUTDIR/art.rc naming them.

Each module art_*.py beside this script draws one family of pictures: it has a function
draw(outdir) that writes its files and returns the resource script lines for them.
"""
import importlib
import pathlib
import sys


def main():
    outdir = pathlib.Path(sys.argv[1])
    outdir.mkdir(parents=True, exist_ok=True)
    here = pathlib.Path(__file__).resolve().parent
    sys.path.insert(0, str(here))
    lines = ["// Drawn by tools/art/draw_art.py; do not edit."]
    for module_path in sorted(here.glob("art_*.py")):
        module = importlib.import_module(module_path.stem)
        lines.extend(module.draw(outdir))
    (outdir / "art.rc").write_text("\n".join(lines) + "\n", encoding="ascii")


if __name__ == "__main__":
    main()
