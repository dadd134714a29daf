"""Writes, with python3-ezdxf, Release 12 files whose texts and layer names
are in another Windows code page, and what each should open as.

codepage_<NAME>.dxf (one a code page) holds the layer WORD and on it the
text "WORD € Ꙁ 45%%d %%c20 %%p0.05 %%uA%%u". ezdxf writes a character the code
page lacks as \\U+XXXX, so € and Ꙁ come as bytes or as escapes. codepages.expected
says, a file a line and tab-separated, the layer's name and the text as the
drawing keeps them (composed, the control codes read as ezdxf reads them,
each character Windows-1252 lacks as "?") and how many "?" that makes.
Usage: ezdxf_text_fixtures.py FOLDER
"""
import os
import sys
import unicodedata

import ezdxf
from ezdxf.tools.text import plain_text

folder = sys.argv[1]


def kept(text):
    out = ""
    for c in unicodedata.normalize("NFC", text):
        try:
            c.encode("cp1252")
            out += c
        except UnicodeEncodeError:
            out += "?"
    return out


def lacking(text):
    return kept(text).count("?") - unicodedata.normalize("NFC", text).count("?")


def write(path, codec, layer, texts):
    doc = ezdxf.new("R12")
    doc.layers.add(layer)
    msp = doc.modelspace()
    for i, text in enumerate(texts):
        msp.add_text(text, dxfattribs={"layer": layer, "height": 0.25, "insert": (0, i)})
    msp.add_line((0, -1), (4, -1), dxfattribs={"layer": layer})
    doc.encoding = codec
    doc.saveas(path)
    # The file is what it says: its code page, the name in its bytes (or,
    # where the code page lacks a character, escaped).
    back = ezdxf.readfile(path)
    assert back.encoding == codec, (path, back.encoding)
    with open(path, "rb") as f:
        data = f.read()
    try:
        assert layer.encode(codec) in data, path
        assert back.layers.has_entry(layer), path
    except UnicodeEncodeError:
        assert b"\\U+" in data, path


# A code page, ezdxf's codec for it and a word in its script. The Vietnamese
# word is written decomposed, as the code page writes its tones.
CASES = [
    ("ANSI_874", "cp874", "\u0e20\u0e32\u0e29\u0e32\u0e44\u0e17\u0e22"),
    ("ANSI_932", "cp932", "\u8868\u793a"),  # the second byte of the first is "\"
    ("ANSI_936", "gbk", "\u4e2d\u6587"),
    ("ANSI_949", "cp949", "\ud55c\uad6d\uc5b4"),
    ("ANSI_950", "cp950", "\u8a31\u529f\u84cb"),  # each with "\" as its second byte
    ("ANSI_1250", "cp1250", "P\u0159\u00edli\u0161 \u017elu\u0165ou\u010dk\u00fd"),
    ("ANSI_1251", "cp1251", "\u0421\u0442\u0435\u043d\u044b"),
    ("ANSI_1252", "cp1252", "\u0421\u0442\u0435\u043d\u044b"),  # all of it escaped
    ("ANSI_1253", "cp1253", "\u03a9\u03bc\u03ad\u03b3\u03b1"),
    ("ANSI_1254", "cp1254", "A\u011fa\u00e7"),
    ("ANSI_1255", "cp1255", "\u05e9\u05dc\u05d5\u05dd"),
    ("ANSI_1256", "cp1256", "\u0633\u0644\u0627\u0645"),
    ("ANSI_1257", "cp1257", "\u0104\u017euolas"),
    ("ANSI_1258", "cp1258", "Vi\u00ea\u0323t a\u0301"),
]

with open(os.path.join(folder, "codepages.expected"), "w", encoding="utf-8") as out:
    for name, codec, word in CASES:
        text = word + " \u20ac \ua640 45%%d %%c20 %%p0.05 %%uA%%u"
        file = "codepage_" + name + ".dxf"
        write(os.path.join(folder, file), codec, word, [text])
        shown = plain_text(text)
        out.write("\t".join([file, kept(word), kept(shown), str(lacking(word) + lacking(shown))]) + "\n")
