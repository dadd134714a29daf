#!/usr/bin/env python3
"""The layer check's rules on the tree as it is, with one line planted: an
include of a subsystem the order does not put below its own fails and is named
by file and line, however it is written (a path from the file's own folder,
angle brackets), as the compiler finds the file; one that runs downward does
not. A subsystem's function memory included by another folder's file fails
at that line, directly or through headers that bring it in. A file that
opens without a sentence of what it holds fails. The rules
on the compiler's parse, with planted files: each use of another subsystem's
function name, however it is spelt or looked up, fails at its line, and the
owner's own, and a name handed to a routine that starts a function, pass
(function_name_uses.py); each change of the running function or of the undo
group, each call of the room's askers and each function name spelt as a
literal, however it is written, fails at its line outside the one file that
may, and a read or a mention passes (parse_rules.py)."""
import concurrent.futures
import contextlib
import functools
import io
import json
import os
import shutil
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import check_layers  # noqa: E402
import clang_query  # noqa: E402
import function_name_uses  # noqa: E402
import parse_rules  # noqa: E402

SRC = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "src")


def run_with(rel, line, also=()):
    """The check's exit code and output on a copy of src/ with `line` added
    at the end of file `rel`, after the lines `also` ((file, line) each) are
    added at the ends of theirs."""
    with tempfile.TemporaryDirectory() as tmp:
        root = os.path.join(tmp, "src")
        shutil.copytree(SRC, root)
        for other, planted in also:
            with open(os.path.join(root, other), "a", encoding="utf-8") as f:
                f.write(planted + "\n")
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

    def test_an_include_against_the_order_of_the_subsystems_fails_at_its_line(self):
        self.check_planted([
            ("files/drawing_file.cpp", '#include "dxf/dxf_export.h"', True),
            ("geometry/arcs.cpp", '#include "edits/edits_menu.h"', True),
            ("hatch/explode.cpp", '#include "text/place_text.h"', True),
            ("snapselect/snapselect.cpp", '#include "geometry/arcs.h"', True),
            ("ui/filter_window.cpp", '#include "main.cpp"', True),
            # Found from the file's own folder, or through the folders of
            # the includes with angle brackets, as the compiler finds them.
            ("geometry/arcs.cpp", '#include "../edits/edits_menu.h"', True),
            ("display/redraw.cpp", '#include "../geometry/line.h"', True),
            ("files/drawing_file.cpp", '#include "./../dxf/dxf_export.h"', True),
            ("geometry/arcs.cpp", '#include <edits/edits_menu.h>', True),
            ("model/records.h", '#include "../core/status.h"', True),
            ("geometry/arcs.cpp", '#include EDITS_MENU', True),
            ("dxf/dxf_export.cpp", '#include "files/file_io.h"', False),
            ("edits/break.cpp", '#include "files/file_io.h"', False),
            ("edits/break.cpp", '#include "../files/file_io.h"', False),
            ("associates/associate_menu.cpp", '#include <geometry/arcs.h>', False),
            ("geometry/arcs.cpp", '#include "line.h"', False),
            ("associates/associate_menu.cpp", '#include "geometry/arcs.h"', False),
        ])

    def test_a_subsystems_function_memory_included_from_another_folder_fails_at_its_line(self):
        self.check_planted([
            ("edits/break.cpp", '#include "geometry/function_memory.h"', True),
            ("associates/associate_menu.cpp", '#include "../geometry/function_memory.h"', True),
            ("wiring/wiring.cpp", '#include <dimensions/function_memory.h>', True),
            ("ui/frmMain.cpp", '#include "edits/function_memory.h"', True),
            ("edits/break.cpp", '#include "core/function_memory.h"', True),
            ("geometry/arcs.cpp", '#include "function_memory.h"', False),
            ("edits/break.cpp", '#include "edits/function_memory.h"', False),
            ("edits/break.cpp", '#include "model/function_memory.h"', False),
        ])

    def test_a_header_that_brings_in_a_subsystems_memory_fails_where_another_folder_includes_it(self):
        arcs_bring_memory = ("geometry/arcs.h", '#include "geometry/function_memory.h"')
        circles_bring_memory = ("geometry/circles.h", '#include "geometry/function_memory.h"')
        arcs_include_circles = ("geometry/arcs.h", '#include "geometry/circles.h"')
        # Stretch's header includes the edits' memory for its window.
        for rel, line, also, fails in [
            ("wiring/wiring.cpp", '#include "edits/stretch.h"', (), True),
            ("ui/frmMain.cpp", '#include <edits/stretch.h>', (), True),
            ("edits/break.cpp", '#include "edits/stretch.h"', (), False),
            ("edits/edits.cpp", '#include "stretch.h"', (), False),
            # A geometry header made to bring in the geometry's memory, itself
            # or through another header, included by the edits and by the
            # geometry's own files.
            ("edits/break.cpp", '#include "geometry/arcs.h"', [arcs_bring_memory], True),
            ("edits/break.cpp", '#include "geometry/arcs.h"', [circles_bring_memory, arcs_include_circles], True),
            ("geometry/line.cpp", '#include "geometry/arcs.h"', [circles_bring_memory, arcs_include_circles], False),
        ]:
            with self.subTest(rel=rel, line=line, also=also):
                code, out, where = run_with(rel, line, also)
                self.assertEqual(code, 1 if fails else 0, out)
                if fails:
                    self.assertIn(where, out)
                    self.assertIn("function_memory.h", out)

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
            ('// Copyright 2026 the Pelmora authors.\n#pragma once\n', True),
            ('// TODO: say what the file holds.\n#pragma once\n', True),
            ('// 1. 2. 3.\n#pragma once\n', True),
            ('// 1. Read the file, then draw it.\n#pragma once\n', True),
            ('// - Read the file, then draw it.\n#pragma once\n', True),
            ('// What the file holds.\n// Copyright 2026 the Pelmora authors.\n#pragma once\n', True),
            ('// 2pt. Arc: an arc through two points and its angles.\n#pragma once\n', False),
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
#include "model/object_table.h"
#include "model/routines.h"
#include "model/state.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>

namespace pel {

bool planted(AppState& s) {
    CommandState& c = s.cmd;
    %s
}

} // namespace pel
"""


# The planted routines of the rules on the parse, by the test that judges
# them: (folder, body, the text of the line named or None).
PARSE_CASES = {
    "names_of_another_subsystem": [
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
        # Whether another subsystem's function runs, asked through a
        # lookup of its record.
        ("display", "return functionRecord(s.routines, fn::Line) == &currentRecord(s);", "functionRecord"),
        ("display", "return clickOf(s.routines, fn::Line) == currentRecord(s).click;", "clickOf"),
        ("snapselect", "return functionRecord(s.routines, fn::Line)->name == c.currentFunction;", "->name"),
        ("edits", "return &recordOrDefaults(s.routines, fn::Line) == &currentRecord(s);", "recordOrDefaults"),
    ],
    "names_of_the_owner_and_starts": [
        ("edits", "return c.currentFunction == fn::Move;", None),
        ("core", "return c.currentFunction == fn::BlankLine;", None),
        ("core", "// a rule such as currentFunction == fn::Line is a field of the record\n    return true;", None),
        ("core", "startFunction(c, fn::Line, 0);\n    return true;", None),
        ("dimensions", "handOverTo(c, pel::fn::MeasureDistance);\n    return true;", None),
        ("geometry", "return &recordOrDefaults(s.routines, fn::Line) == &currentRecord(s);", None),
        # Whether another subsystem's function is installed.
        ("edits", "return functionRecord(s.routines, fn::Line) != nullptr;", None),
        ("dimensions", "if (!clickOf(s.routines, fn::Move)) return false;\n    return nullptr == functionRecord("
         "s.routines, fn::Line);", None),
        ("display", "return fn::Count > 0;", None),
    ],
    "running_function_changed": [
        ("core", "c.currentFunction = c.baseFunction;\n    return true;", "c.currentFunction ="),
        ("display", "c.currentFunction.assign(c.baseFunction);\n    return true;", "assign"),
        ("display", "std::string& running = c.currentFunction;\n    running = \"\";\n    return true;",
         "& running"),
        ("edits", "c.currentFunction\n        = c.lastBaseFunction;\n    return true;", "c.currentFunction"),
        ("edits", "(c.baseFunction) += \"\";\n    return true;", "+="),
        ("snapselect", "std::swap(c.lastBaseFunction, c.baseFunction);\n    return true;", "swap"),
        ("text", "std::string gone = std::exchange(c.currentFunction, std::string());\n    return gone.empty();",
         "exchange"),
        ("text", "std::string gone = std::move(c.baseFunction);\n    return gone.empty();", "move"),
    ],
    "group_closed_or_room_asked": [
        ("core", "s.undo.undoGroup += 1;\n    return true;", "undoGroup"),
        ("core", "++s.undo.undoGroup;\n    return true;", "undoGroup"),
        ("edits", "return std::exchange(s.undo.undoGroup, 0) > 0;", "exchange"),
        ("edits", "int32_t& group = s.undo.undoGroup;\n    group++;\n    return true;", "& group"),
        ("core", "s.undo.\n        undoGroup = 0;\n    return true;", "s.undo."),
        ("geometry", "return ensureRoom(s, 2);", "ensureRoom"),
        ("edits", "return pel::confirmUndoRoom (s, 1);", "confirmUndoRoom"),
        ("edits", "bool (*ask)(AppState&, int32_t) = &ensureRoom;\n    return ask(s, 2);", "&ensureRoom"),
        ("text", "auto ask = confirmUndoRoom;\n    return ask(s, 1);", "confirmUndoRoom"),
    ],
    "names_spelt_out": [
        ("display", 'return c.currentFunction == "Line";', '"Line"'),
        ("display", 'return c.currentFunction == "Li" "ne";', '"Li"'),
        ("core", 'return c.currentFunction == R"(Line)";', 'R"'),
        ("core", 'return c.currentFunction == "3pt."\n                                 " Arc";', '"3pt."'),
        ("edits", 'const std::string_view name = "Move";\n    return name.size() > 3;', '"Move"'),
    ],
    "reads_and_mentions": [
        ("display", "return c.currentFunction == c.baseFunction && !c.currentFunction.empty();", None),
        ("display", "const std::string& running = c.currentFunction;\n    return running.size() > 2;", None),
        ("core", "std::string copy = c.currentFunction;\n    copy += \"x\";\n"
         "    return s.undo.undoGroup > 0 && std::max(s.undo.undoGroup, 1) > 0;", None),
        ("geometry", "// ensureRoom(s, sides) is asked through the group\n    return true;", None),
        ("edits", 'const char* what = "confirmUndoRoom(s, 1)";\n    return what[0] == \'c\';', None),
        ("edits", 'return std::string("Lines") != "Line s" && std::string("line") != "Copy it";', None),
        ("core", "startFunction(c, fn::Line, 0);\n    returnToBaseFunction(c);\n    return true;", None),
        ("geometry", "UndoGroup group(s);\n    return group.reserve(2, 2);", None),
    ],
}
# The files of the tables of the window's own words, each with a name
# planted after its table.
TABLE_FILES = ["core/menus.cpp", "help/help_topics.cpp", "snapselect/filter_dialog.cpp"]
PLANTED_AFTER_TABLE = 'const char* const started = "Line";'


def planted_files():
    """Every case of PARSE_CASES as a routine of its own, in one file for
    each folder, and the table files with their planted line: the files'
    texts by path, and where each case stands, (file, its first line, its
    last, the line named or None), by its test and place."""
    files, where = {}, {}
    for test, cases in PARSE_CASES.items():
        for n, (folder, body, named) in enumerate(cases):
            rel = f"src/{folder}/planted.cpp"
            text = files.get(rel, (PLANTED % "return true;").rsplit("\n} // namespace pel", 1)[0])
            routine = f"\nbool {test}_{n}(AppState& s) {{\n    CommandState& c = s.cmd;\n    {body}\n}}\n"
            first = text.count("\n") + 2
            line = None
            if named is not None:
                line = first + next(i for i, t in enumerate(routine.splitlines()) if named in t) - 1
            where[(test, n)] = (rel, first, first + routine.count("\n") - 1, line)
            files[rel] = text + routine
    files = {rel: text + "\n} // namespace pel\n" for rel, text in files.items()}
    for rel in TABLE_FILES:
        with open(os.path.join(SRC, rel), encoding="utf-8") as f:
            files["src/" + rel] = f.read() + PLANTED_AFTER_TABLE + "\n"
    return files, where


@functools.lru_cache(maxsize=None)
def parsed():
    """The planted files, each parsed once with the real src/ by the
    clang-query run of both rules, as tidy_by_content.py runs it: their texts,
    where each case stands, and by file the uses of the name constants and
    what parse_rules finds, or the compiler's complaint."""
    files, where = planted_files()
    query = function_name_uses.QUERY + parse_rules.QUERY
    results = {}
    with tempfile.TemporaryDirectory() as tmp:
        commands = []
        for rel, text in files.items():
            path = os.path.join(tmp, rel)
            os.makedirs(os.path.dirname(path), exist_ok=True)
            with open(path, "w", encoding="utf-8") as f:
                f.write(text)
            commands.append({"directory": tmp, "file": path,
                             "arguments": ["clang++", "-std=c++20", "-I", os.path.realpath(SRC), "-c", path]})
        with open(os.path.join(tmp, "compile_commands.json"), "w") as f:
            json.dump(commands, f)

        def parse(rel):
            output, why = clang_query.run(os.path.join(tmp, rel), query, tmp)
            if output is None:
                return rel, why
            return rel, (function_name_uses.uses_in(output, tmp), parse_rules.found_in(output, tmp))

        with concurrent.futures.ThreadPoolExecutor(max_workers=4) as pool:
            results = dict(pool.map(parse, files))
    return files, where, results


def findings(rel):
    """Every finding of both rules in the planted file `rel`, by line."""
    files, _, results = parsed()
    result = results[rel]
    if isinstance(result, str):
        raise AssertionError(f"{rel} cannot be parsed: {result}")
    uses, places = result
    names = check_layers.function_names(SRC)[0]
    lines = files[rel].splitlines()
    exempt = {rel: check_layers.exempt_lines(rel[len("src/"):], lines)[0]} if rel[len("src/"):] in TABLE_FILES else {}
    found = function_name_uses.problems([u for u in uses if u[0] == rel], check_layers.record_folders(SRC))
    found += parse_rules.problems([p for p in places if p[0] == rel], names, exempt)
    return [(int(f.split(":")[1]), f) for f in found]


class RulesOnTheParse(unittest.TestCase):
    def check_planted(self, test):
        """Each case of the test fails at the line it names, and only there,
        or passes, judged by both rules."""
        _, where, _ = parsed()
        for n, (folder, body, named) in enumerate(PARSE_CASES[test]):
            rel, first, last, line = where[(test, n)]
            with self.subTest(folder=folder, body=body):
                found = [f for at, f in findings(rel) if first <= at <= last]
                if line is None:
                    self.assertEqual(found, [])
                    continue
                self.assertTrue(found, "nothing found")
                self.assertTrue(all(f.startswith(f"{rel}:{line}:") for f in found), found)

    def test_a_name_of_another_subsystem_fails_however_it_is_spelt_or_looked_up(self):
        self.check_planted("names_of_another_subsystem")

    def test_the_owner_and_a_start_by_name_pass(self):
        self.check_planted("names_of_the_owner_and_starts")

    def test_a_change_of_the_running_function_fails_however_it_is_written(self):
        self.check_planted("running_function_changed")

    def test_an_undo_group_closed_or_room_asked_by_hand_fails_however_it_is_written(self):
        self.check_planted("group_closed_or_room_asked")

    def test_a_function_name_spelt_out_fails_however_it_is_written(self):
        self.check_planted("names_spelt_out")

    def test_a_read_a_mention_and_the_one_writer_pass(self):
        self.check_planted("reads_and_mentions")

    def test_a_function_name_in_the_file_of_a_table_of_the_windows_own_words_but_outside_it_fails(self):
        files, _, _ = parsed()
        for rel in TABLE_FILES:
            with self.subTest(file=rel):
                end = len(files["src/" + rel].splitlines())
                self.assertEqual([f.split(": error")[0] for _, f in findings("src/" + rel)], [f"src/{rel}:{end}:29"])


if __name__ == "__main__":
    unittest.main()
