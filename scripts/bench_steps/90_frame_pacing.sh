# Sourced by scripts/bench.
# Frame pacing: a fight of WB_PACING_SECONDS (default 600) in the game's real window under a
# private Xvfb, with the SDL renderer, the bot playing endless mode with a strong fighter so the
# fight never ends; the game records the length of every frame (--frame-times) and leaves on
# SIGINT as on a window close.
pacing="$out/frame_times.txt"
rm -f "$pacing"
if [ -x "$rel/src/app/wavebreaker" ] && command -v Xvfb >/dev/null; then
  pacing_home=$(mktemp -d)
  n=150
  while [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ]; do n=$((n + 1)); done
  # The X server gets a core of its own beside the game's two, so the two do not take turns.
  pacing_xpin=()
  if [ "${#pin2[@]}" -gt 0 ] && [ "${cpu:-0}" -ge 2 ]; then pacing_xpin=(taskset -c "$((cpu - 2))"); fi
  "${pacing_xpin[@]}" Xvfb ":$n" -screen 0 1280x720x24 -nolisten tcp >"$out/frame_pacing_xvfb.log" 2>&1 &
  pacing_x=$!
  for _ in $(seq 1 100); do [ -e "/tmp/.X11-unix/X$n" ] && break; sleep 0.05; done
  env -u SDL_VIDEODRIVER DISPLAY=":$n" SDL_RENDER_DRIVER=software SDL_AUDIODRIVER=dummy \
    HOME="$pacing_home" XDG_DATA_HOME="$pacing_home/data" XDG_CONFIG_HOME="$pacing_home/config" \
    timeout -s INT -k 30 "${WB_PACING_SECONDS:-600}" "${pin2[@]}" "$rel/src/app/wavebreaker" \
    --stage 61 --bot --weapon 9 --upgrade 5 --level 90 --set Tutorial=5 --seed 1 \
    --frame-times "$pacing" >"$out/frame_pacing.log" 2>&1 || true
  kill "$pacing_x" 2>/dev/null || true
  wait "$pacing_x" 2>/dev/null || true
  rm -rf "$pacing_home"
fi
