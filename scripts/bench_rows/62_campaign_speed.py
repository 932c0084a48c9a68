# 8. Campaign speed: the bot playing stage 60 headless, game seconds per wall second.
try:
    with open(os.path.join(out, "campaign_speed.txt")) as f:
        runs_cs = [l.split() for l in f if l.strip()]
except OSError:
    runs_cs = []
if runs_cs:
    speeds = [float(r[0]) / float(r[1]) for r in runs_cs]
    v = statistics.median(speeds)
    loop = [1000.0 / 60.0 / float(r[3]) for r in runs_cs if len(r) > 3 and float(r[3]) > 0]
    row("Campaign speed: the bot playing stage 60 headless (game seconds per wall second)", f"{v:.0f} x",
        ">= 500 x", v >= 500, f"median of {len(speeds)} seeds, 300 game seconds each, process start included"
        + (f"; the frame loop alone {statistics.median(loop):.0f} x" if loop else "") + "; "
        + ", ".join(r[2] for r in runs_cs))
else:
    missing("Campaign speed: the bot playing stage 60 headless", ">= 500 x", "the game did not run")
