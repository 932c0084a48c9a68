# 3. Saving.
e = find("BM_SaveGame_SqliteFile")
if e and e["samples"]:
    meds = [b["median_us"] / 1000 for b in e["samples"] if "median_us" in b]
    v = statistics.median(meds)
    row("`SaveGame` on the save file, durable settings (median single save)", f"{v:.3f} ms", "<= 2 ms", v <= 2)
else:
    missing("`SaveGame`", "<= 2 ms", "save_bench did not run")

