#!/usr/bin/env python3
"""The include-layer check on small planted trees: each upward include or
backend header out of place is reported with its file and line, a cycle of
game folders once at its first include, and the includes the layers allow
pass."""
import os
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools", "layers"))
import include_layers  # noqa: E402

# A tree with one file of each kind the planted includes name.
BASE = {
    "engine/core/Node.h": "#pragma once\n",
    "engine/gl/GLRenderer.h": "#pragma once\n",
    "engine/sdl/SdlInput.h": "#pragma once\n",
    "src/app/CSingleton.h": "#pragma once\n",
    "src/startup/AppDelegate.h": "#pragma once\n",
    "src/hub/CMainScene.h": "#pragma once\n",
    "platform/host/HostSession.h": "#pragma once\n",
    "platform/autoplay/Autoplay.h": "#pragma once\n",
    "platform/desktop/DesktopHost.h": "#pragma once\n",
    "tests/support/TempDir.h": "#pragma once\n",
}

# (file, its includes, what the report names; None when it passes)
CASES = [
    ("engine/core/Planted.cpp", '#include "src/startup/AppDelegate.h"', "is in game, which engine may not include"),
    ("engine/core/Planted.cpp", '#include "engine/gl/GLRenderer.h"', "is in engine/gl, which engine may not"),
    ("engine/gl/Planted.cpp", '#include "engine/sdl/SdlInput.h"', "is in engine/sdl, which engine/gl may not"),
    ("src/hub/Planted.cpp", '#include "platform/host/HostSession.h"', "is in platform/host, which game may not"),
    ("src/hub/Planted.cpp", "#include <SDL.h>", "<SDL.h> belongs to a backend, not to game"),
    ("src/hub/Planted.cpp", "#include <sqlite3.h>", "<sqlite3.h> belongs to a backend"),
    ("engine/ui/Planted.cpp", "#include <sqlite3.h>", "<sqlite3.h> belongs to a backend"),
    ("platform/host/Planted.cpp", '#include "platform/autoplay/Autoplay.h"', "which platform/host may not"),
    ("platform/host/Planted.cpp", '#include "engine/sdl/SdlInput.h"', "which platform/host may not"),
    ("tests/engine/core/test_planted.cpp", '#include "src/hub/CMainScene.h"', "which tests/engine may not"),
    ("src/hub/Planted.cpp", '#include "src/startup/AppDelegate.h"', "is in src/startup, the top of the game"),
    # What the layers allow.
    ("src/hub/Planted.cpp", '#include "engine/core/Node.h"\n#include "src/app/CSingleton.h"', None),
    ("engine/store/Planted.cpp", "#include <sqlite3.h>\n#include <vector>", None),
    ("engine/sdl/Planted.cpp", '#include <SDL.h>\n#include "engine/gl/GLRenderer.h"', None),
    ("platform/autoplay/Planted.cpp", '#include "platform/host/HostSession.h"\n#include "src/hub/CMainScene.h"', None),
    ("platform/desktop/Planted.cpp", '#include "platform/autoplay/Autoplay.h"\n#include <SDL.h>', None),
    # One include root: a project header is named by its path from the top of the tree.
    ("src/hub/Planted.cpp", '#include "CMainScene.h"', "is not a path from the top of the tree"),
    ("src/hub/Planted.cpp", '#include "hub/CMainScene.h"', "is not a path from the top of the tree"),
    ("tests/game/test_planted.cpp", '#include "support/TempDir.h"', "is not a path from the top of the tree"),
    ("tests/game/test_planted.cpp", '#include "tests/support/TempDir.h"\n#include <gtest/gtest.h>', None),
]


# Planted src/ trees (file -> its includes) and the one folder cycle reported, at
# its first include; None when the folders form no cycle.
CYCLE_CASES = [
    ({"src/hub/Ready.cpp": '#include "src/battle/Run.h"', "src/battle/Run.h": '#include "src/hub/Hub.h"', "src/hub/Hub.h": ""},
     'src/battle/Run.h:1: "src/hub/Hub.h" ties src/ folders into a cycle: battle -> hub -> battle '
     '(then src/hub/Ready.cpp:1 "src/battle/Run.h")'),
    ({"src/economy/Bank.cpp": '#include "src/heroes/Altar.h"', "src/heroes/Altar.cpp": '#include "src/misc/Prompt.h"',
      "src/misc/Prompt.cpp": '#include "src/economy/Bank.h"', "src/economy/Bank.h": "", "src/heroes/Altar.h": "",
      "src/misc/Prompt.h": ""},
     'src/economy/Bank.cpp:1: "src/heroes/Altar.h" ties src/ folders into a cycle: economy -> heroes -> misc -> economy '
     '(then src/heroes/Altar.cpp:1 "src/misc/Prompt.h"; src/misc/Prompt.cpp:1 "src/economy/Bank.h")'),
    # Both screens reach a lower folder, and one of them the other: no cycle.
    ({"src/hub/Hub.cpp": '#include "src/app/Navigation.h"\n#include "src/economy/Bank.h"', "src/economy/Bank.h": "",
      "src/economy/Bank.cpp": '#include "src/app/Navigation.h"\n#include "src/economy/Bank.h"', "src/app/Navigation.h": ""}, None),
]


def plant(root, files):
    for name, text in files.items():
        os.makedirs(os.path.join(root, os.path.dirname(name)), exist_ok=True)
        with open(os.path.join(root, name), "w") as f:
            f.write(text + "\n")


class IncludeLayers(unittest.TestCase):
    def test_each_planted_include_is_reported_or_passes(self):
        for path, includes, expected in CASES:
            with self.subTest(path=path, includes=includes), tempfile.TemporaryDirectory() as root:
                plant(root, {**BASE, path: includes})
                problems = include_layers.check(root)
                if expected is None:
                    self.assertEqual(problems, [])
                else:
                    self.assertEqual(len(problems), 1, problems)
                    self.assertTrue(problems[0].startswith(path + ":1: "), problems[0])
                    self.assertIn(expected, problems[0])

    def test_a_folder_cycle_in_the_game_is_reported_once(self):
        for files, expected in CYCLE_CASES:
            with self.subTest(files=sorted(files)), tempfile.TemporaryDirectory() as root:
                plant(root, files)
                self.assertEqual(include_layers.check(root), [expected] if expected else [])

    def test_the_tree_keeps_its_layers(self):
        root = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
        self.assertEqual(include_layers.check(os.path.abspath(root)), [])


if __name__ == "__main__":
    unittest.main()
