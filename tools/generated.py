"""What every content generator under tools/ does with its output: write the files that changed, or
with --check write nothing and name the ones that differ from what is checked in."""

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
