# 2. Start-up.
try:
    with open(os.path.join(out, "startup.txt")) as f:
        lines = [l.split() for l in f if l.strip()]
except OSError:
    lines = []
good = [l for l in lines if l[2] == "0"]
if good:
    firsts = [float(l[1]) for l in good if l[1] != "nan"]
    walls = [float(l[0]) for l in good]
    if firsts:
        v = statistics.median(firsts)
        row("Start-up: process start to the first drawn frame (`--screenshot --frames 1`)",
            f"{v:.1f} ms", "<= 250 ms", v <= 250,
            f"median of {len(firsts)} runs; whole run with PNG and exit {statistics.median(walls):.1f} ms")
    else:
        v = statistics.median(walls)
        row("Start-up: whole run to the first drawn frame, PNG and exit", f"{v:.1f} ms", "<= 250 ms", v <= 250,
            f"median of {len(walls)} runs (an upper bound)")
else:
    missing("Start-up: process start to the first drawn frame", "<= 250 ms", "the game did not run")
ms = median_ms("BM_LoadGamePlayStage60")
if ms is not None:
    row('Loading "GamePlay" for stage 60 (with its first frame)', f"{ms:.2f} ms", "<= 50 ms", ms <= 50)
else:
    missing('Loading "GamePlay" for stage 60', "<= 50 ms", "startup_bench did not run")

