"""How the checks of the release's files end: with every fault found, one a line, or with a
line that says what was checked."""
import sys


def finish(subject, faults, summary):
    """Exits with the faults found in `subject`, or prints `subject: summary` when there are none."""
    if faults:
        sys.exit(f"{subject}:\n  " + "\n  ".join(faults))
    print(f"{subject}: {summary}")
