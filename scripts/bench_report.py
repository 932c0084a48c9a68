#!/usr/bin/env python3
"""Writes build/bench/report.md from the JSON of the benchmark programs.

Each file of scripts/bench_rows/ (run in name order) adds the rows of one budget through row()
and missing(); the helpers below read the medians and counters of the runs."""
import json, os, sys, statistics, datetime, glob, platform
out, cores, cpu, reps = sys.argv[1], sys.argv[2], sys.argv[3], sys.argv[4]
rows_dir = os.path.join(os.path.dirname(os.path.abspath(__file__)), "bench_rows")
FRAME_MS = 1000.0 / 60.0
runs = {}
for path in glob.glob(os.path.join(out, "*.json")):
    try:
        with open(path) as f:
            data = json.load(f)
    except (OSError, ValueError):
        continue
    for b in data.get("benchmarks", []):
        if b.get("run_type") == "aggregate" and b.get("aggregate_name") != "median":
            continue
        name = b.get("run_name", b["name"])
        entry = runs.setdefault(name, {"samples": [], "median": None})
        if b.get("run_type") == "aggregate":
            entry["median"] = b
        else:
            entry["samples"].append(b)

UNIT = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}

def find(name):
    """The run called `name`, ignoring the /min_time:, /iterations: and /manual_time suffixes."""
    if name in runs:
        return runs[name]
    for full, e in runs.items():
        parts = [x for x in full.split("/") if not x.startswith(("min_time:", "iterations:", "manual_time",
                                                                 "repeats:"))]
        if "/".join(parts) == name:
            return e
    return None

def short(name):
    return "/".join(x for x in name.split("/") if not x.startswith(("min_time:", "iterations:", "manual_time")))

def median_ms(name):
    e = find(name)
    if not e:
        return None
    b = e["median"] or (e["samples"][0] if e["samples"] else None)
    if b is None:
        return None
    return b["real_time"] * UNIT[b.get("time_unit", "ns")]

def counter(name, key):
    e = find(name)
    if not e:
        return None
    b = e["median"] or (e["samples"][0] if e["samples"] else None)
    return None if b is None else b.get(key)

rows = []
def row(what, figure, budget, ok, note=""):
    rows.append((what, figure, budget, "PASS" if ok else "OVER", note))
def missing(what, budget, why):
    rows.append((what, "not measured", budget, "-", why))

for path in sorted(glob.glob(os.path.join(rows_dir, "*.py"))):
    with open(path) as f:
        exec(compile(f.read(), path, "exec"))

now = datetime.datetime.now(datetime.timezone.utc).strftime("%Y-%m-%d %H:%M UTC")
with open(os.path.join(out, "report.md"), "w") as f:
    f.write("# Wavebreaker performance report\n\n")
    f.write(f"- date: {now}\n- machine: {platform.machine()}, {cores} cores "
            f"(benchmarks pinned to core {cpu}, the start-up to two cores), no GPU (SDL software renderer, dummy video driver)\n")
    f.write(f"- every benchmark run {reps} times; figures are medians; frame = 16.7 ms (60 Hz)\n\n")
    f.write("| what | figure | budget | verdict | note |\n| --- | --- | --- | --- | --- |\n")
    for r in rows:
        f.write("| " + " | ".join(r) + " |\n")
    f.write("\n## Every benchmark (median)\n\n| benchmark | time | counters |\n| --- | --- | --- |\n")
    skip = {"name", "run_name", "run_type", "repetitions", "repetition_index", "threads", "iterations",
            "real_time", "cpu_time", "time_unit", "family_index", "per_family_instance_index",
            "aggregate_name", "aggregate_unit", "label", "error_occurred", "error_message"}
    for name in sorted(runs):
        e = runs[name]
        b = e["median"] or (e["samples"][0] if e["samples"] else None)
        if b is None:
            continue
        cs = ", ".join(f"{k}={v:g}" for k, v in b.items() if k not in skip and isinstance(v, (int, float)))
        f.write(f"| {name} | {b['real_time']:.3f} {b.get('time_unit', 'ns')} | {cs} |\n")
print(os.path.join(out, "report.md"))