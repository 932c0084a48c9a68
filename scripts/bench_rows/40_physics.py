# 4. Physics.
a, p = median_ms("BM_BattlePhysicsOnly/60"), median_ms("BM_Pyramid")
if a is not None and p is not None:
    r = 100 * a / p
    row("60-body battle physics step vs the 5050-box pyramid step (time)", f"{r:.2f} %", "<= 5 %", r <= 5,
        f"{a * 1000:.1f} us vs {p:.2f} ms")
else:
    missing("60-body physics step vs pyramid", "<= 5 %", "physics_bench did not run")
try:
    with open(os.path.join(out, "physics_ir.txt")) as f:
        a_ir, p_ir = (float(x) for x in f.read().split())
    r = 100 * a_ir / p_ir
    row("Heaviest battle's physics step (endless turn of 31 with boss 3 and the ragdolls of the dead) vs the "
        "pyramid step (instructions, callgrind)", f"{r:.2f} %", "<= 5 %", r <= 5,
        f"{a_ir:.0f} vs {p_ir:.0f} instructions per step")
except (OSError, ValueError):
    missing("Heaviest battle's physics step vs pyramid (instructions)", "<= 5 %",
            "valgrind missing or the callgrind step did not run")
