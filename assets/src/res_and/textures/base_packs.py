"""The UI kit's atlases in the platform's textures folder.

The client looks for every dialog atlas, and for the base atlas "ui_base"
that start-up loads with the login atlas, in the textures folder of its
platform folder. The kit's packs are drawn and listed once, in textures/ of
the sources; this script builds the ones the client needs from those same
sources, so both copies always hold the same pictures.
"""

import importlib.util
import os
import shutil
import tempfile

import vmpk

# The base atlas (start-up), the alert box's atlas (any prompt), the login
# screens' atlas, the map-loading runner, the always-loaded creature atlas,
# the bag's and item slots' atlases, and every dialog's atlas the client
# fetches from the platform's textures folder.
PACKS = ("ui_base", "ui_alert", "ui_login", "ui_control_addtex", "creature_atlas", "ui_bag", "itemicons",
         "ui_hudframes", "ui_control", "ui_minimap", "ui_hero", "ui_social", "ui_guider_addTex", "ui_aux",
         "ui_guild", "ui_npc", "ui_chat", "ui_yunhub", "ui_forging", "ui_trade", "ui_kfyz",
         "ui_ring", "ui_active", "ui_friend", "ui_market", "ui_xilian", "ui_bossext",
         "ui_periph", "ui_yunopen", "ui_growth", "ui_equipsyn",
         "ui_moshi", "ui_lianti")

KIT_SOURCES = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "textures")


def build(stem):
    scratch = tempfile.mkdtemp(prefix="assets_")
    try:
        script = os.path.join(KIT_SOURCES, stem + ".py")
        if os.path.isfile(script):
            spec = importlib.util.spec_from_file_location("kit_" + stem, script)
            module = importlib.util.module_from_spec(spec)
            spec.loader.exec_module(module)
            module.draw(scratch)
        return vmpk.build_from_list(os.path.join(KIT_SOURCES, stem + ".regions"), stem, [scratch])
    finally:
        shutil.rmtree(scratch)


def draw(out):
    for stem in PACKS:
        with open(os.path.join(out, stem + ".vmpk"), "wb") as f:
            f.write(build(stem))
