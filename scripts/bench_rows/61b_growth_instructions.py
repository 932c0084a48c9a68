# 7b. The same growth in instructions (callgrind), which the load of the machine does not move.
try:
    with open(os.path.join(out, "growth_ir.txt")) as f:
        lines = [l.split() for l in f.read().splitlines() if l.strip()]
    ir40, ir400 = (float(x) for x in lines[0])
    r = ir400 / ir40
    frames = 1 + 180 + 600  # BM_Field: the first frame of the battle, the warm-up, the measured frames
    # What each named part adds beyond ten times its cost at 40: the parts that grow faster.
    extra = []
    for name, a, b in lines[1:]:
        a, b = float(a), float(b)
        if b - 10 * a > 0.01 * ir400:
            extra.append(f"{name.split('::')[-1]} x{b / max(a, 1):.0f} ({100 * (b - 10 * a) / ir400:.0f} % of the 400 frame over linear)")
    row("Simulated frame with 400 live enemies vs 40, in instructions (callgrind)", f"{r:.2f} x", "<= 11 x", r <= 11,
        f"{ir40 / frames / 1e3:.0f}k vs {ir400 / frames / 1e3:.0f}k instructions per frame"
        + ("; faster than linear: " + ", ".join(extra) if extra else ""))
except (OSError, ValueError, IndexError):
    missing("Simulated frame with 400 live enemies vs 40, in instructions", "<= 11 x",
            "valgrind missing or the callgrind step did not run")
