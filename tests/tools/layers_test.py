"""The include direction of the client's layers.

The lower layers build one library each and may include only their own files
and those of the layers before them; the game library (the shell, dialogs,
creatures, effects, quests, bridges, launcher) and the executables above it
may include anything. A file of a lower layer that includes one of a layer
after it fails here, so the direction the libraries link in stays true."""

import os
import re
import tempfile
import unittest

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))

# In link order; the folders are relative to src/. Keep in step with
# src/CMakeLists.txt and the layers' own CMakeLists.txt.
LOWER_LAYERS = [
    ("platform", ["platform"]),
    ("engine", ["engine"]),
    ("network", ["network", "MsgDefines", "StructDefines", "ui/login/MsgDef"]),
    ("worker", ["worker"]),
    ("component", ["component"]),
    ("ascript", ["ascript"]),
    ("map", ["map"]),
]
GAME_FOLDERS = ["core", "creatures", "magicsystem", "questMsg", "ui", "sdk", "com", "launcher"]
TOP = ["app"]

SOURCE_SUFFIXES = (".cpp", ".cc", ".h", ".hpp", ".inl")
INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')


def game_files(cmake_text):
    """The single files of lower-layer folders that the game library builds
    (CLIENT_GAME_FILES of src/CMakeLists.txt), without their suffix, so that
    a file's header belongs with it."""
    m = re.search(r"set\(CLIENT_GAME_FILES\s+([^)]*)\)", cmake_text)
    if not m:
        return set()
    return {os.path.splitext(f)[0] for f in m.group(1).split() if not f.startswith("#")}


class Layers:
    def __init__(self, src, game_stems):
        self.src = src
        self.game_stems = game_stems
        self.rank = {}
        self.dirs = []  # (folder, layer), longest first
        for i, (name, folders) in enumerate(LOWER_LAYERS):
            self.rank[name] = i
            for f in folders:
                self.dirs.append((f, name))
        self.rank["game"] = len(LOWER_LAYERS)
        self.rank["app"] = len(LOWER_LAYERS) + 1
        for f in GAME_FOLDERS:
            self.dirs.append((f, "game"))
        for f in TOP:
            self.dirs.append((f, "app"))
        self.dirs.sort(key=lambda d: -len(d[0]))

    def owner(self, rel):
        """The layer of a path relative to src/, or None outside every layer."""
        rel = rel.replace(os.sep, "/")
        if os.path.splitext(rel)[0] in self.game_stems:
            return "game"
        for folder, layer in self.dirs:
            if rel == folder or rel.startswith(folder + "/"):
                return layer
        return None

    def unplaced_folders(self):
        known = {f.split("/")[0] for f, _ in self.dirs}
        return sorted(d for d in os.listdir(self.src)
                      if os.path.isdir(os.path.join(self.src, d)) and d not in known)

    def violations(self):
        found = []
        for dirpath, _, names in os.walk(self.src):
            for name in sorted(names):
                if not name.endswith(SOURCE_SUFFIXES):
                    continue
                path = os.path.join(dirpath, name)
                rel = os.path.relpath(path, self.src).replace(os.sep, "/")
                layer = self.owner(rel)
                if layer is None or self.rank[layer] >= self.rank["game"]:
                    continue
                with open(path, encoding="utf-8", errors="replace") as f:
                    for number, line in enumerate(f, 1):
                        m = INCLUDE.match(line)
                        if not m:
                            continue
                        target = m.group(1)
                        beside = os.path.normpath(os.path.join(os.path.dirname(rel), target))
                        if os.path.exists(os.path.join(self.src, beside)):
                            target = beside
                        to = self.owner(target)
                        if to is not None and self.rank[to] > self.rank[layer]:
                            found.append(f"{rel}:{number}: {layer} includes {m.group(1)} ({to})")
        return sorted(found)


def layers_of(root):
    src = os.path.join(root, "src")
    with open(os.path.join(src, "CMakeLists.txt"), encoding="utf-8") as f:
        stems = game_files(f.read())
    return Layers(src, stems)


class IncludeDirectionTest(unittest.TestCase):
    def test_no_lower_layer_includes_a_layer_after_it(self):
        layers = layers_of(ROOT)
        self.assertTrue(layers.game_stems, "src/CMakeLists.txt lists no CLIENT_GAME_FILES")
        self.assertEqual(layers.violations(), [])

    def test_every_source_folder_belongs_to_a_layer(self):
        self.assertEqual(layers_of(ROOT).unplaced_folders(), [])

    def test_the_check_catches_upward_includes(self):
        # A small tree: a lower file including a game folder, a game file kept
        # in a lower folder, and a layer after it; and the allowed directions.
        files = {
            "src/CMakeLists.txt": "set(CLIENT_GAME_FILES\n  StructDefines/stRow.cpp\n)\n",
            "src/engine/A.cpp": '#include "platform/P.h"\n#include "core/C.h"\n',
            "src/MsgDefines/M.cpp": '#include "StructDefines/stRow.h"\n#include "StructDefines/stWire.h"\n',
            "src/ascript/S.cpp": '#include "map/Grid.h"\n',
            "src/ui/login/MsgDef/L.cpp": '#include "network/N.h"\n#include "ui/Dialog.h"\n',
            "src/StructDefines/stRow.cpp": '#include "core/C.h"\n#include "ui/Dialog.h"\n',
            "src/core/C.cpp": '#include "ui/Dialog.h"\n#include "map/Grid.h"\n',
            "src/platform/P.h": "",
            "src/platform/Near.cpp": '#include "P.h"\n',
        }
        with tempfile.TemporaryDirectory() as root:
            for rel, text in files.items():
                path = os.path.join(root, rel)
                os.makedirs(os.path.dirname(path), exist_ok=True)
                with open(path, "w", encoding="utf-8") as f:
                    f.write(text)
            found = layers_of(root).violations()
        self.assertEqual(found, [
            "MsgDefines/M.cpp:1: network includes StructDefines/stRow.h (game)",
            "ascript/S.cpp:1: ascript includes map/Grid.h (map)",
            "engine/A.cpp:2: engine includes core/C.h (game)",
            "ui/login/MsgDef/L.cpp:2: network includes ui/Dialog.h (game)",
        ])


if __name__ == "__main__":
    unittest.main()
