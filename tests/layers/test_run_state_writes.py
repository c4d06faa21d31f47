#!/usr/bin/env python3
"""The run-state ownership check on small planted runs: each kind of write from
outside a struct's own file is reported with its file and line, reads and the
owner's own writes pass, a struct that names no owner is reported, and the
tree passes."""
import os
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools", "layers"))
import run_state_writes  # noqa: E402

STATE = """#pragma once
// The hero (GameBattleLayerHero.cpp).
struct RunHeroState {
    float heroHp = 0;
    std::array<int, 4> shotLanes{};
};

// The run as a whole: the tallies
// and the speed (GameBattleLayer.cpp).
struct RunCoreState {
    int runSpeed = 0;
};
"""
LAYER = """#pragma once
class GameBattleLayer {
    RunCoreState coreState_;
    RunHeroState heroState_;
};
"""

# (a line of GameBattleLayerFoes.cpp, the write reported; None when it passes)
CASES = [
    ("heroState_.heroHp = 0;", "writes heroState_.heroHp, which GameBattleLayerHero.cpp owns"),
    ("heroState_.heroHp -= 1;", "writes heroState_.heroHp"),
    ("heroState_.shotLanes[i] = lane;", "writes heroState_.shotLanes"),
    ("++coreState_.runSpeed;", "writes coreState_.runSpeed, which GameBattleLayer.cpp owns"),
    ("coreState_.runSpeed--;", "writes coreState_.runSpeed"),
    ("for (int& lane : heroState_.shotLanes) lane = 1;", "writes heroState_.shotLanes"),
    ("int& speed = coreState_.runSpeed;", "writes coreState_.runSpeed"),
    # Reads.
    ("if (heroState_.heroHp == 0 && coreState_.runSpeed != 0) stop();", None),
    ("const float hp = heroState_.heroHp; // heroState_.heroHp = 1;", None),
    ("for (const int lane : heroState_.shotLanes) use(lane);", None),
]


def plant(root, files):
    for name, text in files.items():
        os.makedirs(os.path.join(root, os.path.dirname(name)), exist_ok=True)
        with open(os.path.join(root, name), "w") as f:
            f.write(text)


def run(files):
    with tempfile.TemporaryDirectory() as root:
        plant(root, {"src/battle/RunState.h": STATE, "src/battle/GameBattleLayer.h": LAYER, **files})
        return run_state_writes.check(root)


class RunStateWrites(unittest.TestCase):
    def test_each_write_from_outside_is_reported_and_reads_pass(self):
        for line, expected in CASES:
            with self.subTest(line=line):
                problems = run({"src/battle/GameBattleLayerFoes.cpp": "void f() {\n    " + line + "\n}\n"})
                if expected is None:
                    self.assertEqual(problems, [])
                else:
                    self.assertEqual(len(problems), 1, problems)
                    self.assertTrue(problems[0].startswith("src/battle/GameBattleLayerFoes.cpp:2: "), problems[0])
                    self.assertIn(expected, problems[0])

    def test_the_owner_writes_its_own_struct(self):
        owner = "void g() {\n    heroState_.heroHp = 0;\n    ++heroState_.shotLanes[0];\n}\n"
        self.assertEqual(run({"src/battle/GameBattleLayerHero.cpp": owner}), [])

    def test_a_struct_without_its_file_is_reported(self):
        with tempfile.TemporaryDirectory() as root:
            plant(root, {"src/battle/RunState.h": STATE.replace(" (GameBattleLayerHero.cpp)", ""),
                         "src/battle/GameBattleLayer.h": LAYER})
            self.assertEqual(run_state_writes.check(root),
                             ["src/battle/RunState.h: heroState_'s struct names no file that writes it"])

    def test_the_tree_keeps_each_struct_to_its_file(self):
        root = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
        self.assertEqual(run_state_writes.check(os.path.abspath(root)), [])


if __name__ == "__main__":
    unittest.main()
