#!/usr/bin/env python3
"""Checks the release archive: it holds the program file alone, at its top, byte for byte the
program the setup installs.

Usage: check_archive.py ARCHIVE PROGRAM
"""
import sys
import zipfile


def main():
    archive, program = sys.argv[1], sys.argv[2]
    with zipfile.ZipFile(archive) as z:
        names = z.namelist()
        if names != ["korvex.exe"]:
            sys.exit(f"{archive} holds {names}, not korvex.exe alone")
        packed = z.read("korvex.exe")
    with open(program, "rb") as f:
        expected = f.read()
    if packed != expected:
        sys.exit(f"korvex.exe in {archive} differs from {program}")
    print(f"{archive}: korvex.exe alone, {len(packed)} bytes")


if __name__ == "__main__":
    main()
