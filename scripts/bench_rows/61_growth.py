# 7. Growth of the simulated frame with the live enemies (40 .. 400, none dying).
field = {n: counter(f"BM_Field/{n}", "median_ms") for n in (40, 100, 200, 400)}
if all(v is not None for v in field.values()):
    r = field[400] / field[40]
    row("Simulated frame with 400 live enemies vs 40", f"{r:.1f} x", "<= 11 x", r <= 11,
        ", ".join(f"{n}: {v:.3f} ms" for n, v in field.items()))
    for n in field:
        a = counter(f"BM_Field/{n}", "allocs/frame")
        row(f"Heap allocations per simulated frame, {n} live enemies", f"{a:.3g}", "0", a == 0,
            "" if a == 0 else "growth only: with hundreds hit at once the routines' frames come in a few blocks "
            "and the show-only world's contact maps grow; boss 3's bombs are new objects (a reused body "
            "keeps its place in Box2D's lists, which orders the solver: their paths would change)")
else:
    missing("Simulated frame with 400 live enemies vs 40", "<= 11 x", "simulation_bench did not run")
