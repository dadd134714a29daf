#!/usr/bin/env python3
"""The layer check's rules on the tree as it is, with one line planted: each
planted line that does by hand what only its own file may do must fail the
check and be named by file and line; one that only mentions it must not."""
import contextlib
import io
import os
import shutil
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import check_layers  # noqa: E402

SRC = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "src")


def run_with(rel, line):
    """The check's exit code and output on a copy of src/ with `line` added
    at the end of file `rel`."""
    with tempfile.TemporaryDirectory() as tmp:
        root = os.path.join(tmp, "src")
        shutil.copytree(SRC, root)
        path = os.path.join(root, rel)
        with open(path, encoding="utf-8") as f:
            n = sum(1 for _ in f) + 1
        with open(path, "a", encoding="utf-8") as f:
            f.write(line + "\n")
        out = io.StringIO()
        with contextlib.redirect_stdout(out):
            code = check_layers.main(root)
        return code, out.getvalue(), f"{rel}:{n}:"


class PlantedLines(unittest.TestCase):
    def test_work_done_by_hand_fails_at_its_line(self):
        for rel, line in [
            ("geometry/polygon.cpp", "    if (!ensureRoom(s, sides)) return;"),
            ("edits/edits_menu.cpp", "    if (!confirmUndoRoom (s, n.all)) return;"),
            ("core/entry_values.cpp", "    s.undo.undoGroup += 1;"),
        ]:
            with self.subTest(rel=rel, line=line):
                code, out, where = run_with(rel, line)
                self.assertEqual(code, 1, out)
                self.assertIn(where, out)

    def test_a_mention_or_the_groups_own_call_passes(self):
        for rel, line in [
            ("geometry/polygon.cpp", "    // ensureRoom(s, sides) is asked through the group"),
            ("edits/edits_menu.cpp", '    const char* what = "confirmUndoRoom(s, 1)";'),
            ("model/object_table.cpp", "bool ensureRoomTwice(AppState& s) { return ensureRoom(s, 2); }"),
        ]:
            with self.subTest(rel=rel, line=line):
                code, out, _ = run_with(rel, line)
                self.assertEqual(code, 0, out)


if __name__ == "__main__":
    unittest.main()
