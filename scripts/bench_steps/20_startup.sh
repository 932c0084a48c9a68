# Sourced by scripts/bench.
# Start-up: the game run to its first drawn frame, written out as a screenshot, then exit.
# The app logs the time from its launch to the first drawn frame; the whole run's wall time
# (with the PNG and the exit) is kept beside it.
startup="$out/startup.txt"
: >"$startup"
if [ -x "$rel/src/app/wavebreaker" ]; then
  for i in $(seq 1 9); do
    python3 - "$rel/src/app/wavebreaker" "$startup" "${pin2[@]}" <<'EOF'
import subprocess, sys, time, tempfile, os, re
exe, log, pin = sys.argv[1], sys.argv[2], sys.argv[3:]
with tempfile.TemporaryDirectory() as d:
    t0 = time.perf_counter()
    env = dict(os.environ, WB_LAUNCH_MONOTONIC_NS=str(time.monotonic_ns()))
    p = subprocess.run(pin + [exe, "--screenshot", os.path.join(d, "x.png"), "--frames", "1",
                              "--save", os.path.join(d, "save.db")],
                       capture_output=True, text=True, env=env)
    wall = (time.perf_counter() - t0) * 1000
m = re.search(r"first frame drawn ([0-9.]+) ms", p.stdout + p.stderr)
first = m.group(1) if m else "nan"
with open(log, "a") as f:
    f.write(f"{wall:.2f} {first} {p.returncode}\n")
EOF
  done
fi

