#!/usr/bin/env python3
"""Fails when folders include each other in a circle, or the engine includes game code.

A folder is a top-level folder (shooter/, hud/, ...) or an engine folder (platform/core/, ...).
Tests, benchmarks and tools sit on top of everything and are not checked.
"""
import collections
import pathlib
import re
import subprocess
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent
ON_TOP = {"tests", "bench", "tools"}
INCLUDE = re.compile(r'\s*#\s*include\s+"([^"]+)"')


def folder(path):
    parts = path.split("/")
    if parts[0] == "platform" and len(parts) > 2:
        return "platform/" + parts[1]
    return parts[0] if len(parts) > 1 else "."


def include_edges():
    files = subprocess.run(["git", "ls-files", "*.cpp", "*.h"], cwd=ROOT, capture_output=True,
                           text=True, check=True).stdout.split()
    edges = collections.defaultdict(set)
    for name in files:
        source = folder(name)
        if source in ON_TOP:
            continue
        for line in (ROOT / name).read_text(encoding="utf-8").splitlines():
            match = INCLUDE.match(line)
            if match and (ROOT / match.group(1)).exists():
                target = folder(match.group(1))
                if target != source:
                    edges[(source, target)].add(name)
    return edges


def circles(graph):
    """Tarjan's strongly connected components with more than one folder."""
    index, low, stack, on_stack, found = {}, {}, [], set(), []
    counter = [0]

    def visit(v):
        index[v] = low[v] = counter[0]
        counter[0] += 1
        stack.append(v)
        on_stack.add(v)
        for w in sorted(graph[v]):
            if w not in index:
                visit(w)
                low[v] = min(low[v], low[w])
            elif w in on_stack:
                low[v] = min(low[v], index[w])
        if low[v] == index[v]:
            component = []
            while True:
                w = stack.pop()
                on_stack.discard(w)
                component.append(w)
                if w == v:
                    break
            if len(component) > 1:
                found.append(sorted(component))

    for v in sorted(graph):
        if v not in index:
            visit(v)
    return found


def main():
    edges = include_edges()
    graph = collections.defaultdict(set)
    for source, target in edges:
        graph[source].add(target)
        graph[target]
    problems = []
    for (source, target), files in sorted(edges.items()):
        if source.startswith("platform") and not target.startswith("platform"):
            problems.append(f"the engine includes game code: {source} -> {target} in {', '.join(sorted(files))}")
    for component in circles(graph):
        members = set(component)
        detail = "; ".join(f"{s} -> {t} ({', '.join(sorted(f))})" for (s, t), f in sorted(edges.items())
                           if s in members and t in members)
        problems.append(f"folders include each other in a circle: {' '.join(component)}: {detail}")
    for problem in problems:
        print("check-layers:", problem)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
