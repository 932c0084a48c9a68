# Sourced by scripts/bench.
# Memory: the autoplay bot in endless mode for 30 minutes of game time (Release, headless, fixed
# 1/60 s frames run as fast as the core allows). The soak log (--soak-log) notes the resident size
# once a game minute and the peak resident size at the end; the whole run's peak from the kernel
# is kept beside it. Strongest loadout, so the fighter lives through every boss and the largest turns.
# The pieces of the dead are simulated (--show-only-physics), as in the window game this stands for.
memory_log="$out/memory.jsonl"
memory_out="$out/memory.txt"
rm -f "$memory_log" "$memory_out"
if [ -x "$rel/src/app/wavebreaker" ]; then
  SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy /usr/bin/time -f "maxrss_kb %M wall_s %e" -o "$memory_out" \
    "${pin2[@]}" "$rel/src/app/wavebreaker" --headless --show-only-physics --stage 61 --bot --seconds 1800 --seed 1 \
    --set Tutorial=5 --set levelUpgrade=5,5,5,5,5,5,5,5,5,5 --set Dog=1 --set Tinker=1 \
    --weapon 9 --upgrade 5 --level 90 --soak-log "$memory_log" >"$out/memory_summary.txt" 2>/dev/null || true
fi
