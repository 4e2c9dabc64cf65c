#!/usr/bin/python3
"""How the marked copies' labels sit on real pages, and whether the copies are sound.

Converts every PDF of the given folders of the shared data and reads each
marked copy back with poppler's pdftotext -bbox and qpdf --check (Debian's
poppler-utils and qpdf). A label is a check mark, or a not-equal sign with the
difference after it, that the copy shows and the original does not. Printed:
  copies          marked copies written, and how many qpdf finds sound
  list pages      pages added after the document's own, in all
  labels          labels found on the document's own pages
  over text       labels whose box overlaps a word the original prints there
  off the page    labels reaching past the page's edge

usage: marked_copy_labels.py PALLIX_CORE [--data DIR] [--show] [FOLDER ...]
  FOLDER   under the data folder; default realstatements icdar2013/pdf
Run with /usr/bin/python3.
"""

import argparse
import html
import os
import re
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
DEFAULT_DATA = os.path.normpath(os.path.join(HERE, "..", "..", "..", "shared", "data"))
WORD = re.compile(r'<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">(.*?)</word>')
PAGE = re.compile(r'<page width="([\d.]+)" height="([\d.]+)">')
# Boxes closer than this, in points, do not count as overlapping: pdftotext's boxes are generous.
SLACK = 0.5


def pages_and_words(pdf):
    out = subprocess.run(["pdftotext", "-bbox", pdf, "-"], capture_output=True, text=True).stdout
    pages = []
    for chunk in out.split("<page ")[1:]:
        size = PAGE.match("<page " + chunk)
        words = [(float(a), float(b), float(c), float(d), html.unescape(t)) for a, b, c, d, t in WORD.findall(chunk)]
        pages.append(((float(size.group(1)), float(size.group(2))) if size else (0, 0), words))
    return pages


def overlaps(a, b):
    return a[0] < b[2] - SLACK and b[0] < a[2] - SLACK and a[1] < b[3] - SLACK and b[1] < a[3] - SLACK


def labels(words):
    found = []
    for i, w in enumerate(words):
        if w[4] == "\u2713":
            found.append(w[:4])
        elif w[4] == "\u2260":
            box = list(w[:4])
            if i + 1 < len(words) and abs(words[i + 1][1] - w[1]) < 3:
                nxt = words[i + 1]
                box = [min(box[0], nxt[0]), min(box[1], nxt[1]), max(box[2], nxt[2]), max(box[3], nxt[3])]
            found.append(tuple(box))
    return found


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("core")
    parser.add_argument("--data", default=DEFAULT_DATA)
    parser.add_argument("--show", action="store_true", help="name each label that lies over printed text")
    parser.add_argument("folders", nargs="*", default=["realstatements", "icdar2013/pdf"])
    args = parser.parse_args()
    copies = sound = list_pages = count = over = off = 0
    with tempfile.TemporaryDirectory() as out:
        for folder in args.folders:
            source = os.path.join(args.data, folder)
            target = os.path.join(out, folder.replace("/", "_"))
            subprocess.run([args.core, source, "-o", target, "--json"], capture_output=True)
            for name in sorted(os.listdir(target)):
                if not name.endswith(".checked.pdf"):
                    continue
                copy = os.path.join(target, name)
                original = os.path.join(source, name[: -len(".checked.pdf")] + ".pdf")
                copies += 1
                sound += subprocess.run(["qpdf", "--check", copy], capture_output=True).returncode == 0
                before, after = pages_and_words(original), pages_and_words(copy)
                list_pages += max(len(after) - len(before), 0)
                for (size, printed), (_, shown) in zip(before, after):
                    for box in labels(shown):
                        count += 1
                        hit = [w[4] for w in printed if overlaps(box, w[:4])]
                        over += bool(hit)
                        if hit and args.show:
                            print(f"{name} page {before.index((size, printed)) + 1}: label at "
                                  f"{[round(v) for v in box]} over {hit}")
                        off += box[0] < 0 or box[1] < 0 or box[2] > size[0] or box[3] > size[1]
    print(f"copies        {copies} ({sound} sound)")
    print(f"list pages    {list_pages}")
    print(f"labels        {count}")
    print(f"over text     {over}")
    print(f"off the page  {off}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
