# 8. Campaign speed: the bot playing stage 60 headless, game seconds per wall second.
try:
    with open(os.path.join(out, "campaign_speed.txt")) as f:
        runs_cs = [l.split() for l in f if l.strip()]
except OSError:
    runs_cs = []
if runs_cs:
    speeds = [float(g) / float(w) for g, w, _ in runs_cs]
    v = statistics.median(speeds)
    row("Campaign speed: the bot playing stage 60 headless (game seconds per wall second)", f"{v:.0f} x",
        ">= 500 x", v >= 500, f"median of {len(speeds)} seeds, 300 game seconds each, process start included; "
        + ", ".join(r for _, _, r in runs_cs))
else:
    missing("Campaign speed: the bot playing stage 60 headless", ">= 500 x", "the game did not run")
