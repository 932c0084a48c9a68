# 6. Memory of a 30-minute endless run (the bot, Release, headless).
def _memory():
    lines = []
    try:
        with open(os.path.join(out, "memory.jsonl")) as f:
            for l in f:
                try:
                    lines.append(json.loads(l))
                except ValueError:
                    pass
    except OSError:
        pass
    minutes = {l["minute"]: l for l in lines if "minute" in l}
    end = next((l for l in lines if "end" in l), None)
    kernel_kb = None
    try:
        with open(os.path.join(out, "memory.txt")) as f:
            parts = f.read().split()
        kernel_kb = float(parts[parts.index("maxrss_kb") + 1])
        wall = float(parts[parts.index("wall_s") + 1])
    except (OSError, ValueError, IndexError):
        wall = None
    if not end or 30 not in minutes or 5 not in minutes:
        why = "the run did not reach game minute 30" if end else "the endless run did not run"
        missing("Peak resident size, 30-minute endless bot run", "<= 120 MB", why)
        missing("Resident size growth, game minute 5 to 30", "none (<= 1 %)", why)
        return
    mb = 1048576.0
    peak = max(end["peak_rss"], (kernel_kb or 0) * 1024) / mb
    note = f"{end['game_seconds'] / 60:.0f} game minutes, {end['kills']} kills at the end, result {end['end']}"
    if wall:
        note += f", {wall:.0f} s wall"
    row("Peak resident size, 30-minute endless bot run (Release, headless)", f"{peak:.1f} MB", "<= 120 MB",
        peak <= 120, note)
    r5, r30 = minutes[5]["rss"] / mb, minutes[30]["rss"] / mb
    growth = (r30 - r5) / r5
    steps = ", ".join(f"min {m} {minutes[m]['rss'] / mb:.1f}" for m in (5, 10, 15, 20, 25, 30) if m in minutes)
    # The pieces of the dead give their memory back once none are left: a sample taken in a burst
    # sits higher than one taken between bursts, which the range shows apart from a trend.
    span = [minutes[m]["rss"] / mb for m in range(5, 31) if m in minutes]
    steps += f"; every minute 5..30 within {min(span):.1f}..{max(span):.1f}"
    row("Resident size growth, game minute 5 to 30", f"{r5:.1f} -> {r30:.1f} MB ({100 * growth:+.2f} %)",
        "none (<= 1 %)", growth <= 0.01, steps)


_memory()
