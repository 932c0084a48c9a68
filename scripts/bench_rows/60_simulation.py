# 6. Simulating the heaviest battles (update, physics, animation; nothing drawn), frame by frame.
for name, what in (("BM_Stage60LastWave", "stage 60's last wave (boss 6) with its escorts"),
                   ("BM_EndlessTurn31", "endless at its 31-enemy turns, boss 3's bombs and laser, arrows")):
    med, p99 = counter(name, "median_ms"), counter(name, "p99_ms")
    if med is None or p99 is None:
        missing(f"Simulated frame: {what}", "median <= 0.5 ms, p99 <= 2 ms", "simulation_bench did not run")
        continue
    en, bodies = counter(name, "enemies"), counter(name, "bodies")
    note = f"{en:.1f} live enemies and {bodies:.0f} bodies on average; the bot plays the fighter (skills included)"
    row(f"Simulated frame, median: {what}", f"{med:.3f} ms ({100 * med / FRAME_MS:.1f} % of the frame)",
        "<= 0.5 ms (3 %)", med <= 0.5, note)
    row(f"Simulated frame, 99th percentile: {what}", f"{p99:.2f} ms", "<= 2 ms (12 %)", p99 <= 2.0,
        f"worst frame {counter(name, 'max_ms'):.2f} ms; frames with a death: median "
        f"{counter(name, 'death_ms') or 0:.3f} ms over {counter(name, 'death_frames') or 0:.0f}; "
        f"{counter(name, 'contacts'):.0f} Box2D contacts on average")
    spawn, r, lit = counter(name, "spawn_ms"), counter(name, "spawn/median"), counter(name, "spawn/all_median")
    if spawn is not None and r is not None:
        # Judged against frames of as many physics steps: the 0.2 s spawn gap lands on the frames
        # without a step, so against all frames a spawn would look cheaper than it is.
        row(f"A spawning frame vs the median frame: {what}", f"{r:.2f} x", "<= 1.5 x", r <= 1.5,
            f"median of {counter(name, 'spawn_frames'):.0f} frames in which an enemy came ({spawn:.3f} ms), each "
            f"against frames of as many physics steps; worst {counter(name, 'spawn_worst/median'):.1f} x; "
            f"against the median of all frames {lit:.2f} x")
    else:
        missing(f"A spawning frame vs the median frame: {what}", "<= 1.5 x", "no enemy came in the measured frames")
