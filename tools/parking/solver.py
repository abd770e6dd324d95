"""Breadth-first search over the lot's states: the fewest drags that empty it, and one plan that
does it in that many."""

from collections import deque

from lot import Board, initial_state


def solve(layout):
    """The shortest plan as a list of (truck index, direction), or None when no drags empty the lot."""
    return solve_counted(layout)[0]


def solve_counted(layout):
    """solve() and the number of states the search took from its queue."""
    board = Board(layout)
    start = initial_state(layout)
    parent = {start: None}
    queue = deque([start])
    searched = 0
    while queue:
        state = queue.popleft()
        searched += 1
        if all(s is None for s in state):
            plan = []
            while parent[state] is not None:
                state, step = parent[state]
                plan.append(step)
            return plan[::-1], searched
        for index, direction, nxt in board.moves(state):
            if nxt not in parent:
                parent[nxt] = (state, (index, direction))
                queue.append(nxt)
    return None, searched


def reachable(layout):
    """How many states the player can reach: a measure of how open the lot is."""
    board = Board(layout)
    start = initial_state(layout)
    seen = {start}
    queue = deque([start])
    while queue:
        for _, _, nxt in board.moves(queue.popleft()):
            if nxt not in seen:
                seen.add(nxt)
                queue.append(nxt)
    return len(seen)


def dead_ends(layout):
    """States the player can reach from which no drags empty the lot."""
    board = Board(layout)
    start = initial_state(layout)
    edges = {}
    queue = deque([start])
    edges[start] = []
    while queue:
        state = queue.popleft()
        for _, _, nxt in board.moves(state):
            edges[state].append(nxt)
            if nxt not in edges:
                edges[nxt] = []
                queue.append(nxt)
    back = {}
    for state, targets in edges.items():
        for nxt in targets:
            back.setdefault(nxt, []).append(state)
    goal = tuple(None for _ in start)
    good = {goal} if goal in edges else set()
    queue = deque(good)
    while queue:
        for prev in back.get(queue.popleft(), []):
            if prev not in good:
                good.add(prev)
                queue.append(prev)
    return len(edges) - len(good)
