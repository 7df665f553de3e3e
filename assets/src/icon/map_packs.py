"""The creature atlas every map load asks for (assets/icon/creature_atlas.vmpk:
shadows, selection rings, HP bars), built from the same sources as the copy
that start-up loads from textures/."""

import importlib.util
import os

BASE_PACKS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "res_and", "textures", "base_packs.py")


def draw(out):
    spec = importlib.util.spec_from_file_location("base_packs_for_map", BASE_PACKS)
    packs = importlib.util.module_from_spec(spec)
    spec.loader.exec_module(packs)
    with open(os.path.join(out, "creature_atlas.vmpk"), "wb") as f:
        f.write(packs.build("creature_atlas"))
