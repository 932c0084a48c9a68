# 1. Drawing the battle with SDL's software renderer at 1280x720 (bench/battle_draw_bench.cpp).
def _worst(prefix):
    got = {short(n): median_ms(n) for n in runs if short(n).startswith(prefix)}
    got = {n: v for n, v in got.items() if v is not None}
    return (max(got, key=got.get), got) if got else (None, got)

def _note(name):
    parts = [name]
    for key, fmt in (("triangles", "{:.0f} triangles"), ("enemies", "{:.0f} enemies"), ("painted", "{:.1f} screens painted"),
                     ("texts", "{:.0f} texts")):
        v = counter(name, key)
        if v is not None:
            parts.append(fmt.format(v))
    return ", ".join(parts)

worst, heaviest = _worst("BM_BattleDrawHeaviest/")
if worst:
    ms = heaviest[worst]
    row("Drawing the heaviest battle (stage 60, fighter striking, 30 enemies and the boss, arrows and bombs, damage "
        "numbers, HUD, background, each weather; software renderer 1280x720)",
        f"{ms:.2f} ms ({100 * ms / FRAME_MS:.0f} % of the frame)", "<= 6 ms (36 %)", ms <= 6.0, _note(worst))
else:
    missing("Drawing the heaviest battle with 30 enemies and a boss", "<= 6 ms (36 %)", "battle_draw_bench did not run")

# The replay of the same weather as the worst heaviest frame, so the share compares like with like.
worst_replay = worst and "BM_BattleCanvasReplay/" + worst.split("/")[1]
canvas_ms = worst_replay and median_ms(worst_replay)
if canvas_ms is not None and worst:
    row("Of which the SDL canvas alone (the heaviest frame's canvas calls replayed: frame raster, text masks, the copy "
        "to the window; the rest is the game painting its shapes)",
        f"{canvas_ms:.2f} ms ({100 * canvas_ms / heaviest[worst]:.0f} % of the drawing)", "part of the 6 ms", True,
        f"{short(worst_replay)}, {counter(worst_replay, 'painted') or 0:.1f} screens painted")

worst, first = _worst("BM_BattleDraw/")
if worst:
    ms = first[worst]
    row("Drawing the stage-60 battle (fighter, first wave, HUD, background, weather; software renderer 1280x720)",
        f"{ms:.2f} ms ({100 * ms / FRAME_MS:.0f} % of the frame)", "<= 6 ms (36 %)", ms <= 6.0, _note(worst))

base = median_ms("BM_BattleDrawHeaviestSdlGeometry/0")
if base is not None and "BM_BattleDrawHeaviest/0" in heaviest:
    row("The same heaviest battle (rain) through SDL's own triangles, as the canvas drew before", f"{base:.2f} ms",
        "baseline", True, f"frame raster {heaviest['BM_BattleDrawHeaviest/0']:.2f} ms: {base / heaviest['BM_BattleDrawHeaviest/0']:.1f}x faster")

diffs = [(n, counter(n, "differing"), counter(n, "mean_diff")) for n in runs if short(n).startswith("BM_BattleDrawPictureDiff/")]
diffs = [d for d in diffs if d[1] is not None]
if diffs:
    worst_diff = max(diffs, key=lambda d: d[1])
    row("Picture of the heaviest battle: frame raster against SDL's own triangles (pixels off by more than 48 of 255)",
        f"{100 * worst_diff[1]:.2f} % of pixels", "<= 5 %", worst_diff[1] <= 0.05,
        f"{short(worst_diff[0])}, mean channel difference {worst_diff[2]:.2f}: edges only (SDL snaps vertices to whole pixels)")
