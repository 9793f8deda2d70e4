#!/usr/bin/env python3
"""Checks the release archive: it holds the program file and its help, at its top, byte for
byte the files the setup installs.

Usage: check_archive.py ARCHIVE PROGRAM HELP
"""
import os
import sys
import zipfile


def main():
    archive, files = sys.argv[1], sys.argv[2:]
    expected_names = [os.path.basename(f) for f in files]
    with zipfile.ZipFile(archive) as z:
        names = z.namelist()
        if sorted(names) != sorted(expected_names):
            sys.exit(f"{archive} holds {names}, not {expected_names}")
        for file, name in zip(files, expected_names):
            with open(file, "rb") as f:
                if z.read(name) != f.read():
                    sys.exit(f"{name} in {archive} differs from {file}")
    print(f"{archive}: {', '.join(expected_names)}")


if __name__ == "__main__":
    main()
