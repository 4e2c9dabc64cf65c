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
         --pages (print every page's figures, worst first),
         --twins DIR (also score the scans of text twins that
           make_scan_twins.py wrote to DIR; engine mode only).

Scans of text twins: each scan is scored as a page of the source its text twin
comes from ("scan:icdar2013", ...) against the twin's ground truth, and each
total the engine checks on the text twin is looked for on the scan (its box
moved by the scan's known turn): the scan agrees when it gives that total the
twin's verdict. Unreadable cells are those the records list, and seconds a
page are the engine's CPU seconds on one scan at a time, and the wall time of
one run over ten scans in one file with the engine's own number of workers.
Run with /usr/bin/python3 (it needs Debian's openpyxl for the .xlsx mode).
"""

import argparse
import collections
import csv
import json
import math
import os
import re
import resource
import subprocess
import sys
import tempfile
import time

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

def run_tool(args, pdf, workdir, extra=()):
    """Runs the engine or the dev tool on one PDF: its output folder, its
    records and the CPU seconds it took."""
    stem = os.path.splitext(os.path.basename(pdf))[0]
    out = os.path.join(workdir, stem)
    os.makedirs(out, exist_ok=True)
    if args.dump_tables:
        cmd = [args.dump_tables, pdf, out]
    else:
        cmd = [args.core, pdf, "-o", out, "--format", "excel", "--json", *extra]
    before = resource.getrusage(resource.RUSAGE_CHILDREN)
    run = subprocess.run(cmd, stdout=subprocess.PIPE, stderr=subprocess.PIPE, timeout=600)
    after = resource.getrusage(resource.RUSAGE_CHILDREN)
    cpu = (after.ru_utime - before.ru_utime) + (after.ru_stime - before.ru_stime)
    if run.returncode not in (0, 1):
        sys.stderr.write(f"{pdf}: exit {run.returncode}: {run.stderr.decode(errors='replace')[-300:]}\n")
    records = [json.loads(line) for line in run.stdout.decode(errors="replace").splitlines() if line.startswith("{")]
    return out, stem, records, cpu


def produce(args, pdf, workdir):
    out, stem, _, _ = run_tool(args, pdf, workdir)
    if args.dump_tables:
        return read_csv_tables(out, stem)
    xlsx = os.path.join(out, stem + ".xlsx")
    return read_xlsx_tables(xlsx) if os.path.exists(xlsx) else {}


# ------------------------------------------------------- scans of text twins

def file_tables(records):
    return [t for r in records if "tables" in r for t in r["tables"]]


def marks_of(records):
    return [m for t in file_tables(records) for m in t.get("marks", [])]


def centre(box):
    return (box[0] + box[2]) / 2, (box[1] + box[3]) / 2


def moved_by_skew(point, degrees, page_size):
    """Where a point of the text page lies on its scan, which was turned
    `degrees` anticlockwise about the page's centre."""
    cx, cy = page_size[0] / 2, page_size[1] / 2
    t = math.radians(degrees)
    dx, dy = point[0] - cx, point[1] - cy
    return cx + dx * math.cos(t) + dy * math.sin(t), cy - dx * math.sin(t) + dy * math.cos(t)


def page_size(pdf):
    info = subprocess.run(["pdfinfo", pdf], capture_output=True, text=True).stdout
    m = re.search(r"Page size:\s+([\d.]+) x ([\d.]+)", info)
    return (float(m.group(1)), float(m.group(2))) if m else (612.0, 792.0)


def matching_mark(mark, candidates, degrees, size):
    """The scan's mark on the same printed total as the twin's `mark`, if any."""
    want = moved_by_skew(centre(mark["box"]), degrees, size)
    height = mark["box"][3] - mark["box"][1]
    width = mark["box"][2] - mark["box"][0]
    best, best_distance = None, None
    for c in candidates:
        if c["page"] != mark["page"]:
            continue
        x, y = centre(c["box"])
        if abs(y - want[1]) > 0.6 * height + 3 or abs(x - want[0]) > 0.5 * width + 10:
            continue
        distance = math.hypot(x - want[0], y - want[1])
        if best is None or distance < best_distance:
            best, best_distance = c, distance
    return best


def unreadable_cells(records):
    return sum(len(t.get("unreadable_cells", [])) for t in file_tables(records))


def score_twins(args, manifest_pages, totals, counts, page_rows, work):
    """Adds each scan's table scores to totals and counts, and returns the
    verdict agreement and timing figures."""
    with open(os.path.join(args.twins, "twins.tsv"), encoding="utf-8") as f:
        # A picture already has no text twin.
        twins = [r for r in csv.DictReader(f, delimiter="\t") if args.only in r["file"] and r["source"] != "scanned"]
    verdicts = collections.Counter()
    cpu_seconds = 0.0
    for twin in twins:
        scan_pdf = os.path.join(args.twins, twin["scan"])
        text_pdf = os.path.join(args.twins, twin["twin"])
        out, stem, scan_records, cpu = run_tool(args, scan_pdf, work, ("--jobs", "1"))
        cpu_seconds += cpu
        verdicts["unreadable cells"] += unreadable_cells(scan_records)
        gts = manifest_pages.get((twin["file"], int(twin["page"])))
        if gts:
            xlsx = os.path.join(out, stem + ".xlsx")
            produced = read_xlsx_tables(xlsx) if os.path.exists(xlsx) else {}
            mine = [g for (p, _), g in sorted(produced.items()) if p == 1]
            s = score_page(gts, mine)
            for key in ("scan:" + twin["source"], "scans overall"):
                for k in range(6):
                    totals[key][k] += s[k]
                counts[key][0] += len(gts)
                counts[key][1] += len(mine)
            page_rows.append((prf(*s[0:3])[2], prf(*s[3:6])[2], twin["scan"], 1, len(gts), len(mine)))
        text_out, text_stem, text_records, _ = run_tool(args, text_pdf, work)
        count_row_changes(verdicts, os.path.join(text_out, text_stem + ".xlsx"), os.path.join(out, stem + ".xlsx"))
        scan_marks = marks_of(scan_records)
        size = page_size(text_pdf)
        for mark in marks_of(text_records):
            found = matching_mark(mark, scan_marks, float(twin["skew_degrees"]), size)
            said = found["verdict"] if found else None
            verdicts["twin totals"] += 1
            verdicts["twin " + mark["verdict"]] += 1
            verdicts["same verdict"] += said == mark["verdict"]
            verdicts["not checked on scan"] += said is None
            verdicts["MISMATCH where twin ties"] += said == "MISMATCH" and mark["verdict"] == "TIE"
            verdicts["of which naming a cell maybe misread"] += (
                said == "MISMATCH" and mark["verdict"] == "TIE" and bool(found.get("may_be_misread")))
            verdicts["TIE where twin mismatches"] += said == "TIE" and mark["verdict"] == "MISMATCH"
            if args.pages and said != mark["verdict"]:
                print(f"  {said or '-':9} twin {mark['verdict']:9} {twin['scan']} {mark['box']}")
    verdicts["scans"] = len(twins)
    verdicts["cpu seconds"] = cpu_seconds
    verdicts["wall seconds for ten"], verdicts["pages of ten"] = ten_scans_at_once(args, twins, work)
    return verdicts


def count_row_changes(figures, text_xlsx, scan_xlsx):
    """Rows each table of the text twin gains or loses on its scan (the scan's
    table that shares the most cells with it): a line the recogniser splits
    comes out as two rows."""
    if not os.path.exists(text_xlsx):
        return
    twin_tables = list(read_xlsx_tables(text_xlsx).values())
    scan_tables = list(read_xlsx_tables(scan_xlsx).values()) if os.path.exists(scan_xlsx) else []
    for grid in twin_tables:
        figures["twin tables"] += 1
        mine = cells(grid)
        best = max(scan_tables, key=lambda g: shared(mine, cells(g)), default=None)
        if best is None or shared(mine, cells(best)) < 0.3 * sum(mine.values()):
            continue
        figures["twin tables found on scan"] += 1
        rows = lambda g: sum(1 for r in g if any(norm(c) for c in r))
        figures["rows gained on scan"] += max(0, rows(best) - rows(grid))
        figures["rows lost on scan"] += max(0, rows(grid) - rows(best))
        figures["tables with rows gained"] += rows(best) > rows(grid)


def ten_scans_at_once(args, twins, work):
    """Wall seconds of one engine run over ten scans joined into one file."""
    chosen = [os.path.join(args.twins, t["scan"]) for t in twins[:10]]
    if not chosen:
        return 0.0, 0
    joined = os.path.join(work, "ten_scans.pdf")
    subprocess.run(["qpdf", "--empty", "--pages", *chosen, "--", joined], check=True)
    start = time.monotonic()
    run_tool(args, joined, work)
    return time.monotonic() - start, len(chosen)


def print_twin_figures(v):
    n = v["twin totals"]
    share = lambda k: f"{v[k] / n:.3f}" if n else "-"
    print()
    print(f"scans of text twins: {v['scans']} scans, {n} totals checked on the twins "
          f"({v['twin TIE']} TIE, {v['twin MISMATCH']} MISMATCH)")
    print(f"  verdict agreement        {share('same verdict')}  ({v['same verdict']}/{n})")
    print(f"  not checked on the scan  {v['not checked on scan']}")
    print(f"  MISMATCH where twin ties {v['MISMATCH where twin ties']}"
          f"  (of which {v['of which naming a cell maybe misread']} name a cell that may be misread)")
    print(f"  TIE where twin mismatches {v['TIE where twin mismatches']}")
    print(f"  unreadable cells         {v['unreadable cells']}")
    print(f"  twin tables found on the scan {v['twin tables found on scan']}/{v['twin tables']}; "
          f"rows gained {v['rows gained on scan']} (in {v['tables with rows gained']} tables), "
          f"rows lost {v['rows lost on scan']}")
    if v["scans"]:
        print(f"  CPU seconds a page, one worker          {v['cpu seconds'] / v['scans']:.2f}")
    if v["pages of ten"]:
        print(f"  wall seconds for {v['pages of ten']} scans in one file, all workers {v['wall seconds for ten']:.2f}")


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("core", nargs="?", help="path of the built pallix-core")
    ap.add_argument("--dump-tables", help="path of the layout dev tool instead of the engine")
    ap.add_argument("--data", default=DEFAULT_DATA)
    ap.add_argument("--only", default="")
    ap.add_argument("--pages", action="store_true")
    ap.add_argument("--twins", help="folder written by make_scan_twins.py")
    ap.add_argument("--twins-only", action="store_true", help="score only the scans of text twins")
    args = ap.parse_args()
    if not args.core and not args.dump_tables:
        ap.error("give the engine's path or --dump-tables")
    if args.twins and args.dump_tables:
        ap.error("--twins needs the engine")

    manifest = [r for r in read_manifest(args.data) if args.only in r["file"]]
    by_pdf = collections.OrderedDict()
    for r in manifest:
        by_pdf.setdefault(r["file"], []).append(r)

    totals = collections.defaultdict(lambda: [0] * 6)
    counts = collections.defaultdict(lambda: [0, 0, 0])  # truth tables, produced tables, found elsewhere
    page_rows = []
    twin_figures = None
    with tempfile.TemporaryDirectory(prefix="table-quality-") as work:
        if args.twins:
            manifest_pages = collections.defaultdict(list)
            for r in manifest:
                manifest_pages[(r["file"], int(r["page"]))].append(read_csv_grid(os.path.join(args.data, r["gt_csv"])))
            twin_figures = score_twins(args, manifest_pages, totals, counts, page_rows, work)
        for pdf, recs in ([] if args.twins_only else by_pdf.items()):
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
    print(f"{'source':<22}{'tables':>12}{'cell P':>8}{'cell R':>8}{'cell F1':>9}{'adj P':>8}{'adj R':>8}{'adj F1':>8}"
          f"{'elsewhere':>11}")
    order = [s for s in totals if s not in ("overall", "scans overall")] + \
        [s for s in ("overall", "scans overall") if s in totals]
    for source in order:
        t = totals[source]
        cp, cr, cf = prf(*t[0:3])
        ap_, ar, af = prf(*t[3:6])
        nt, nm, ne = counts[source]
        print(f"{source:<22}{f'{nt}/{nm}':>12}{cp:8.3f}{cr:8.3f}{cf:9.3f}{ap_:8.3f}{ar:8.3f}{af:8.3f}{ne:11d}")
    if twin_figures is not None:
        print_twin_figures(twin_figures)


if __name__ == "__main__":
    main()
