# 5. Allocations in steady state.
# The counters are means over every timed frame, so a one-off growth early in a run shows as a
# small fraction; an allocation made every frame shows as 1 or more.
# The bot's battles spawn, kill and drop all through their frames: they have rows of their own
# below rather than being counted here as steady frames.
BOT_BATTLES = ("BM_Stage60LastWave", "BM_EndlessTurn31")
for name in sorted(runs):
    v = counter(name, "allocs/frame")
    if v is None or short(name) in BOT_BATTLES:
        continue
    row(f"Heap allocations per steady frame: {short(name)}", f"{v:.4g}", "0 (< 0.01: one-offs only)", v < 0.01,
        "" if v == 0 else "a few one-off allocations over the whole run" if v < 0.01 else "allocates every frame")
for name in BOT_BATTLES:
    v = counter(name, "allocs/frame")
    if v is None:
        missing(f"Heap allocations per frame with the bot playing: {name}", "0", "simulation_bench did not run")
    else:
        row(f"Heap allocations per frame with the bot playing: {name}", f"{v:.3g}", "0", v == 0,
            "spawns, deaths, drops, splashes and shots included" + ("" if v == 0 else
            "; left: a spare enemy built again after each spawn (the dead are destroyed, not reused: its "
            "objects, components, their lists and one pose block, 15 allocations, see enemy_build_bench), "
            "each new enemy's first look for the fighter and its spawn registration, and its death (two "
            "ragdoll lists); coins and boss 3's bombs are new objects: a reused copy keeps its old place in the "
            "update order, the tag index and Box2D's lists, which would change the order of the coins' "
            "flight draws, the dog's choice of coin and the bombs' paths"))

