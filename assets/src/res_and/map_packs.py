"""The item icons' pack every map load asks for in the platform folder
(assets/res_and/itemicons.vmpk, beside grounditem.vmpk), built from the same
sources as the copy in textures/."""

import importlib.util
import os

BASE_PACKS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "textures", "base_packs.py")


def draw(out):
    spec = importlib.util.spec_from_file_location("base_packs_for_map", BASE_PACKS)
    packs = importlib.util.module_from_spec(spec)
    spec.loader.exec_module(packs)
    with open(os.path.join(out, "itemicons.vmpk"), "wb") as f:
        f.write(packs.build("itemicons"))
