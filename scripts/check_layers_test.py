#!/usr/bin/env python3
"""The layer check's rules on the tree as it is, with one line planted: each
planted line that does by hand what only its own file may do, or that
includes a subsystem the order does not put below its own, must fail the
check and be named by file and line; one that only mentions it, or includes
downward, must not. The rule on the functions' names, checked on the parse
(function_name_uses.py), with planted files: each use of another subsystem's
function name, however it is spelt, fails at its line; the owner's own, and a
name handed to a routine that starts a function, pass."""
import concurrent.futures
import contextlib
import io
import json
import os
import shutil
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import check_layers  # noqa: E402
import function_name_uses  # noqa: E402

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

    def test_a_file_that_opens_without_saying_what_it_holds_fails(self):
        for text, fails in [
            ('#include "geometry/line.h"\n', True),
            ('\n#pragma once\n// Held here: nothing.\n', True),
            ('//\n#include "geometry/line.h"\n', True),
            ('//\n// What the file holds.\n#pragma once\n', True),
            ('// clang-format off\n#include "geometry/line.h"\n', True),
            ('// NOLINTBEGIN(bugprone-macro-parentheses): the table below.\n#pragma once\n', True),
            ('// TODO\n#pragma once\n', True),
            ('// Lines.\n#pragma once\n', True),
            ('// what the file holds.\n#pragma once\n', True),
            ('// What the file holds.\n#include "geometry/line.h"\n', False),
            ('\n\n// What the file holds,\n// in two lines.\n#pragma once\n', False),
            ('// Break: the piece of each line between two points taken out.\n#pragma once\n', False),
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


PLANTED = """// A planted use of a function's name.
#include "model/current_function.h"
#include "model/function_names.h"
#include "model/routines.h"
#include "model/state.h"

#include <cstring>
#include <string>
#include <string_view>

namespace pel {

bool planted(AppState& s) {
    CommandState& c = s.cmd;
    %s
}

} // namespace pel
"""


class FunctionNamesOnTheParse(unittest.TestCase):
    def check_planted(self, cases):
        """Each case, (folder, body, the text of the line named or None), as
        a file of its own in that folder, parsed with the real src/."""
        with tempfile.TemporaryDirectory() as tmp:
            paths, commands = [], []
            for n, (folder, body, _) in enumerate(cases):
                path = os.path.join(tmp, "src", folder, f"planted_{n}.cpp")
                os.makedirs(os.path.dirname(path), exist_ok=True)
                with open(path, "w", encoding="utf-8") as f:
                    f.write(PLANTED % body)
                paths.append(path)
                commands.append({"directory": tmp, "file": path,
                                 "arguments": ["clang++", "-std=c++20", "-I", os.path.realpath(SRC), "-c", path]})
            with open(os.path.join(tmp, "compile_commands.json"), "w") as f:
                json.dump(commands, f)
            with concurrent.futures.ThreadPoolExecutor(max_workers=4) as pool:
                parsed = list(pool.map(lambda p: function_name_uses.uses_of(tmp, p, tmp), paths))
            owners = check_layers.record_folders(SRC)
            for n, ((folder, body, named), (uses, why)) in enumerate(zip(cases, parsed)):
                with self.subTest(folder=folder, body=body):
                    self.assertIsNotNone(uses, why)
                    found = function_name_uses.problems(uses, owners)
                    if named is None:
                        self.assertEqual(found, [])
                        continue
                    line = next(i for i, text in enumerate((PLANTED % body).splitlines(), 1) if named in text)
                    self.assertTrue(found, "nothing found")
                    self.assertTrue(all(f.startswith(f"src/{folder}/planted_{n}.cpp:{line}:") for f in found), found)

    def test_a_name_of_another_subsystem_fails_however_it_is_spelt(self):
        self.check_planted([
            ("display", "return c.currentFunction == pel::fn::Line;", "pel::fn::Line"),
            ("display", "return c.currentFunction == (fn::Line);", "(fn::Line)"),
            ("display", "return c.currentFunction.compare(fn::Line) == 0;", "compare"),
            ("display", "return std::string_view(c.currentFunction) == std::string_view(fn::Line);", "== std::string_view"),
            ("display", "return std::strcmp(c.currentFunction.c_str(), fn::Line) == 0;", "strcmp"),
            ("display", "return c.currentFunction.starts_with(fn::Line);", "starts_with"),
            ("display", "return c.currentFunction ==\n           fn::Line;", "  fn::Line;"),
            ("display", "using namespace fn;\n    return c.currentFunction == Line;", "== Line"),
            ("display", "for (const char* name : fn::All)\n        if (c.currentFunction == name && name[0] == 'L') "
             "return true;\n    return false;", "fn::All"),
            ("core", "return s.cmd.currentFunction == fn::Line;", "fn::Line"),
            ("snapselect", "return fn::Copy!=c.currentFunction;", "fn::Copy"),
            ("display", "return c.currentFunction != fn::TextEdit;", "fn::TextEdit"),
            # A copy in a variable is compared later, unseen.
            ("core", "const char* first = fn::Line;\n    return c.currentFunction == first;", "fn::Line"),
            ("core", "startFunction(c, std::string(fn::Line) + \"\", 0);\n    return true;", "fn::Line"),
        ])

    def test_the_owner_and_a_start_by_name_pass(self):
        self.check_planted([
            ("edits", "return c.currentFunction == fn::Move;", None),
            ("core", "return c.currentFunction == fn::BlankLine;", None),
            ("core", "// a rule such as currentFunction == fn::Line is a field of the record\n    return true;", None),
            ("core", "startFunction(c, fn::Line, 0);\n    return true;", None),
            ("dimensions", "handOverTo(c, pel::fn::MeasureDistance);\n    return true;", None),
            ("edits", "return functionRecord(s.routines, fn::Line) != nullptr;", None),
            ("display", "return fn::Count > 0;", None),
        ])


if __name__ == "__main__":
    unittest.main()
