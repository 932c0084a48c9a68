# Sourced by scripts/bench.
# Physics against a yardstick, in instructions (callgrind): the physics step of the heaviest
# battle (endless, its 31-enemy turn out with boss 3, the dead as ragdolls) and one step of the
# 5050-box pyramid. Instrumentation is on only around the measured steps, and only what runs
# inside PhysicsWorld::FixedStep is counted. Writes "battle_ir pyramid_ir" (per step) to
# $out/physics_ir.txt.
physics_ir="$out/physics_ir.txt"
rm -f "$physics_ir"
if command -v valgrind >/dev/null && [ -x "$rel/bench/simulation_bench" ] && [ -x "$rel/bench/physics_bench" ]; then
  cg_dir="$(mktemp -d)"
  cg_ir() {  # program filter -> "instructions steps"
    local prog="$1" filter="$2"
    "${pin[@]}" valgrind --tool=callgrind --instr-atstart=no --toggle-collect='eng::PhysicsWorld::FixedStep*' \
      --callgrind-out-file="$cg_dir/$filter.out" "$prog" --benchmark_filter="$filter" --benchmark_repetitions=1 \
      --benchmark_format=json >"$cg_dir/$filter.json" 2>"$cg_dir/$filter.log" || return 1
    python3 - "$cg_dir/$filter.out" "$cg_dir/$filter.json" <<'PY'
import json, sys
ir = 0
with open(sys.argv[1]) as f:
    for line in f:
        if line.startswith(("totals:", "summary:")):
            ir = int(line.split()[1])
steps = json.load(open(sys.argv[2]))["benchmarks"][0]["steps"]
print(ir, int(steps))
PY
  }
  battle="$(cg_ir "$rel/bench/simulation_bench" BM_EndlessPhysicsCallgrind)" || battle=""
  pyramid="$(cg_ir "$rel/bench/physics_bench" BM_PyramidCallgrindSteps)" || pyramid=""
  if [ -n "$battle" ] && [ -n "$pyramid" ]; then
    python3 - "$battle" "$pyramid" "$physics_ir" <<'PY'
import sys
b_ir, b_steps = (float(x) for x in sys.argv[1].split())
p_ir, p_steps = (float(x) for x in sys.argv[2].split())
with open(sys.argv[3], "w") as f:
    f.write(f"{b_ir / b_steps:.0f} {p_ir / p_steps:.0f}\n")
PY
  fi
  rm -rf "$cg_dir"
fi
