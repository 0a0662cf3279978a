#!/usr/bin/env python3
"""The campaign's tuning goals, read from a simulator report folder.

    build/release/app/ringshot --simulate --levels 30 --seeds 8 --report out
    python3 recipes/tuning_goals.py out

Prints one line per goal with the measured figure and whether it is met. Medians are over the
seeds of the report. A line's limit is where the report marks a purchase `at_limit`; the waits
are counted until both limited lines are there (the everlasting balls have no limit).
"""
import csv
import statistics
import sys
from collections import defaultdict
from pathlib import Path

LINES = {"cooldown": 0, "shooters": 1}  # the two lines that have a limit
MAX_LEVEL_SECONDS = 120.0
RATIO_RANGE = (0.9, 1.4)
FIRST_LEVEL_RANGE = (15.0, 30.0)
LIMIT_NOT_BEFORE = 20
MAX_WAIT = 60.0


def read(folder, name):
    with open(Path(folder) / name, newline="") as f:
        return list(csv.DictReader(f))


def limit_levels(purchases):
    """Per seed: the level in which the cooldown line and the shooter line reached their limits
    (the purchase the report marks `at_limit`)."""
    out = defaultdict(lambda: [None, None])
    for p in purchases:
        seed = p["seed"]
        out[seed]  # every seed that bought anything has a row
        if p.get("at_limit") == "1" and p["upgrade"] in LINES:
            out[seed][LINES[p["upgrade"]]] = int(p["level"])
    return {seed: tuple(v) for seed, v in out.items()}


def longest_waits(purchases, limits):
    """Per seed: the longest time between two purchases (and from the start to the first) until
    both lines are at their limits; the player buys as soon as the purse allows, so that is how
    many seconds of earnings the next purchase was away."""
    by_seed = defaultdict(list)
    for p in purchases:
        by_seed[p["seed"]].append((float(p["time"]), int(p["level"])))
    out = {}
    for seed, (cooldown, shooters) in limits.items():
        until = max(x for x in (cooldown, shooters) if x is not None) if (cooldown or shooters) else None
        last, worst = 0.0, (0.0, 0)
        for time, level in sorted(by_seed.get(seed, [])):
            if until is not None and level > until:
                break
            worst = max(worst, (time - last, level))
            last = time
        out[seed] = worst
    return out


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: tuning_goals.py REPORT_FOLDER")
    folder = sys.argv[1]
    levels = read(folder, "levels.csv")
    purchases = read(folder, "purchases.csv")
    seconds = defaultdict(list)
    for r in levels:
        if r["cleared"] == "1":
            seconds[int(r["level"])].append(float(r["seconds"]))
    median = {lv: statistics.median(v) for lv, v in sorted(seconds.items())}
    seeds = len({r["seed"] for r in levels})

    def verdict(ok):
        return "met" if ok else "NOT MET"

    first = median.get(1, 0.0)
    print(f"seeds: {seeds}, levels cleared by every seed: {sum(len(v) == seeds for v in seconds.values())}")
    print(f"level 1: {first:.1f} s (goal {FIRST_LEVEL_RANGE[0]:g}-{FIRST_LEVEL_RANGE[1]:g}): "
          f"{verdict(FIRST_LEVEL_RANGE[0] <= first <= FIRST_LEVEL_RANGE[1])}")
    ratios = [(median[lv] / median[lv - 1], lv) for lv in median if lv - 1 in median]
    if ratios:
        low, high = min(ratios), max(ratios)
        print(f"level over the one before: {low[0]:.2f} (level {low[1]}) to {high[0]:.2f} (level {high[1]}) "
              f"(goal {RATIO_RANGE[0]}-{RATIO_RANGE[1]}): "
              f"{verdict(RATIO_RANGE[0] <= low[0] and high[0] <= RATIO_RANGE[1])}")
    slowest = max((t, lv) for lv, t in median.items())
    slowest_seed = max(max(v) for v in seconds.values())
    print(f"slowest level: {slowest[0]:.1f} s median (level {slowest[1]}), {slowest_seed:.1f} s on its slowest "
          f"seed (goal at most {MAX_LEVEL_SECONDS:g}): {verdict(slowest[0] <= MAX_LEVEL_SECONDS)}")
    limits = limit_levels(purchases)
    for name, index in (("cooldown", 0), ("shooters", 1)):
        reached = [v[index] for v in limits.values()]
        shown = [r if r is not None else "-" for r in reached]
        known = [r for r in reached if r is not None]
        print(f"{name} line at its limit in level {shown} (goal not before {LIMIT_NOT_BEFORE}): "
              f"{verdict(all(r >= LIMIT_NOT_BEFORE for r in known))}")
    waits = longest_waits(purchases, limits)
    worst = max(waits.values())
    med = statistics.median(w[0] for w in waits.values())
    print(f"longest wait for the next purchase before the limits: {med:.0f} s median over seeds, "
          f"{worst[0]:.0f} s at worst (level {worst[1]}) (goal about {MAX_WAIT:g}): {verdict(med <= MAX_WAIT * 1.1)}")


if __name__ == "__main__":
    main()
