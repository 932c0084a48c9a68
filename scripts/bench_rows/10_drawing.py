# 1. Drawing the heaviest battle.
draws = {short(n): median_ms(n) for n in runs if n.startswith("BM_BattleDraw/")}
draws = {n: v for n, v in draws.items() if v is not None}
if draws:
    worst = max(draws, key=draws.get)
    ms = draws[worst]
    tri = counter(worst, "triangles")
    en = counter(worst, "enemies")
    row("Drawing the stage-60 battle (fighter, first wave, HUD, background, weather; software renderer "
        "1280x720)", f"{ms:.2f} ms ({100 * ms / FRAME_MS:.0f} % of the frame)", "<= 6 ms (36 %)", ms <= 6.0,
        f"{worst}, {tri:.0f} triangles, {en:.0f} enemies" if tri is not None and en is not None else worst)
else:
    missing("Drawing the heaviest battle", "<= 6 ms (36 %)", "battle_draw_bench did not run")
missing("Drawing the heaviest battle with 30 enemies and a boss", "<= 6 ms (36 %)",
        "battle_draw_bench does not fill the field with 30 enemies and a boss yet")

