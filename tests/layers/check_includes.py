#!/usr/bin/env python3
"""Checks that every project include follows the module order written in docs/design.md.

A module is a folder named in the table under "## Module order"; a file belongs to the longest
module path that contains it. An include in quotes is a path from the repository root and may point
into the file's own module or into a module on a lower tier; a header in a module's internal/
folder is for that module alone. An include in angle brackets of a library named in the section's
library table is for the modules that table names. Reports every include against these rules, every
file outside the table, and every cycle of includes between files, one line each, and exits
non-zero when there is any.
"""
import re
import sys
from pathlib import Path

CHECKED = ("engine", "game", "app")
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')
LIBRARY_INCLUDE = re.compile(r'^\s*#\s*include\s+<([^>]+)>')


def read_tiers(design: Path) -> dict[str, int]:
    """Module path -> tier, from the table of the "Module order" section."""
    tiers: dict[str, int] = {}
    in_section = False
    for line in design.read_text(encoding="utf-8").splitlines():
        if line.startswith("## "):
            in_section = line.startswith("## Module order")
            continue
        row = re.match(r"^\|\s*(\d+)\s*\|([^|]*)\|", line)
        if in_section and row:
            for module in re.findall(r"`([^`]+)`", row.group(2)):
                tiers[module.rstrip("/")] = int(row.group(1))
    return tiers


def read_libraries(design: Path) -> list[tuple[str, list[str], list[str]]]:
    """(library, header patterns, modules that may include them), from the section's library table."""
    libraries = []
    in_section = in_table = False
    for line in design.read_text(encoding="utf-8").splitlines():
        if line.startswith("## "):
            in_section = line.startswith("## Module order")
            continue
        cells = [cell.strip() for cell in line.strip().strip("|").split("|")] if line.startswith("|") else []
        if not in_section or len(cells) != 3:
            in_table = False
            continue
        if cells[0] == "library":
            in_table = True
        elif in_table and not cells[0].startswith("-"):
            libraries.append((cells[0], re.findall(r"`([^`]+)`", cells[1]), re.findall(r"`([^`]+)`", cells[2])))
    return libraries


def library_of(header: str, libraries) -> tuple[str, list[str]] | None:
    """The library a bracketed include belongs to, with the modules that may include it."""
    for name, patterns, modules in libraries:
        if any(header.startswith(p) if p.endswith("/") else header == p for p in patterns):
            return name, modules
    return None


def module_of(path: str, tiers: dict[str, int]) -> str | None:
    best = None
    for module in tiers:
        if (path == module or path.startswith(module + "/")) and (best is None or len(module) > len(best)):
            best = module
    return best


def find_cycle(graph: dict[str, list[str]]) -> list[str] | None:
    """One cycle of the directed graph as a list of nodes (first repeated last), or None."""
    state: dict[str, int] = {}  # 1: on the current path, 2: done
    for start in sorted(graph):
        if state.get(start):
            continue
        path = [start]
        state[start] = 1
        stack = [iter(sorted(graph.get(start, ())))]
        while stack:
            nxt = next(stack[-1], None)
            if nxt is None:
                state[path.pop()] = 2
                stack.pop()
            elif state.get(nxt) == 1:
                return path[path.index(nxt):] + [nxt]
            elif not state.get(nxt):
                state[nxt] = 1
                path.append(nxt)
                stack.append(iter(sorted(graph.get(nxt, ()))))
    return None


def project_problems(where: str, target: str, source_module: str, tiers: dict[str, int]) -> list[str]:
    target_module = module_of(target, tiers)
    if target_module is None or target_module == source_module:
        return []
    if "/internal/" in target:
        return [f"{where}: includes {target}: private to {target_module}"]
    if tiers[target_module] >= tiers[source_module]:
        return [f"{where}: includes {target}: {source_module} (tier {tiers[source_module]}) "
                f"may not use {target_module} (tier {tiers[target_module]})"]
    return []


def library_problems(where: str, header: str, source_module: str, libraries) -> list[str]:
    found = library_of(header, libraries)
    if found is None or source_module in found[1]:
        return []
    return [f"{where}: includes <{header}>: {found[0]} is for {', '.join(found[1])} only"]


def check(root: Path) -> list[str]:
    tiers = read_tiers(root / "docs" / "design.md")
    if not tiers:
        return ["docs/design.md: no table of modules under '## Module order'"]
    libraries = read_libraries(root / "docs" / "design.md")
    problems: list[str] = []
    graph: dict[str, list[str]] = {}
    for top in CHECKED:
        for file in sorted((root / top).rglob("*")):
            if file.suffix not in (".h", ".cpp"):
                continue
            source = file.relative_to(root).as_posix()
            source_module = module_of(source, tiers)
            if source_module is None:
                problems.append(f"{source}: in no module of the order in docs/design.md")
                continue
            graph.setdefault(source, [])
            for number, line in enumerate(file.read_text(encoding="utf-8").splitlines(), 1):
                where = f"{source}:{number}"
                library = LIBRARY_INCLUDE.match(line)
                if library:
                    problems += library_problems(where, library.group(1), source_module, libraries)
                match = INCLUDE.match(line)
                if not match:
                    continue
                target = match.group(1)
                if not (root / target).is_file():
                    problems.append(f"{where}: includes \"{target}\": not a path from the repository root")
                    continue
                graph[source].append(target)
                problems += project_problems(where, target, source_module, tiers)
    cycle = find_cycle(graph)
    if cycle:
        problems.append("include cycle: " + " -> ".join(cycle))
    return problems


def main() -> int:
    root = Path(sys.argv[1]) if len(sys.argv) > 1 else Path(__file__).resolve().parents[2]
    problems = check(root)
    for problem in problems:
        print(problem)
    if not problems:
        print("every include follows the module order")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
