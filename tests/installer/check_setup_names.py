#!/usr/bin/env python3
"""Checks that the setup script takes the program's names from the build: the names by which
it finds a running copy (its application window's class and title, its program file), the
settings key and the list file it keeps or removes, and the help it installs. A name written
into the script by hand would outlive a rename in the program, and the setup would quietly
stop closing a running copy.

Usage: check_setup_names.py SETUP_SCRIPT NAME=VALUE...
(each NAME the symbol makensis is given, each VALUE what the build gives it)
"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from release_check import finish  # noqa: E402


def main():
    script_file, definitions = sys.argv[1], sys.argv[2:]
    with open(script_file, encoding="utf-8") as f:
        script = f.read()
    # Comments may name the files; the script's statements may not.
    statements = "\n".join(line for line in script.splitlines() if not line.lstrip().startswith(";"))
    faults = []
    for definition in definitions:
        name, value = definition.split("=", 1)
        if "${" + name + "}" not in statements:
            faults.append(f"the script does not use ${{{name}}}")
        for form in {value, value.replace("\\", "\\\\")}:
            if form in statements:
                faults.append(f"the script writes {name}'s value {form!r} itself")
    finish(script_file, faults, f"{len(definitions)} names from the build")


if __name__ == "__main__":
    main()
