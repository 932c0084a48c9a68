#!/usr/bin/env python3
"""Writes the enemy and boss rigs (assets/skeletons/enemy_*.json, boss_*.json) from the tables
below: one shared stick-figure builder, a build per group (height, bulk, weapon, headgear) and a
small pose library the clips are keyed from. Run it after changing a table; the JSON it writes is
what the game loads.

Clip names and events are the game's asset contract (the enemy controller plays them by name):
the combo's first attack carries "attack" on the strike and "chuyen" at about 70 %, the second
attack and the looped attacks "attack", and the bosses their own events."""

import json
import os
import sys

INK = "1b1d24"
GREY = ["d7d9dd", "cfd1d6", "c6c9cf"]  # tint slots: light neutral greys so blue and orange read


# --- Groups: build and look ----------------------------------------------------------------------

# height (world units), bulk (limb radius factor), weapon, off-hand, headgear, body colour, accent
GROUPS = {
    "A": dict(height=1.6, bulk=1.0, weapon="club", off=None, hat="cap", body="5b5f69", accent="8a5a2b",
              row=["Cr_Walk", "Cr_hit", "CR_nga", "Cr_attack", "Cr_attack_2", "CR_dung len"]),
    "B": dict(height=1.62, bulk=0.9, weapon="dagger", off="dagger", hat="band", body="4d5560", accent="b3262d",
              row=["Chay_Walk", "Chay_hit", "Chay_nga", "Chay_attack", "Chay_attack2", "Chay_dung len"]),
    "C": dict(height=1.7, bulk=1.0, weapon="sword", off=None, hat="helmet", body="525a66", accent="9aa3b0",
              row=["Cr_Walk", "Cr_hit", "Cr_nga", "Cr_attack_1", "Cr_attack_2", "Cr_dung len"]),
    "D": dict(height=1.75, bulk=1.1, weapon="axe", off=None, hat="horns", body="5e5148", accent="c28a3a",
              row=["Cr_walk", "CR_hit", "Cr_nga", "Cr_attack_1", "Cr_attack_2", "Cr_dung day"]),
    "E": dict(height=1.9, bulk=1.35, weapon="hammer", off=None, hat="brute", body="4a4e58", accent="7b828f",
              row=["Cr_Walk", "Cr_hit", "CR_nga", "Cr_attack", "Cr_attack2", "CR_dung len"], head="en"),
    "F": dict(height=1.5, bulk=0.8, weapon="bow", off=None, hat="hood", body="4f5b4a", accent="6f8f3a",
              row=["Cr_Walk", "Cr_hit", "CR_nga", "Cr_attack", "CR_dung len"]),
    "G": dict(height=1.62, bulk=0.95, weapon="spear", off=None, hat="cap", body="5a5366", accent="7d5aa8",
              row=["Cr_walk", "CR_hit", "Cr_nga", "Cr_attack_3", "Cr_dung day"]),
    "H": dict(height=1.8, bulk=1.15, weapon="mace", off="shield", hat="helmet", body="4b5566", accent="3a6fb0",
              row=["walk", "hit", "down", "attack1", "attack2", "up"]),
    "I": dict(height=1.85, bulk=1.2, weapon="halberd", off=None, hat="horns", body="5c4b4b", accent="a83a3a",
              row=["walk", "hit", "down", "attack1", "up"]),
}

# Bosses: much larger, one silhouette and one accent each.
BOSSES = {
    1: dict(height=2.8, bulk=1.7, weapon="greatclub", off=None, hat="bighorns", body="3b2a2a", accent="d8432f",
            row=["di", "attack", "die"], extra=["spikes"], skin=["8c4a3a", "6e372b"]),
    2: dict(height=2.7, bulk=1.2, weapon="blade", off="blade", hat="crest", body="2e2838", accent="9b5de5",
            row=["run", "attack", "die", "attack2"], extra=["wings"], skin=["6b5a8c", "524470"]),
    3: dict(height=3.2, bulk=1.6, weapon="staff", off=None, hat="visor", body="23313a", accent="35d0e0",
            row=["dung im2", "attack", "die", "attack2", "attack3"], extra=["armour", "eye"],
            skin=["4f6c7a", "3b5461"]),
    4: dict(height=3.6, bulk=2.1, weapon="fists", off=None, hat="golem", body="3a2c24", accent="ff8a1f",
            row=["dung im", "attack1", "die", "attack2", "attack3", "ulti", "met", "up"], extra=["armour", "cracks"],
            skin=["6a5446", "4f3d32"]),
    5: dict(height=2.9, bulk=1.25, weapon="katana", off=None, hat="kabuto", body="2f2a22", accent="e8b931",
            row=["run", "attack", "die", "dung im", "attack 2"], extra=["cape"], skin=["b59a6a", "8f784f"]),
    6: dict(height=3.4, bulk=1.5, weapon="greatsword", off=None, hat="knight", body="1f1c24", accent="c0183a",
            row=["run", "attack 1", "die", "dung im", "attack 2"], extra=["cape", "armour"],
            skin=["4a4656", "35323f"]),
}


# --- Skeleton --------------------------------------------------------------------------------------

def bones():
    # Proportions of a 1.7-unit figure; the file's scale sizes it to its height.
    return [
        {"name": "root"},
        {"name": "hip", "parent": "root", "y": 0.86},
        {"name": "torso", "parent": "hip", "rotation": 90, "length": 0.46},
        {"name": "head", "parent": "torso", "x": 0.46, "length": 0.3},
        {"name": "cape", "parent": "torso", "x": 0.42, "rotation": 175, "length": 0.55},
        {"name": "wing_back", "parent": "torso", "x": 0.36, "rotation": 140, "length": 0.7},
        {"name": "upper_arm_back", "parent": "torso", "x": 0.42, "rotation": -192, "length": 0.28},
        {"name": "forearm_back", "parent": "upper_arm_back", "x": 0.28, "rotation": 28, "length": 0.26},
        {"name": "hand_back", "parent": "forearm_back", "x": 0.26, "rotation": 60},
        {"name": "thigh_back", "parent": "hip", "x": -0.03, "rotation": -96, "length": 0.43},
        {"name": "shin_back", "parent": "thigh_back", "x": 0.43, "rotation": 8, "length": 0.43},
        {"name": "thigh_front", "parent": "hip", "x": 0.03, "rotation": -84, "length": 0.43},
        {"name": "shin_front", "parent": "thigh_front", "x": 0.43, "rotation": -8, "length": 0.43},
        {"name": "wing_front", "parent": "torso", "x": 0.36, "rotation": 120, "length": 0.75},
        {"name": "upper_arm_front", "parent": "torso", "x": 0.42, "rotation": -168, "length": 0.28},
        {"name": "forearm_front", "parent": "upper_arm_front", "x": 0.28, "rotation": 22, "length": 0.26},
        {"name": "hand_front", "parent": "forearm_front", "x": 0.26, "rotation": 70},
    ]


def capsule(r, color, length=None, frm=None):
    a = {"type": "capsule", "radius": round(r, 4), "color": color, "outline": 0.024, "outlineColor": INK}
    if frm is not None:
        a["from"] = frm
    if length is not None:
        a["to"] = [length, 0]
    return a


def circle(r, color, x=0.0, y=0.0, outline=0.024):
    return {"type": "circle", "x": x, "y": y, "radius": round(r, 4), "color": color, "outline": outline,
            "outlineColor": INK}


def poly(points, color, outline=0.022):
    return {"type": "polygon", "points": [[round(x, 4), round(y, 4)] for x, y in points], "color": color,
            "outline": outline, "outlineColor": INK}


def slot(name, bone, att=None, atts=None, color="ffffff"):
    s = {"name": name, "bone": bone, "color": color}
    if atts:
        s["attachments"] = atts
        s["attachment"] = att or next(iter(atts))
    return s


# Weapons along +x of the hand bone (grip at the origin). Each a list of attachments in the slot.
def weapon_shape(kind, accent):
    wood, steel, dark = "8a5a2b", "d9dee6", "3a3d46"
    if kind == "club":
        return poly([(-0.05, -0.035), (0.55, -0.075), (0.62, 0), (0.55, 0.075), (-0.05, 0.035)], wood)
    if kind == "greatclub":
        return poly([(-0.1, -0.05), (0.7, -0.14), (0.86, -0.04), (0.86, 0.08), (0.7, 0.16), (-0.1, 0.05)], "5a3a22")
    if kind == "dagger":
        return poly([(-0.06, -0.02), (0.05, -0.03), (0.34, 0), (0.05, 0.035), (-0.06, 0.02)], steel)
    if kind in ("sword", "blade"):
        ln = 0.7 if kind == "sword" else 0.85
        return poly([(-0.08, -0.02), (0.06, -0.06), (0.07, -0.03), (ln, 0), (0.07, 0.035), (0.06, 0.07),
                     (-0.08, 0.02)], steel)
    if kind == "axe":
        return poly([(-0.05, -0.02), (0.5, -0.02), (0.5, -0.2), (0.66, -0.14), (0.7, 0.02), (0.62, 0.16),
                     (0.5, 0.12), (0.5, 0.02), (-0.05, 0.02)], "b8bec8")
    if kind == "hammer":
        return poly([(-0.05, -0.025), (0.5, -0.025), (0.5, -0.16), (0.74, -0.16), (0.74, 0.16), (0.5, 0.16),
                     (0.5, 0.025), (-0.05, 0.025)], "7b828f")
    if kind == "bow":
        # Held upright: along the hand bone's y axis.
        return poly([(0.02, -0.55), (0.12, -0.3), (0.14, 0), (0.12, 0.3), (0.02, 0.55), (0.07, 0.3), (0.09, 0),
                     (0.07, -0.3)], wood)
    if kind == "spear":
        return poly([(-0.35, -0.02), (0.8, -0.02), (0.8, -0.05), (1.0, 0), (0.8, 0.05), (0.8, 0.02),
                     (-0.35, 0.02)], "a07a4a")
    if kind == "halberd":
        return poly([(-0.4, -0.022), (0.75, -0.022), (0.72, -0.2), (0.92, -0.1), (1.05, 0), (0.92, 0.06),
                     (0.78, 0.06), (0.78, 0.022), (-0.4, 0.022)], "a9b0bb")
    if kind == "mace":
        return poly([(-0.05, -0.025), (0.42, -0.025), (0.44, -0.1), (0.52, -0.13), (0.6, -0.1), (0.64, 0),
                     (0.6, 0.1), (0.52, 0.13), (0.44, 0.1), (0.42, 0.025), (-0.05, 0.025)], "8c929c")
    if kind == "staff":
        return poly([(-0.6, -0.03), (0.7, -0.03), (0.78, -0.09), (0.86, 0), (0.78, 0.09), (0.7, 0.03),
                     (-0.6, 0.03)], dark)
    if kind == "katana":
        return poly([(-0.16, -0.022), (0.02, -0.03), (0.02, -0.06), (0.05, -0.06), (0.05, -0.025), (0.95, 0.02),
                     (0.05, 0.03), (0.05, 0.06), (0.02, 0.06), (0.02, 0.03), (-0.16, 0.022)], "e6ebf2")
    if kind == "greatsword":
        return poly([(-0.2, -0.03), (0.05, -0.04), (0.05, -0.14), (0.1, -0.14), (0.1, -0.07), (1.1, -0.03),
                     (1.18, 0), (1.1, 0.05), (0.1, 0.08), (0.1, 0.15), (0.05, 0.15), (0.05, 0.04), (-0.2, 0.03)],
                    "8d96a6")
    if kind == "fists":
        return circle(0.12, accent, 0.05, 0)
    if kind == "shield":
        return poly([(-0.05, -0.28), (0.12, -0.3), (0.2, -0.1), (0.2, 0.12), (0.12, 0.3), (-0.05, 0.28)], accent)
    raise ValueError(kind)


def hat_shapes(kind, accent):
    """Headgear on the head bone: (Creep_mu, Creep_mu2) attachments."""
    g0, g1 = GREY[1], GREY[2]
    if kind == "cap":
        return poly([(0.1, -0.16), (0.2, -0.12), (0.26, 0.0), (0.24, 0.12), (0.12, 0.2), (0.14, -0.04)], g0), \
            poly([(0.1, 0.12), (0.14, 0.24), (0.06, 0.2)], g1)
    if kind == "band":
        return poly([(0.1, -0.17), (0.16, -0.17), (0.16, 0.17), (0.1, 0.17)], g0), \
            poly([(0.12, -0.16), (0.02, -0.3), (0.08, -0.32), (0.15, -0.18)], accent)
    if kind == "helmet":
        return poly([(0.06, -0.19), (0.18, -0.17), (0.28, -0.06), (0.3, 0.06), (0.22, 0.18), (0.08, 0.2)], g0), \
            poly([(0.28, -0.02), (0.4, 0.0), (0.28, 0.04)], g1)
    if kind == "horns":
        return poly([(0.08, -0.18), (0.24, -0.16), (0.3, 0.0), (0.24, 0.16), (0.08, 0.18)], g0), \
            poly([(0.22, -0.1), (0.42, -0.26), (0.46, -0.2), (0.28, 0.0), (0.46, 0.2), (0.42, 0.26), (0.22, 0.1)],
                 "e8e0cc")
    if kind == "brute":
        return poly([(0.02, -0.22), (0.2, -0.2), (0.3, 0.0), (0.2, 0.2), (0.02, 0.22)], g0), \
            poly([(0.12, -0.04), (0.34, -0.02), (0.34, 0.02), (0.12, 0.04)], g1)
    if kind == "hood":
        return poly([(-0.12, -0.2), (0.12, -0.22), (0.3, -0.04), (0.34, 0.08), (0.2, 0.22), (-0.02, 0.2),
                     (-0.16, 0.0)], g0), \
            poly([(-0.1, -0.18), (-0.3, -0.22), (-0.14, -0.08)], g1)
    if kind == "bighorns":
        return poly([(0.06, -0.2), (0.24, -0.18), (0.3, 0.0), (0.24, 0.18), (0.06, 0.2)], g0), \
            poly([(0.18, -0.14), (0.34, -0.42), (0.52, -0.48), (0.4, -0.36), (0.3, -0.06), (0.3, 0.06), (0.4, 0.36),
                  (0.52, 0.48), (0.34, 0.42), (0.18, 0.14)], "efe6d2")
    if kind == "crest":
        return poly([(0.06, -0.18), (0.22, -0.16), (0.28, 0.0), (0.22, 0.16), (0.06, 0.18)], g0), \
            poly([(0.2, -0.08), (0.5, -0.2), (0.42, -0.04), (0.56, 0.02), (0.24, 0.06)], accent)
    if kind == "visor":
        return poly([(0.0, -0.2), (0.24, -0.2), (0.32, -0.05), (0.32, 0.1), (0.22, 0.22), (0.0, 0.2)], g0), \
            poly([(0.1, 0.02), (0.22, 0.02), (0.22, 0.14), (0.1, 0.14)], accent)
    if kind == "golem":
        return poly([(-0.04, -0.24), (0.22, -0.26), (0.34, -0.08), (0.34, 0.12), (0.2, 0.26), (-0.04, 0.24)], g0), \
            poly([(0.1, 0.04), (0.2, 0.04), (0.2, 0.12), (0.1, 0.12)], accent)
    if kind == "kabuto":
        return poly([(0.06, -0.22), (0.2, -0.2), (0.3, -0.02), (0.26, 0.14), (0.1, 0.2), (0.12, 0.0)], g0), \
            poly([(0.24, -0.06), (0.5, -0.28), (0.44, -0.06), (0.5, 0.24), (0.26, 0.08)], accent)
    if kind == "knight":
        return poly([(0.02, -0.2), (0.24, -0.2), (0.32, -0.04), (0.32, 0.12), (0.2, 0.22), (0.02, 0.2)], g0), \
            poly([(0.26, -0.04), (0.5, 0.12), (0.44, 0.2), (0.24, 0.08)], accent)
    raise ValueError(kind)


def build_slots(look, head_slot):
    front, back = look.get("skin", [GREY[0], GREY[2]])
    bulk = look["bulk"]
    limb = 0.055 * bulk
    body_c, accent = look["body"], look["accent"]
    extra = look.get("extra", [])
    out = []
    if "cape" in extra:
        out.append(slot("cape", "cape", atts={"cloth": poly([(0, -0.1), (0.62, -0.2), (0.66, 0.08), (0, 0.1)],
                                                               accent)}))
    if "wings" in extra:
        wing = poly([(0, 0), (0.45, -0.35), (1.1, -0.2), (0.85, 0.05), (1.0, 0.3), (0.6, 0.2), (0.4, 0.36)], accent)
        out.append(slot("wing_back", "wing_back", atts={"wing": wing}, color="b0a0c0"))
    out += [
        slot("Creep_hand", "upper_arm_back", atts={"limb": capsule(limb, back)}),
        slot("Creep_hand2", "forearm_back", atts={"limb": capsule(limb * 0.92, back)}),
        slot("Creep_hand5", "hand_back", atts={"hand": circle(limb * 1.15, back)}),
    ]
    if look["off"]:
        out.append(slot("weapon2", "hand_back", atts={"look": weapon_shape(look["off"], accent)}))
    out += [
        slot("Creep_leg", "thigh_back", atts={"limb": capsule(limb * 1.1, back)}),
        slot("Creep_leg2", "shin_back", atts={"limb": capsule(limb, back, length=0.45)}),
    ]
    # The torso: darker than the tinted limbs, with the group's accent as a belt or sash.
    w = 0.12 * bulk
    torso = poly([(-0.02, -w), (0.46, -w * 1.15), (0.5, 0), (0.46, w * 1.15), (-0.02, w)], body_c)
    atts = {"torso": torso}
    out.append(slot("body", "torso", atts=atts))
    out.append(slot("belt", "torso", atts={"belt": poly([(0.0, -w * 1.02), (0.08, -w * 1.05), (0.08, w * 1.05),
                                                          (0.0, w * 1.02)], accent, outline=0.0)}))
    if "armour" in extra:
        out.append(slot("armour", "torso", atts={"plate": poly([(0.22, -w * 1.2), (0.48, -w * 1.3), (0.52, 0),
                                                                (0.48, w * 1.3), (0.22, w * 1.2)], "6a7280")}))
    if "spikes" in extra:
        out.append(slot("spikes", "torso", atts={"spikes": poly([(0.3, -w), (0.4, -w - 0.12), (0.42, -w),
                                                                 (0.48, -w - 0.1), (0.5, 0)], "efe6d2")}))
    if "cracks" in extra:
        out.append(slot("cracks", "torso", atts={"glow": poly([(0.1, -0.02), (0.3, 0.04), (0.36, -0.03),
                                                               (0.3, 0.0), (0.12, 0.02)], accent, outline=0.0)}))
    out += [
        slot("Creep_leg3", "thigh_front", atts={"limb": capsule(limb * 1.1, front)}),
        slot("Creep_leg4", "shin_front", atts={"limb": capsule(limb, front, length=0.45)}),
        slot(head_slot, "head", atts={"head": circle(0.15 * (0.85 + 0.15 * bulk), front, 0.14, 0)}),
    ]
    mu, mu2 = hat_shapes(look["hat"], accent)
    if "skin" in look:  # a boss's headgear in its own colours, not the enemies' greys
        mu["color"] = look["skin"][0]
    out += [slot("Creep_mu", "head", atts={"hat": mu}), slot("Creep_mu2", "head", atts={"detail": mu2})]
    if "eye" in extra:
        out.append(slot("eye", "head", atts={"glow": circle(0.07, accent, 0.18, 0.06, outline=0.0)}))
    if "wings" in extra:
        wing = poly([(0, 0), (0.45, -0.32), (1.15, -0.15), (0.9, 0.08), (1.05, 0.32), (0.62, 0.22), (0.42, 0.38)], accent)
        out.append(slot("wing_front", "wing_front", atts={"wing": wing}))
    out += [
        slot("Creep_hand3", "upper_arm_front", atts={"limb": capsule(limb, front)}),
        slot("Creep_hand4", "forearm_front", atts={"limb": capsule(limb * 0.92, front)}),
        slot("weapon", "hand_front", atts={"look": weapon_shape(look["weapon"], accent)}),
        slot("Creep_hand6", "hand_front", atts={"hand": circle(limb * 1.15, front)}),
    ]
    # Points where shots leave: the bow's nocking point, boss 3's eye and throwing hand.
    points = {"attack": {"type": "point", "x": 0.1, "y": 0}}
    out.append(slot("point_attack", "hand_front", atts=points))
    out.append(slot("point_attack1", "head", atts={"attack1": {"type": "point", "x": 0.2, "y": 0.06}}))
    return out


# --- Poses and clips -------------------------------------------------------------------------------

ARM_BONES = ["upper_arm_front", "forearm_front", "hand_front", "upper_arm_back", "forearm_back", "hand_back"]


def key(t, **kw):
    return (t, kw)


def clip(duration, keys, events=(), ease=None):
    """keys: list of (time, pose); a pose maps bone -> angle, and 'root_x', 'root_y', 'root_r',
    'hip_y' to the root's translation, the root's rotation and the hip's drop. Bones not keyed in
    a pose hold rest (0) at that time, so every key is a whole pose."""
    all_bones = set()
    for _, pose in keys:
        all_bones.update(b for b in pose if b not in ("root_x", "root_y", "root_r", "hip_y"))
    timelines = {}
    curve = ease or [0.3, 0.0, 0.4, 1.0]
    for b in sorted(all_bones):
        timelines.setdefault(b, {})["rotate"] = [
            {"time": round(t, 3), "angle": round(p.get(b, 0), 2), "curve": curve} for t, p in keys]
    if any("root_x" in p or "root_y" in p for _, p in keys):
        timelines.setdefault("root", {})["translate"] = [
            {"time": round(t, 3), "x": round(p.get("root_x", 0), 3), "y": round(p.get("root_y", 0), 3),
             "curve": curve} for t, p in keys]
    if any("root_r" in p for _, p in keys):
        timelines.setdefault("root", {})["rotate"] = [
            {"time": round(t, 3), "angle": round(p.get("root_r", 0), 2), "curve": curve} for t, p in keys]
    if any("hip_y" in p for _, p in keys):
        timelines.setdefault("hip", {})["translate"] = [
            {"time": round(t, 3), "x": 0, "y": round(p.get("hip_y", 0), 3), "curve": curve} for t, p in keys]
    for tl in timelines.values():  # the last key eases into nothing
        for k in tl.values():
            k[-1].pop("curve", None)
    out = {"duration": duration, "bones": timelines}
    if events:
        out["events"] = [{"time": round(t, 3), "name": n} for t, n in sorted(events)]
    return out


def walk(duration=0.6, run=False):
    s = 1.5 if run else 1.0
    a = dict(thigh_front=28 * s, shin_front=-8, thigh_back=-26 * s, shin_back=-34, upper_arm_front=-22 * s,
             upper_arm_back=24 * s, forearm_front=10, hip_y=-0.02, torso=-6 if run else -2)
    b = dict(thigh_front=-26 * s, shin_front=-34, thigh_back=28 * s, shin_back=-8, upper_arm_front=24 * s,
             upper_arm_back=-22 * s, forearm_front=16, hip_y=-0.02, torso=-6 if run else -2)
    mid = dict(hip_y=0.03, torso=-4 if run else -1, shin_front=-20, shin_back=-20)
    return clip(duration, [key(0, **a), key(duration * 0.25, **mid), key(duration * 0.5, **b),
                           key(duration * 0.75, **mid), key(duration, **a)], ease=[0.4, 0, 0.6, 1])


def idle(duration=1.2):
    up = dict(torso=-2, head=3, upper_arm_front=4, upper_arm_back=-4, hip_y=-0.015)
    return clip(duration, [key(0), key(duration / 2, **up), key(duration)], ease=[0.42, 0, 0.58, 1])


def hit(duration=0.3):
    back = dict(torso=14, head=18, upper_arm_front=40, upper_arm_back=50, forearm_front=30, root_x=-0.06,
                thigh_front=12, shin_front=-16)
    return clip(duration, [key(0), key(0.06, **back), key(duration)])


def knockdown(duration=0.8):
    fly = dict(root_r=35, torso=10, head=20, upper_arm_front=90, upper_arm_back=110, thigh_front=30, shin_front=-40)
    lie = dict(root_r=84, root_y=0.16, torso=4, head=-6, upper_arm_front=60, upper_arm_back=80, thigh_front=10,
               shin_front=-12, thigh_back=6, shin_back=-6)
    return clip(duration, [key(0), key(0.2, **fly), key(0.55, **lie), key(duration, **lie)])


def getup(duration=0.6):
    lie = dict(root_r=84, root_y=0.16, upper_arm_front=60, upper_arm_back=80, thigh_front=10, shin_front=-12)
    sit = dict(root_r=30, root_y=0.0, hip_y=-0.3, torso=-40, thigh_front=70, shin_front=-110, thigh_back=80,
               shin_back=-120, upper_arm_back=-30)
    return clip(duration, [key(0, **lie), key(duration * 0.45, **sit), key(duration)])


def die(duration=1.0):
    fall = dict(root_r=60, torso=10, head=25, upper_arm_front=80, upper_arm_back=100, thigh_front=20,
                shin_front=-30, hip_y=-0.1)
    lie = dict(root_r=88, root_y=0.2, hip_y=-0.1, torso=2, head=-10, upper_arm_front=40, upper_arm_back=70)
    return clip(duration, [key(0), key(0.12, torso=-10, head=-12, upper_arm_front=30), key(0.5, **fall),
                           key(0.8, **lie), key(duration, **lie)])


def swing(duration, strike_at, events, high=175, low=40, lunge=0.12):
    """Overhead chop: wind-up behind the head, a fast strike down in front, recovery."""
    wind = dict(upper_arm_front=high, forearm_front=40, torso=12, head=6, thigh_front=-8, upper_arm_back=-30)
    strike = dict(upper_arm_front=low, forearm_front=-10, torso=-18, head=-6, root_x=lunge, thigh_front=30,
                  shin_front=-20, thigh_back=-20, upper_arm_back=40)
    return clip(duration, [key(0), key(strike_at * 0.75, **wind), key(strike_at, **strike),
                           key(strike_at + (duration - strike_at) * 0.35, **strike), key(duration)], events)


def sweep(duration, strike_at, events):
    """Horizontal slash: turn back, then a flat sweep across."""
    wind = dict(upper_arm_front=-40, forearm_front=-30, torso=10, upper_arm_back=40)
    strike = dict(upper_arm_front=110, forearm_front=10, torso=-14, root_x=0.1, thigh_front=24, thigh_back=-18)
    return clip(duration, [key(0), key(strike_at * 0.7, **wind), key(strike_at, **strike),
                           key(strike_at + (duration - strike_at) * 0.3, **strike), key(duration)], events)


def thrust(duration, strike_at, events, reach=0.2):
    """Spear thrust: draw back, drive forward with the whole body."""
    draw = dict(upper_arm_front=40, forearm_front=60, upper_arm_back=70, forearm_back=20, torso=10, root_x=-0.05)
    drive = dict(upper_arm_front=78, forearm_front=-5, upper_arm_back=90, forearm_back=-10, torso=-16,
                 root_x=reach, thigh_front=30, shin_front=-10, thigh_back=-24)
    return clip(duration, [key(0), key(strike_at * 0.7, **draw), key(strike_at, **drive),
                           key(strike_at + (duration - strike_at) * 0.3, **drive), key(duration)], events)


def shoot(duration, release_at, events):
    """Bow: raise, draw the string back, release, recover."""
    aim = dict(upper_arm_front=75, forearm_front=-18, hand_front=-70, upper_arm_back=80, forearm_back=40)
    draw = dict(aim, upper_arm_back=95, forearm_back=130, torso=4)
    loose = dict(aim, upper_arm_back=70, forearm_back=10, torso=-4)
    return clip(duration, [key(0), key(release_at * 0.35, **aim), key(release_at * 0.95, **draw),
                           key(release_at, **loose), key(duration)], events)


def bash(duration, strike_at, events):
    """Shield bash: the off hand drives the shield forward."""
    wind = dict(upper_arm_back=20, forearm_back=60, torso=8, root_x=-0.04)
    hitp = dict(upper_arm_back=95, forearm_back=-10, torso=-14, root_x=0.16, thigh_front=26, thigh_back=-20)
    return clip(duration, [key(0), key(strike_at * 0.7, **wind), key(strike_at, **hitp), key(duration)], events)


def slam(duration, strike_at, events):
    """Both fists overhead, then down on the ground."""
    wind = dict(upper_arm_front=170, upper_arm_back=160, forearm_front=20, forearm_back=20, torso=10, hip_y=0.04)
    hitp = dict(upper_arm_front=60, upper_arm_back=70, forearm_front=-10, forearm_back=-10, torso=-30,
                hip_y=-0.2, thigh_front=40, shin_front=-60, thigh_back=-10, shin_back=-40)
    return clip(duration, [key(0), key(strike_at * 0.8, **wind), key(strike_at, **hitp),
                           key(strike_at + (duration - strike_at) * 0.4, **hitp), key(duration)], events)


def cast(duration, events, hold=True):
    """Staff raised, eye forward: the laser's aim and fire."""
    up = dict(upper_arm_front=120, forearm_front=-20, head=-4, torso=-4)
    return clip(duration, [key(0), key(0.25, **up), key(duration * 0.85, **up), key(duration)], events)


def throw(duration, release_at, events):
    back = dict(upper_arm_back=150, forearm_back=40, torso=14)
    toss = dict(upper_arm_back=60, forearm_back=-10, torso=-12, root_x=0.05)
    return clip(duration, [key(0), key(release_at * 0.8, **back), key(release_at, **toss), key(duration)], events)


def sink(duration, down_at, events):
    crouch = dict(hip_y=-0.35, torso=-30, thigh_front=60, shin_front=-100, thigh_back=70, shin_back=-110,
                  upper_arm_front=150, upper_arm_back=150)
    return clip(duration, [key(0), key(down_at * 0.6, upper_arm_front=170, upper_arm_back=170, torso=10),
                           key(down_at, **crouch), key(duration, **crouch)], events)


def exhausted(duration=1.2):
    slump = dict(hip_y=-0.25, torso=-35, head=-25, thigh_front=50, shin_front=-80, thigh_back=55,
                 shin_back=-85, upper_arm_front=-10, upper_arm_back=10)
    deeper = dict(slump, torso=-40, head=-30, hip_y=-0.28)
    return clip(duration, [key(0, **slump), key(duration / 2, **deeper), key(duration, **slump)],
                ease=[0.42, 0, 0.58, 1])


def rise(duration, up_at, events):
    crouch = dict(hip_y=-0.35, torso=-30, thigh_front=60, shin_front=-100, thigh_back=70, shin_back=-110)
    return clip(duration, [key(0, **crouch), key(up_at, **crouch), key(duration)], events)


def attack_clip(weapon, first, duration):
    """A group's attack by weapon kind; `first` picks the first combo hit's shape."""
    strike = round(duration * 0.5, 3)
    ev = [(strike, "attack")]
    if first is not None:
        ev.append((round(duration * 0.7, 3), "chuyen"))
    if weapon in ("spear", "halberd") and first is not False:
        return thrust(duration, strike, ev, 0.25)
    if weapon == "bow":
        return shoot(duration, strike, ev)
    if first is False:  # the combo's second hit: a different shape
        return sweep(duration, strike, ev) if weapon not in ("mace",) else bash(duration, strike, ev)
    return swing(duration, strike, ev)


def ordinary_clips(look):
    r = look["row"]
    w = look["weapon"]
    clips = {r[0]: walk(), r[1]: hit(), r[2]: knockdown()}
    if len(r) == 6:  # combo: first hit with "chuyen", second hit, get-up
        clips[r[3]] = attack_clip(w, True, 0.5)
        clips[r[4]] = attack_clip(w, False, 0.55)
        clips[r[5]] = getup()
    else:  # looped attack, get-up in column 4
        looped = {"bow": 0.9, "spear": 0.7, "halberd": 0.8}.get(w, 0.7)
        clips[r[3]] = attack_clip(w, None, looped)
        clips[r[4]] = getup()
    return clips


def boss_clips(n):
    r = BOSSES[n]["row"]
    c = {}
    if n == 1:
        c = {"di": walk(0.9), "attack": swing(1.0, 0.55, [(0.55, "attack")], lunge=0.2), "die": die(1.2)}
    elif n == 2:
        c = {"run": walk(0.6, run=True), "attack": swing(0.9, 0.5, [(0.5, "attack")]),
             "attack2": sweep(1.0, 0.45, [(0.45, "attack")]), "die": die(1.2)}
    elif n == 3:
        c = {"dung im2": idle(1.4), "attack": cast(1.4, [(0.3, "attack 1"), (0.9, "attack 2")]),
             "attack2": thrust(0.9, 0.45, [(0.45, "attack 1")], 0.1), "attack3": throw(1.0, 0.55, [(0.55, "attack 1")]),
             "die": die(1.4)}
    elif n == 4:
        c = {"dung im": walk(1.0), "attack1": slam(1.0, 0.5, [(0.5, "attack")]),
             "attack2": cast(1.4, [(0.45, "attack"), (0.75, "attack"), (1.05, "attack")]),
             "attack3": swing(1.0, 0.55, [(0.55, "attack")], lunge=0.25),
             "ulti": sink(1.6, 0.6, [(0.4, "attack"), (0.6, "down")]),
             # "met" must not divide the 5 s before "len": see the enemy controller's boss 4.
             "met": exhausted(1.2), "up": rise(1.2, 0.15, [(0.15, "up")]), "die": die(1.4)}
    elif n == 5:
        c = {"run": walk(0.55, run=True), "dung im": idle(1.0), "attack": sweep(0.9, 0.45, [(0.45, "attack")]),
             "attack 2": swing(1.1, 0.55, [(0.55, "attack")], lunge=0.3), "die": die(1.2)}
    elif n == 6:
        c = {"run": walk(0.7, run=True), "dung im": idle(1.2), "attack 1": swing(1.0, 0.5, [(0.5, "attack")]),
             "attack 2": sweep(1.2, 0.6, [(0.6, "attack")]), "die": die(1.4)}
    assert sorted(c) == sorted(r), (n, sorted(c), r)
    return c


def mirrored(clips):
    """A rig facing left: the root's scaleX -1 mirrors the pose and its rotations; the root's own
    translation stays in skeleton space, so lunges turn round here."""
    for c in clips.values():
        for k in c["bones"].get("root", {}).get("translate", []):
            k["x"] = -k["x"]
    return clips


def rig(name, look, clips, head_slot="Creep_head", face_left=False):
    b = bones()
    if face_left:
        b[0]["scaleX"] = -1
        clips = mirrored(clips)
    return {"skeleton": {"name": name, "scale": round(look["height"] / 1.7, 4)}, "bones": b,
            "slots": build_slots(look, head_slot), "clips": clips}


def main():
    out_dir = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "assets",
                                                                 "skeletons")
    written = []
    for g, look in GROUPS.items():
        data = rig("enemy_" + g, look, ordinary_clips(look), look.get("head", "Creep_head"))
        written.append(("enemy_%s.json" % g, data))
    for n, look in BOSSES.items():
        # The boss behaviours flip towards a target on the right, so the rigs face left; boss 5
        # flips to face where it walks and faces right.
        written.append(("boss_%d.json" % n, rig("boss_%d" % n, look, boss_clips(n), face_left=n != 5)))
    for fname, data in written:
        with open(os.path.join(out_dir, fname), "w") as f:
            json.dump(data, f, indent=1)
            f.write("\n")
    print("wrote %d rigs to %s" % (len(written), os.path.normpath(out_dir)))


if __name__ == "__main__":
    main()
