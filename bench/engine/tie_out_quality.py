#!/usr/bin/python3
"""Tie-out quality on statements whose totals were checked by hand.

For every row of realstatements/truth.tsv (a printed total, the verdict a careful
reader reaches, the kind of check) the engine's answer is searched for a mark on
that page whose box holds the printed total. A row is
  checked          when such a mark exists,
  right            when the mark's verdict is the expected one,
  false MISMATCH   when the mark says MISMATCH where the total ties,
  MISMATCH found   when the mark says MISMATCH where it does not.
Figures are printed per kind of check and overall.

Where the printed total stands is read from the page's own text layer
(pdftotext -bbox, Debian's poppler-utils): the words that spell it, on the line
of the row's label when the figure is printed more than once.

usage: tie_out_quality.py PALLIX_CORE [--data DIR] [--rows] [--only SUBSTRING]
  --rows   print every truth row with what the engine said about it
Run with /usr/bin/python3.
"""

import argparse
import collections
import csv
import html
import json
import os
import re
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
DEFAULT_DATA = os.path.normpath(os.path.join(HERE, "..", "..", "..", "shared", "data"))
WORD = re.compile(r'<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">(.*?)</word>')
# How far a word may stand outside a mark's box and still be inside it, in points.
SLACK = 2.0


def page_words(pdf, page):
    """Words of one page with boxes in points from the page's top left, as marks are."""
    xhtml = subprocess.run(["pdftotext", "-bbox", "-f", str(page), "-l", str(page), pdf, "-"],
                           check=True, capture_output=True, text=True).stdout
    words = [(float(x0), float(y0), float(x1), float(y1), html.unescape(t))
             for x0, y0, x1, y1, t in WORD.findall(xhtml)]
    return in_reading_order(words)


def in_reading_order(words):
    """Words line by line, left to right: pdftotext keeps the content stream's order, which can
    put a word of the line above between a minus and its figure."""
    lines = []
    for word in sorted(words, key=lambda w: (w[1] + w[3]) / 2):
        if lines and same_line(lines[-1][0], word):
            lines[-1].append(word)
        else:
            lines.append([word])
    return [w for line in lines for w in sorted(line, key=lambda w: w[0])]


def same_line(a, b):
    return min(a[3], b[3]) - max(a[1], b[1]) > 0.5 * min(a[3] - a[1], b[3] - b[1])


def occurrences(words, printed):
    """Boxes of runs of consecutive words that spell `printed` (spaces ignored)."""
    target = printed.replace(" ", "")
    found = []
    for i in range(len(words)):
        text = ""
        for j in range(i, min(i + 6, len(words))):
            if j > i and not same_line(words[j - 1], words[j]):
                break
            text += words[j][4]
            if text == target:
                run = words[i:j + 1]
                found.append((min(w[0] for w in run), min(w[1] for w in run),
                              max(w[2] for w in run), max(w[3] for w in run)))
                break
            if not target.startswith(text):
                break
    return found


def label_line(words, label):
    """Boxes of the label's first word where it starts a phrase ("Total", not the "Total" of
    "Tax Total"), when the page prints it."""
    first = label.split()[0] if label.split() else ""
    return [w for i, w in enumerate(words) if first and w[4] == first and not continues_phrase(words, i)]


def continues_phrase(words, i):
    """Whether word i follows the word before it on its line at a word space."""
    if i == 0 or not same_line(words[i - 1], words[i]):
        return False
    gap = words[i][0] - words[i - 1][2]
    return 0 <= gap < 0.6 * (words[i][3] - words[i][1])


def hint_words(words, hint, length=2):
    """Boxes of the first words of a run that starts like `hint` (its first `length` words)."""
    parts = hint.split()
    return [w for i, w in enumerate(words) if parts and w[4] == parts[0]
            and all(i + k < len(words) and words[i + k][4] == parts[k] for k in range(min(length, len(parts))))]


def distance_below(place, hints):
    """How far the place stands below the nearest hint above it (far when none is above)."""
    gaps = [place[1] - h[1] for h in hints if place[1] >= h[1] - SLACK]
    return min(gaps) if gaps else float("inf")


def inside(box, mark):
    x0, y0, x1, y1 = mark
    return box[0] >= x0 - SLACK and box[2] <= x1 + SLACK and box[1] >= y0 - SLACK and box[3] <= y1 + SLACK


def run_engine(core, pdf, out):
    done = subprocess.run([core, pdf, "-o", out, "--no-report", "--json"], capture_output=True, text=True)
    marks = collections.defaultdict(list)
    for line in done.stdout.splitlines():
        if not line.startswith("{"):
            continue
        record = json.loads(line)
        for table in record.get("tables", []):
            for mark in table.get("marks", []):
                marks[mark["page"]].append(mark)
    return marks


def verdict_for(row, marks, words_of):
    page = int(row["page"])
    words = words_of(page)
    places = occurrences(words, row["printed"])
    if len(places) > 1:
        labels = label_line(words, row["label"])
        near = [p for p in places if any(same_line(p, l[:4]) for l in labels)]
        places = near or places
    if len(places) > 1:
        full = [p for p in places if any(same_line(p, l[:4]) for l in hint_words(words, row["label"], 4))]
        places = full or places
    if len(places) > 1:
        # The same figure on lines of the same label: the one under the row's table title.
        hints = hint_words(words, row["table_hint"])
        ranked = sorted(places, key=lambda p: distance_below(p, hints))
        if distance_below(ranked[0], hints) < distance_below(ranked[1], hints):
            places = ranked[:1]
    for place in places:
        for mark in marks.get(page, []):
            if inside(place, mark["box"]):
                return mark["verdict"]
    return None


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("core")
    parser.add_argument("--data", default=DEFAULT_DATA)
    parser.add_argument("--rows", action="store_true")
    parser.add_argument("--only", default="")
    args = parser.parse_args()
    folder = os.path.join(args.data, "realstatements")
    with open(os.path.join(folder, "truth.tsv"), encoding="utf-8") as f:
        rows = [r for r in csv.DictReader(f, delimiter="\t") if args.only in r["file"]]

    by_file = collections.defaultdict(list)
    for row in rows:
        by_file[row["file"]].append(row)

    figures = collections.defaultdict(collections.Counter)
    with tempfile.TemporaryDirectory() as out:
        for name, file_rows in sorted(by_file.items()):
            pdf = os.path.join(folder, name)
            marks = run_engine(args.core, pdf, out)
            cache = {}

            def words_of(page, pdf=pdf, cache=cache):
                if page not in cache:
                    cache[page] = page_words(pdf, page)
                return cache[page]

            for row in file_rows:
                said = verdict_for(row, marks, words_of)
                expected = row["expected"]
                for kind in (row["kind"], "overall"):
                    c = figures[kind]
                    c["rows"] += 1
                    c["checked"] += said is not None
                    c["right"] += said == expected
                    c["false MISMATCH"] += said == "MISMATCH" and expected == "TIE"
                    c["true MISMATCH"] += expected == "MISMATCH"
                    c["MISMATCH found"] += said == "MISMATCH" and expected == "MISMATCH"
                if args.rows:
                    print(f"{said or '-':9} {expected:9} {row['kind']:18} {name} p{row['page']} "
                          f"{row['label'][:40]!r} {row['column'][:20]!r} {row['printed']}")

    columns = ["rows", "checked", "right", "false MISMATCH", "MISMATCH found", "true MISMATCH"]
    print(f"{'kind':20}" + "".join(f"{c:>16}" for c in columns) + f"{'checked %':>11}{'right %':>9}")
    for kind in sorted(figures, key=lambda k: (k == "overall", k)):
        c = figures[kind]
        share = lambda n: f"{100.0 * n / c['rows']:.0f}" if c["rows"] else "-"
        print(f"{kind:20}" + "".join(f"{c[col]:>16}" for col in columns)
              + f"{share(c['checked']):>11}{share(c['right']):>9}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
