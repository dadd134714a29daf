"""Reads a DXF file as ezdxf's recover mode does, which takes damaged files
too, audits it, and prints a line each: the audit's error count, the count
of what it mended, each error, each mend, each layer's name and each TEXT's
string.
Usage: ezdxf_recover.py FILE
"""
import sys

from ezdxf import recover

sys.stdout.reconfigure(encoding="utf-8")
doc, auditor = recover.readfile(sys.argv[1])
print("errors", len(auditor.errors))
print("fixes", len(auditor.fixes))
for e in auditor.errors:
    print("error", e.message)
for f in auditor.fixes:
    print("fix", f.message)
for layer in doc.layers:
    print("layer", layer.dxf.name)
for text in doc.modelspace().query("TEXT"):
    print("text", text.dxf.text)
