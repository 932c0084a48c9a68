# 90. Frame pacing in the real window: a 10-minute fight, every frame's length.
try:
    with open(os.path.join(out, "frame_times.txt")) as f:
        frames = [float(l) for l in f if l.strip()]
except (OSError, ValueError):
    frames = []
if len(frames) >= 600:
    ordered = sorted(frames)
    med = statistics.median(ordered)
    p99 = ordered[min(len(ordered) - 1, int(round(0.99 * (len(ordered) - 1))))]
    worst = ordered[-1]
    total = sum(frames)
    note = (f"{len(frames)} frames over {total / 60:.1f} min ({len(frames) / total:.1f} frames/s); "
            f"median {med * 1000:.2f} ms, p99 {p99 * 1000:.2f} ms; bot in endless, Xvfb, software renderer")
    row("Frame pacing: p99 / median frame time, fight in the window", f"{p99 / med:.3f}", "<= 1.3",
        p99 / med <= 1.3, note)
    row("Frame pacing: longest frame of the fight", f"{worst * 1000:.1f} ms", "<= 250 ms", worst <= 0.25,
        f"{sum(1 for s in frames if s > 2 * med)} frames over twice the median")
else:
    why = "the window run did not record frames (no Xvfb, or the game did not start: see frame_pacing.log)"
    missing("Frame pacing: p99 / median frame time, fight in the window", "<= 1.3", why)
    missing("Frame pacing: longest frame of the fight", "<= 250 ms", why)
