# Sourced by scripts/bench.
# The growth of the simulated frame in instructions (callgrind), beside the timed figure: the
# timed 400-vs-40 ratio moves by a whole unit from run to run on a shared machine, the count of
# instructions does not. Everything inside Engine::Step of BM_Field/40 and BM_Field/400 is
# counted (the first frame, the warm-up and the measured frames: the same frames for both).
# Writes "ir40 ir400" and, per line after, "function ir40 ir400" for the biggest physics parts
# to $out/growth_ir.txt.
growth_ir="$out/growth_ir.txt"
rm -f "$growth_ir"
if command -v valgrind >/dev/null && command -v callgrind_annotate >/dev/null && [ -x "$rel/bench/simulation_bench" ]; then
  cg_dir="$(mktemp -d)"
  for n in 40 400; do
    "${pin[@]}" valgrind --tool=callgrind --toggle-collect='eng::Engine::Step(float)' \
      --callgrind-out-file="$cg_dir/$n.out" "$rel/bench/simulation_bench" --benchmark_filter="BM_Field/$n/" \
      --benchmark_repetitions=1 >"$cg_dir/$n.log" 2>&1 || break
    callgrind_annotate --inclusive=yes --threshold=100 "$cg_dir/$n.out" >"$cg_dir/$n.txt" 2>/dev/null || break
  done
  if [ -s "$cg_dir/40.txt" ] && [ -s "$cg_dir/400.txt" ]; then
    python3 - "$cg_dir/40.txt" "$cg_dir/400.txt" "$growth_ir" <<'PY' || rm -f "$growth_ir"
import re, sys
def load(path):
    d = {}
    for line in open(path):
        m = re.match(r"\s*([\d,]+)\s+\(\s*[\d.]+%\)\s+\S*?:(.*?)(?: \[/.*)?$", line)
        if m:
            d.setdefault(m.group(2), int(m.group(1).replace(",", "")))
    return d
a, b = load(sys.argv[1]), load(sys.argv[2])
step = "eng::Engine::Step(float)"
parts = ["void b2BroadPhase::UpdatePairs<b2ContactManager>(b2ContactManager*)",
         "b2TestOverlap(b2Shape const*, int, b2Shape const*, int, b2Transform const&, b2Transform const&)",
         "eng::PhysicsWorld::Impl::BeginContact(b2Contact*)", "eng::PhysicsWorld::Impl::EndContact(b2Contact*)",
         "eng::AnimationSystem::Update(eng::Time const&)"]
if step in a and step in b:
    with open(sys.argv[3], "w") as f:
        f.write(f"{a[step]} {b[step]}\n")
        for p in parts:
            f.write(f"{p.split('(')[0].replace(' ', '_')} {a.get(p, 0)} {b.get(p, 0)}\n")
PY
  fi
  rm -rf "$cg_dir"
fi
