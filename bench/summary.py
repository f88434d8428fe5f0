#!/usr/bin/env python3
"""Per world: the storm's median and p99 at one and ten fingers (% of the 8.33 ms frame), allocations
per frame under ten fingers, the idle p99 (median of its runs, with their spread) and the window's
longest frame (whole, and less SDL's renderer), from the JSON files of bench_touch_storm and
bench_window_storm. Usage: summary.py TOUCH_JSON [WINDOW_JSON]"""
import json
import sys


def load(path):
    try:
        with open(path) as f:
            return json.load(f).get("benchmarks", [])
    except (OSError, ValueError):
        return []


def main():
    touch = load(sys.argv[1])
    window = load(sys.argv[2]) if len(sys.argv) > 2 else []
    worlds, rows = [], {}

    def row(world):
        if world not in rows:
            worlds.append(world)
            rows[world] = {}
        return rows[world]

    for b in touch:
        parts = b["name"].split("/")
        if parts[0] == "touch_storm" and b.get("run_type") == "iteration":
            fingers = parts[3].split(":")[1]
            r = row(parts[1])
            r["median" + fingers] = b.get("median_pct_budget")
            r["p99" + fingers] = b.get("p99_pct_budget")
            r["allocs" + fingers] = b.get("allocs_per_frame")
        elif parts[0] == "idle" and b.get("run_type") == "aggregate":
            name = b.get("aggregate_name")
            if name in ("median", "spread"):
                row(parts[1])["idle_" + name] = b.get("p99_us")
    for b in window:
        parts = b["name"].split("/")
        if parts[0] == "window_storm":
            r = row(parts[1])
            r["longest"] = b.get("longest_frame_ms")
            r["longest_own"] = b.get("longest_without_renderer_ms")

    def num(value, digits=2):
        return "-" if value is None else f"{value:.{digits}f}"

    header = ("world", "med 1 %", "p99 1 %", "med 10 %", "p99 10 %", "allocs/frame 1", "allocs/frame 10",
              "idle p99 us (spread)", "window longest ms (less renderer)")
    print(" | ".join(header))
    for w in worlds:
        r = rows[w]
        print(" | ".join((w, num(r.get("median1")), num(r.get("p991")), num(r.get("median10")),
                          num(r.get("p9910")), num(r.get("allocs1")), num(r.get("allocs10")),
                          f"{num(r.get('idle_median'), 1)} ({num(r.get('idle_spread'), 1)})",
                          f"{num(r.get('longest'), 1)} ({num(r.get('longest_own'), 1)})")))


if __name__ == "__main__":
    main()
