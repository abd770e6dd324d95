"""What every content generator under tools/ does with its output: write the files that changed, or
with --check write nothing and name the ones that differ from what is checked in, or with --list
name the files it writes (the list that .gitattributes marks as generated)."""

import argparse
import contextlib
import sys
from pathlib import Path

def write_or_check(files, root, check, tool):
    """`files` maps paths to their text; returns the exit status (1 when --check found a stale file)."""
    stale = []
    for path, text in files.items():
        current = path.read_text() if path.exists() else None
        if current == text:
            continue
        if check:
            stale.append(path.relative_to(root))
        else:
            path.parent.mkdir(parents=True, exist_ok=True)
            path.write_text(text)
    if stale:
        print(f"out of date (run {tool}):", *stale, sep="\n  ")
        return 1
    return 0


def main(doc, tool_file, root, make_files):
    """The command line of every generator (its module text `doc` is the help): writes what
    `make_files()` returns, or compares it with --check; `make_files()` returns None to fail."""
    parser = argparse.ArgumentParser(description=doc, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--check", action="store_true", help="compare with the checked-in files, write nothing")
    parser.add_argument("--list", action="store_true", help="print the paths of the files it writes, write nothing")
    arguments = parser.parse_args()
    # With --list, stdout carries the paths alone: the generator's own messages go to stderr.
    with contextlib.redirect_stdout(sys.stderr if arguments.list else sys.stdout):
        files = make_files()
    if files is None:
        return 1
    if arguments.list:
        print(*sorted(path.relative_to(root).as_posix() for path in files), sep="\n")
        return 0
    return write_or_check(files, root, arguments.check, Path(tool_file).resolve().relative_to(root))
