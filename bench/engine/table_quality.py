#!/usr/bin/python3
"""Table quality over the shared test data: cell precision, recall, F1 and
adjacency F1 per source and overall.

Scoring, per page that has ground truth:
  * every ground-truth table is matched with the produced table of the same
    page that shares the most cells; cells compare by their text with all
    white space removed (multiset intersection of non-empty cells);
  * produced tables on those pages that match nothing count against precision;
  * "tables" is truth/found on those pages; "elsewhere" counts tables found
    on the other pages of the same PDFs (for the competition set, whose
    truth lists every table of each document, each is a false table);
  * adjacency: the same over pairs of neighbouring non-empty cells (the next
    non-empty cell to the right in the row, and below in the column).

Two ways to get the produced tables:
  table_quality.py PALLIX_CORE            run the engine, read its .xlsx files
  table_quality.py --dump-tables DUMPER   run the layout dev tool, read CSVs

Options: --data DIR (default ../shared/data beside the repository),
         --only SUBSTRING (score only PDFs whose path contains it),
         --pages (print every page's figures, worst first).
Run with /usr/bin/python3 (it needs Debian's openpyxl for the .xlsx mode).
"""

import argparse
import collections
import csv
import math
import os
import re
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
DEFAULT_DATA = os.path.normpath(os.path.join(HERE, "..", "..", "..", "shared", "data"))
SHEET = re.compile(r"^Page (\d+) Table (\d+)$")
CSV_NAME = re.compile(r"^(.*)_p(\d+)_t(\d+)\.csv$")


def norm(text):
    return re.sub(r"\s+", "", text or "")


# ---------------------------------------------------------------- ground truth

def read_manifest(data):
    rows = []
    with open(os.path.join(data, "MANIFEST.tsv"), encoding="utf-8") as f:
        for rec in csv.DictReader(f, delimiter="\t"):
            rows.append(rec)
    return rows


def read_csv_grid(path):
    with open(path, encoding="utf-8", newline="") as f:
        return [list(r) for r in csv.reader(f)]


# ------------------------------------------------------ produced tables: xlsx

def format_number(value, fmt):
    """Renders a numeric cell the way its number format shows it, so that it
    compares with the printed text of the ground truth."""
    if fmt is None or fmt == "General":
        if isinstance(value, float) and value.is_integer():
            return str(int(value))
        return str(value)
    sections = split_sections(fmt)
    if value < 0 and len(sections) >= 2:
        section, value = sections[1], -value
    elif value == 0 and len(sections) >= 3:
        section = sections[2]
    else:
        section = sections[0]
    return render_section(value, section)


def split_sections(fmt):
    out, cur, quoted, i = [], "", False, 0
    while i < len(fmt):
        c = fmt[i]
        if c == '"':
            quoted = not quoted
        if c == "\\" and i + 1 < len(fmt):
            cur += fmt[i:i + 2]
            i += 2
            continue
        if c == ";" and not quoted:
            out.append(cur)
            cur = ""
        else:
            cur += c
        i += 1
    out.append(cur)
    return out


def render_section(value, section):
    # Literal text, escapes and the digit pattern.
    section = re.sub(r"\[[^\]]*\]", "", section)  # colours, locales
    section = re.sub(r"_.", "", section)          # padding to a glyph's width
    section = section.replace("*", "")
    percent = "%" in section
    if percent:
        value = value * 100
    m = re.search(r"[#0?][#0?,]*(\.[#0?]*)?", section)
    if not m:
        return unquote(section)
    pattern = m.group(0)
    decimals = len(m.group(1)) - 1 if m.group(1) else 0
    grouped = "," in pattern.split(".")[0]
    number = f"{abs(value):,.{decimals}f}" if grouped else f"{abs(value):.{decimals}f}"
    if value < 0:
        number = "-" + number
    return unquote(section[:m.start()]) + number + unquote(section[m.end():])


def unquote(s):
    out, i = "", 0
    while i < len(s):
        c = s[i]
        if c == "\\" and i + 1 < len(s):
            out += s[i + 1]
            i += 2
            continue
        if c != '"':
            out += c
        i += 1
    return out


def read_xlsx_tables(path):
    import openpyxl
    tables = {}
    wb = openpyxl.load_workbook(path, data_only=True)
    for ws in wb.worksheets:
        m = SHEET.match(ws.title)
        if not m:
            continue
        grid = []
        for row in ws.iter_rows():
            out = []
            for cell in row:
                v = cell.value
                if v is None:
                    out.append("")
                elif isinstance(v, (int, float)) and not isinstance(v, bool):
                    out.append(format_number(v, cell.number_format))
                else:
                    out.append(str(v))
            grid.append(out)
        tables[(int(m.group(1)), int(m.group(2)))] = grid
    return tables


def read_csv_tables(folder, stem):
    tables = {}
    for name in os.listdir(folder):
        m = CSV_NAME.match(name)
        if m and m.group(1) == stem:
            tables[(int(m.group(2)), int(m.group(3)))] = read_csv_grid(os.path.join(folder, name))
    return tables


# -------------------------------------------------------------------- measures

def cells(grid):
    return collections.Counter(norm(c) for row in grid for c in row if norm(c))


def adjacency(grid):
    rel = collections.Counter()
    g = [[norm(c) for c in row] for row in grid]
    width = max((len(r) for r in g), default=0)
    g = [r + [""] * (width - len(r)) for r in g]
    for i, row in enumerate(g):
        for j, c in enumerate(row):
            if not c:
                continue
            for k in range(j + 1, width):
                if row[k]:
                    rel[(c, row[k], "r")] += 1
                    break
            for k in range(i + 1, len(g)):
                if g[k][j]:
                    rel[(c, g[k][j], "d")] += 1
                    break
    return rel


def shared(a, b):
    return sum((a & b).values())


def score_page(gts, produced):
    """gts, produced: lists of grids on one page. Returns the four counts for
    cells and for adjacency: (shared, produced, truth)."""
    pc = [cells(p) for p in produced]
    pa = [adjacency(p) for p in produced]
    got_c = [0] * len(produced)
    got_a = [0] * len(produced)
    truth_c = truth_a = 0
    for g in gts:
        gc, ga = cells(g), adjacency(g)
        truth_c += sum(gc.values())
        truth_a += sum(ga.values())
        if not produced:
            continue
        best = max(range(len(produced)), key=lambda i: shared(gc, pc[i]))
        got_c[best] += shared(gc, pc[best])
        got_a[best] += shared(ga, pa[best])
    # A produced table matched by two truths cannot be credited beyond its size.
    sc = sum(min(got_c[i], sum(pc[i].values())) for i in range(len(produced)))
    sa = sum(min(got_a[i], sum(pa[i].values())) for i in range(len(produced)))
    return (sc, sum(sum(c.values()) for c in pc), truth_c,
            sa, sum(sum(a.values()) for a in pa), truth_a)


def prf(s, p, t):
    precision = s / p if p else 0.0
    recall = s / t if t else 0.0
    f1 = 2 * precision * recall / (precision + recall) if precision + recall else 0.0
    return precision, recall, f1


# ------------------------------------------------------------------------ main

def produce(args, pdf, workdir):
    stem = os.path.splitext(os.path.basename(pdf))[0]
    out = os.path.join(workdir, stem)
    os.makedirs(out, exist_ok=True)
    if args.dump_tables:
        cmd = [args.dump_tables, pdf, out]
    else:
        cmd = [args.core, pdf, "-o", out, "--format", "excel", "--json"]
    run = subprocess.run(cmd, stdout=subprocess.PIPE, stderr=subprocess.PIPE, timeout=300)
    if run.returncode not in (0, 1):
        sys.stderr.write(f"{pdf}: exit {run.returncode}: {run.stderr.decode(errors='replace')[-300:]}\n")
    if args.dump_tables:
        return read_csv_tables(out, stem)
    xlsx = os.path.join(out, stem + ".xlsx")
    return read_xlsx_tables(xlsx) if os.path.exists(xlsx) else {}


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("core", nargs="?", help="path of the built pallix-core")
    ap.add_argument("--dump-tables", help="path of the layout dev tool instead of the engine")
    ap.add_argument("--data", default=DEFAULT_DATA)
    ap.add_argument("--only", default="")
    ap.add_argument("--pages", action="store_true")
    args = ap.parse_args()
    if not args.core and not args.dump_tables:
        ap.error("give the engine's path or --dump-tables")

    manifest = [r for r in read_manifest(args.data) if args.only in r["file"]]
    by_pdf = collections.OrderedDict()
    for r in manifest:
        by_pdf.setdefault(r["file"], []).append(r)

    totals = collections.defaultdict(lambda: [0] * 6)
    counts = collections.defaultdict(lambda: [0, 0, 0])  # truth tables, produced tables, found elsewhere
    page_rows = []
    with tempfile.TemporaryDirectory(prefix="table-quality-") as work:
        for pdf, recs in by_pdf.items():
            source = pdf.split("/")[0]
            produced = produce(args, os.path.join(args.data, pdf), work)
            pages = collections.OrderedDict()
            for r in recs:
                pages.setdefault(int(r["page"]), []).append(read_csv_grid(os.path.join(args.data, r["gt_csv"])))
            # Tables found on pages without ground truth: for sources whose
            # truth lists every table of a document (the competition set),
            # each of these is a table that is not there.
            elsewhere = sum(1 for (p, _) in produced if p not in pages)
            counts[source][2] += elsewhere
            counts["overall"][2] += elsewhere
            for page, gts in pages.items():
                mine = [g for (p, _), g in sorted(produced.items()) if p == page]
                s = score_page(gts, mine)
                for k in range(6):
                    totals[source][k] += s[k]
                    totals["overall"][k] += s[k]
                for key in (source, "overall"):
                    counts[key][0] += len(gts)
                    counts[key][1] += len(mine)
                page_rows.append((prf(*s[0:3])[2], prf(*s[3:6])[2], pdf, page, len(gts), len(mine)))

    if args.pages:
        print(f"{'cell F1':>7} {'adj F1':>7}  truth/found  page")
        for c, a, pdf, page, nt, nm in sorted(page_rows):
            print(f"{c:7.3f} {a:7.3f}  {nt:5d}/{nm:<5d}  {pdf} p{page}")
        print()
    print(f"{'source':<14}{'tables':>12}{'cell P':>8}{'cell R':>8}{'cell F1':>9}{'adj P':>8}{'adj R':>8}{'adj F1':>8}"
          f"{'elsewhere':>11}")
    order = [s for s in totals if s != "overall"] + ["overall"]
    for source in order:
        t = totals[source]
        cp, cr, cf = prf(*t[0:3])
        ap_, ar, af = prf(*t[3:6])
        nt, nm, ne = counts[source]
        print(f"{source:<14}{f'{nt}/{nm}':>12}{cp:8.3f}{cr:8.3f}{cf:9.3f}{ap_:8.3f}{ar:8.3f}{af:8.3f}{ne:11d}")


if __name__ == "__main__":
    main()
