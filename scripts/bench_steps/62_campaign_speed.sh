# Sourced by scripts/bench.
# Campaign speed: the autoplay bot plays stage 60 headless (a late-game loadout: zed, upgrade 5,
# level 90) on three seeds, the pieces of the dead unsimulated as in every headless run; the
# game's own summary line gives the game seconds, the wall clock around the process gives the
# rest. Writes "game_seconds wall_seconds result ms_per_frame" per run to $out/campaign_speed.txt
# (ms_per_frame: the game's own figure, frames and bot only).
campaign="$out/campaign_speed.txt"
: >"$campaign"
if [ -x "$rel/src/app/wavebreaker" ]; then
  cs_dir="$(mktemp -d)"
  for seed in 1 2 3; do
    python3 - "$rel/src/app/wavebreaker" "$campaign" "$cs_dir/save$seed.db" "$seed" "${pin[@]}" <<'PY'
import json, subprocess, sys, time
exe, log, save, seed, pin = sys.argv[1], sys.argv[2], sys.argv[3], sys.argv[4], sys.argv[5:]
t0 = time.perf_counter()
p = subprocess.run(pin + [exe, "--headless", "--bot", "--stage", "60", "--set", "Tutorial=5", "--weapon", "9",
                          "--upgrade", "5", "--level", "90", "--seed", seed, "--seconds", "300", "--save", save],
                   capture_output=True, text=True)
wall = time.perf_counter() - t0
line = next((l for l in reversed(p.stdout.splitlines()) if l.startswith("{")), None)
if p.returncode == 0 and line:
    s = json.loads(line)
    with open(log, "a") as f:
        f.write(f"{s['game_seconds']:.3f} {wall:.3f} {s['result']} {s['ms_per_frame']:.4f}\n")
PY
  done
  rm -rf "$cs_dir"
fi
