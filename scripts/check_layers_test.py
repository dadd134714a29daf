#!/usr/bin/env python3
"""The layer check's rules on the tree as it is, with one line planted: each
planted line that does by hand what only its own file may do, or that
includes a subsystem the order does not put below its own, must fail the
check and be named by file and line; one that only mentions it, or includes
downward, must not."""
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
    def check_planted(self, cases):
        for rel, line, fails in cases:
            with self.subTest(rel=rel, line=line):
                code, out, where = run_with(rel, line)
                self.assertEqual(code, 1 if fails else 0, out)
                if fails:
                    self.assertIn(where, out)

    def test_work_done_by_hand_fails_at_its_line_and_a_mention_passes(self):
        self.check_planted([
            ("geometry/polygon.cpp", "    if (!ensureRoom(s, sides)) return;", True),
            ("edits/edits_menu.cpp", "    if (!confirmUndoRoom (s, n.all)) return;", True),
            ("core/entry_values.cpp", "    s.undo.undoGroup += 1;", True),
            ("geometry/polygon.cpp", "    // ensureRoom(s, sides) is asked through the group", False),
            ("edits/edits_menu.cpp", '    const char* what = "confirmUndoRoom(s, 1)";', False),
            ("model/object_table.cpp", "bool twoRows(AppState& s) { return ensureRoom(s, 2); }", False),
        ])

    def test_an_include_against_the_order_of_the_subsystems_fails_at_its_line(self):
        self.check_planted([
            ("files/drawing_file.cpp", '#include "dxf/dxf_export.h"', True),
            ("geometry/arcs.cpp", '#include "edits/edits_menu.h"', True),
            ("hatch/explode.cpp", '#include "text/place_text.h"', True),
            ("snapselect/snapselect.cpp", '#include "geometry/arcs.h"', True),
            ("ui/filter_window.cpp", '#include "main.cpp"', True),
            ("dxf/dxf_export.cpp", '#include "files/file_io.h"', False),
            ("edits/break.cpp", '#include "files/file_io.h"', False),
            ("associates/associate_menu.cpp", '#include "geometry/arcs.h"', False),
        ])

    def test_a_function_name_outside_the_tables_of_the_windows_own_words_fails(self):
        self.check_planted([(rel, 'const char* const started = "Line";', True) for rel in [
            "core/menus.cpp", "help/help_topics.cpp", "snapselect/filter_dialog.cpp", "ui/filter_window.cpp"]])

    def test_a_function_compared_by_name_outside_its_own_subsystem_fails(self):
        self.check_planted([
            ("core/dispatch.cpp", "    if (s.cmd.currentFunction == fn::Line) return;", True),
            ("snapselect/snap_points.cpp", "    const bool copying = fn::Copy!=c.currentFunction;", True),
            ("display/zoom.cpp", "    if (c.currentFunction != fn::TextEdit) return;", True),
            ("edits/trim.cpp", "    const bool moving = c.currentFunction == fn::Move;", False),
            ("core/blank_line.cpp", "    if (c.currentFunction == fn::BlankLine) return;", False),
            ("core/dispatch.cpp", "    // a rule such as currentFunction == fn::Line is a field of the record", False),
            ("core/dispatch.cpp", "    const char* first = fn::Line;", False),
        ])

    def test_a_file_that_opens_without_saying_what_it_holds_fails(self):
        for text, fails in [
            ('#include "geometry/line.h"\n', True),
            ('\n#pragma once\n// Held here: nothing.\n', True),
            ('// What the file holds.\n#include "geometry/line.h"\n', False),
            ('\n\n// What the file holds,\n// in two lines.\n#pragma once\n', False),
        ]:
            with self.subTest(text=text), tempfile.TemporaryDirectory() as tmp:
                root = os.path.join(tmp, "src")
                shutil.copytree(SRC, root)
                with open(os.path.join(root, "geometry", "planted.cpp"), "w", encoding="utf-8") as f:
                    f.write(text)
                out = io.StringIO()
                with contextlib.redirect_stdout(out):
                    code = check_layers.main(root)
                self.assertEqual(code, 1 if fails else 0, out.getvalue())
                self.assertEqual("geometry/planted.cpp:1: opens with no comment" in out.getvalue(), fails)


if __name__ == "__main__":
    unittest.main()
