#!/usr/bin/python3
"""How closely the Word copy looks like the page, rendered as a reader would see it.

Each PDF is converted to .docx by the engine, the .docx is rendered to PDF by
LibreOffice headless (a private profile, so nothing of the user's is read or
changed), and both PDFs are read with pdftotext -bbox. Per document:
  recall     share of the source's words found in the rendered copy (text mode:
             running headers, footers and page numbers, which it leaves out
             on purpose, are not counted)
  placement  share of the source's words whose centre lies within 3% of the
             page's size of its place on the same source page (keep mode only)
  order      share of neighbouring source words (in a reader's order) that stay
             in that order in the copy. The reader's order is pdftotext's, save
             that a table is read across its rows: pdftotext hands over a
             table's columns one after another, as blocks of short lines side
             by side, and a reader does not read a table down its columns. Both
             the source and the copy are read this way.
  outside    words of the copy that stand past the page's edge
  wide       tables of the .docx wider than their section's text area
  pages      page count of the copy / of the source
  size       pages whose size and orientation match the source's page
Means are printed under the table.

usage: word_fidelity.py PALLIX_CORE [--data DIR] [--mode keep|text|both] [--only SUBSTRING] [--keep-dir DIR]
Needs soffice (libreoffice-writer-nogui), poppler-utils and python3-docx.
Run with /usr/bin/python3.
"""

import argparse
import collections
import html
import os
import re
import shutil
import subprocess
import sys
import tempfile
import unicodedata
import zipfile

from lxml import etree

HERE = os.path.dirname(os.path.abspath(__file__))
DEFAULT_DATA = os.path.normpath(os.path.join(HERE, "..", "..", "..", "shared", "data"))

# Statements, invoices, prose reports, A4 and Letter, landscape and wide tables.
DOCUMENTS = [
    "realstatements/de_gutschrift.pdf",
    "realstatements/nz_anz_kiwisaver.pdf",
    "realstatements/us_stmt_template_running.pdf",
    "realstatements/sg_cc_example.pdf",
    "realstatements/de_beteiligungsbericht.pdf",
    "realstatements/de_inv_rabatte.pdf",
    "realstatements/nz_westpac_cc_guide.pdf",
    "invoice2data/pdf/AmazonWebServices.pdf",
    "icdar2013/pdf/eu-001.pdf",
    "icdar2013/pdf/us-008.pdf",
    "icdar2013/pdf/eu-020.pdf",
    "pdfplumber/pdf/nics-background-checks-2015-11.pdf",
]

PAGE = re.compile(r'<page width="([\d.]+)" height="([\d.]+)">(.*?)</page>', re.S)
BLOCK = re.compile(r'<block [^>]*>(.*?)</block>', re.S)
LINE = re.compile(r'<line [^>]*>(.*?)</line>', re.S)
WORD = re.compile(r'<word xMin="([-\d.]+)" yMin="([-\d.]+)" xMax="([-\d.]+)" yMax="([-\d.]+)">(.*?)</word>')
TOKEN = re.compile(r"\w+")
# A word is in place when its centre is this share of the page's size (each
# axis) from where the source page has it.
PLACE_SHARE = 0.03
# A block of lines holding at most this many words each (the median line) is a
# column of table cells rather than running text.
CELL_WORDS = 3
# A column of cells belongs to the table beside it when it starts or ends within
# this many of its line heights of the table (a header cell above its column).
ROW_REACH_LINES = 2
# Lines whose centres lie closer than this share of the smaller line height are one table row.
SAME_ROW_SHARE = 0.5
# Page sizes differing by less than this many points are the same size.
SIZE_SLACK = 2.0
# The top and bottom share of a page that holds running headers and footers.
EDGE_SHARE = 0.1
PAGE_NUMBER = re.compile(r"^[-(]?\s*((page|seite|p\.)\s*)?#\s*((of|von|/)\s*#)?\s*[-)]?$")
# A table may overrun its text area by this many twips (rounding of widths).
WIDTH_SLACK = 20
W = "{http://schemas.openxmlformats.org/wordprocessingml/2006/main}"


def word_boxes(line):
    return [(float(x0), float(y0), float(x1), float(y1), text) for x0, y0, x1, y1, text in WORD.findall(line)]


def extent(boxes):
    return (min(b[0] for b in boxes), min(b[1] for b in boxes), max(b[2] for b in boxes), max(b[3] for b in boxes))


def is_cell_column(block):
    counts = sorted(len(line) for line in block)
    return counts[len(counts) // 2] <= CELL_WORDS


def across_rows(run):
    """The lines of side-by-side cell columns, row by row and each row left to right."""
    lines = sorted((line for block in run for line in block), key=lambda l: (extent(l)[1] + extent(l)[3]) / 2)
    rows = []
    for line in lines:
        box = extent(line)
        if rows:
            last = extent(rows[-1][-1])
            height = min(box[3] - box[1], last[3] - last[1])
            if abs((box[1] + box[3]) / 2 - (last[1] + last[3]) / 2) < SAME_ROW_SHARE * height:
                rows[-1].append(line)
                continue
        rows.append([line])
    return [line for row in rows for line in sorted(row, key=lambda l: extent(l)[0])]


def reading_order(blocks):
    """The page's lines as a reader takes them: pdftotext's blocks in its order, save that
    a run of side-by-side cell columns (a table pdftotext read down its columns) is read
    across its rows. pdftotext may hand over a table's last columns after the notes under
    it; a cell column standing within the rows of a table read before joins that table,
    so its cells are read in their rows wherever pdftotext put them."""
    parts = []  # lists of lines, or runs (lists of cell-column blocks)
    run = None

    def span(blocks_):
        return extent([extent(line) for b in blocks_ for line in b])

    for block in blocks:
        if not block:
            continue
        if not is_cell_column(block):
            run = None
            parts.append(list(block))
            continue
        box = span([block])
        reach = ROW_REACH_LINES * (box[3] - box[1]) / len(block)
        if run is not None:
            s = span(run)
            if box[1] > s[3] + reach or box[3] < s[1] - reach:
                run = None
        if run is None:
            for part in parts:
                if part and isinstance(part[0], list) and isinstance(part[0][0], list):
                    s = span(part)
                    if box[1] >= s[1] - reach and box[3] <= s[3] + reach:
                        run = part
                        break
        if run is None:
            run = []
            parts.append(run)
        run.append(block)
    lines = []
    for part in parts:
        if part and isinstance(part[0], list) and isinstance(part[0][0], list):
            lines.extend(across_rows(part) if len(part) > 1 else part[0])
        else:
            lines.extend(part)
    return lines


def pdf_pages(pdf):
    """[(width, height, [(token, cx, cy, box)])] per page, tokens in a reader's order."""
    xhtml = subprocess.run(["pdftotext", "-bbox-layout", pdf, "-"], capture_output=True, text=True).stdout
    pages = []
    for width, height, body in PAGE.findall(xhtml):
        blocks = [[word_boxes(line) for line in LINE.findall(block)] for block in BLOCK.findall(body)]
        words = []
        for line in reading_order([[line for line in block if line] for block in blocks]):
            for x0, y0, x1, y1, text in line:
                cx, cy = (x0 + x1) / 2, (y0 + y1) / 2
                for token in TOKEN.findall(unicodedata.normalize("NFKC", html.unescape(text)).lower()):
                    words.append((token, cx, cy, (x0, y0, x1, y1)))
        pages.append((float(width), float(height), words))
    return pages


def without_furniture(pages):
    """The pages with the words of running lines taken out: lines near the top or bottom
    edge that recur, figures aside, on other pages, and page numbers."""
    def edge_lines(width, height, words):
        lines = collections.defaultdict(list)
        for word in words:
            if word[2] < height * EDGE_SHARE or word[2] > height * (1 - EDGE_SHARE):
                lines[(word[2] < height / 2, round(word[2] / 3))].append(word)
        return {key: re.sub(r"\d+", "#", " ".join(w[0] for w in ws)) for key, ws in lines.items()}
    shapes = [edge_lines(*page) for page in pages]
    count = collections.Counter((key[0], shape) for page in shapes for key, shape in page.items())
    out = []
    for (width, height, words), page in zip(pages, shapes):
        running = {key for key, shape in page.items() if count[(key[0], shape)] >= 2 or PAGE_NUMBER.match(shape)}
        out.append((width, height, [w for w in words
                                    if not (w[2] < height * EDGE_SHARE or w[2] > height * (1 - EDGE_SHARE))
                                    or (w[2] < height / 2, round(w[2] / 3)) not in running]))
    return out


def recall_and_order(source, copy):
    """Recall over the whole document and the share of source neighbours kept in order.
    The k-th occurrence of a token in the source pairs with its k-th in the copy."""
    source_tokens = [w[0] for _, _, words in source for w in words]
    copy_tokens = [w[0] for _, _, words in copy for w in words]
    available = collections.Counter(copy_tokens)
    found = sum(min(n, available[t]) for t, n in collections.Counter(source_tokens).items())
    positions = collections.defaultdict(list)
    for i, t in enumerate(copy_tokens):
        positions[t].append(i)
    seen = collections.Counter()
    mapped = []
    for t in source_tokens:
        k = seen[t]
        seen[t] += 1
        mapped.append(positions[t][k] if k < len(positions[t]) else None)
    pairs = [(a, b) for a, b in zip(mapped, mapped[1:]) if a is not None and b is not None]
    in_order = sum(1 for a, b in pairs if b > a)
    recall = found / len(source_tokens) if source_tokens else 1.0
    return recall, (in_order / len(pairs) if pairs else 1.0)


def placement(source, copy):
    """Share of source words that have a copy on the same page within PLACE_SHARE of their place;
    each copy word stands for one source word (nearest pairs first)."""
    total = placed = 0
    for index, (width, height, words) in enumerate(source):
        total += len(words)
        if index >= len(copy):
            continue
        by_token = collections.defaultdict(list)
        for token, cx, cy, _ in copy[index][2]:
            by_token[token].append((cx, cy))
        wanted = collections.defaultdict(list)
        for token, cx, cy, _ in words:
            wanted[token].append((cx, cy))
        for token, places in wanted.items():
            pairs = sorted((abs(sx - ox) / width + abs(sy - oy) / height, i, j)
                           for i, (sx, sy) in enumerate(places) for j, (ox, oy) in enumerate(by_token[token])
                           if abs(sx - ox) <= PLACE_SHARE * width and abs(sy - oy) <= PLACE_SHARE * height)
            used_s, used_o = set(), set()
            for _, i, j in pairs:
                if i not in used_s and j not in used_o:
                    used_s.add(i)
                    used_o.add(j)
            placed += len(used_s)
    return placed / total if total else 1.0


def words_outside(copy):
    return sum(1 for width, height, words in copy for *_, box in words
               if box[0] < -1 or box[1] < -1 or box[2] > width + 1 or box[3] > height + 1)


def wide_tables(docx):
    """Tables (outermost) whose grid is wider than their section's text area."""
    with zipfile.ZipFile(docx) as z:
        body = etree.fromstring(z.read("word/document.xml")).find(W + "body")
    wide = 0
    pending = []
    for child in body:
        if child.tag == W + "tbl":
            pending.append(sum(int(g.get(W + "w", "0")) for g in child.iter(W + "gridCol")))
            continue
        sect = child if child.tag == W + "sectPr" else child.find(f"{W}pPr/{W}sectPr")
        if sect is None:
            continue
        size, margins = sect.find(W + "pgSz"), sect.find(W + "pgMar")
        page_width = int(size.get(W + "w")) if size is not None else 12240
        side = (int(margins.get(W + "left", "0")) + int(margins.get(W + "right", "0"))) if margins is not None else 2880
        wide += sum(1 for width in pending if width > page_width - side + WIDTH_SLACK)
        pending = []
    return wide


def render(docx, out_dir, profile):
    subprocess.run(["soffice", f"-env:UserInstallation=file://{profile}", "--headless", "--convert-to", "pdf",
                    "--outdir", out_dir, docx], capture_output=True, timeout=600)
    pdf = os.path.join(out_dir, os.path.splitext(os.path.basename(docx))[0] + ".pdf")
    return pdf if os.path.exists(pdf) else None


def convert(core, pdf, out_dir, mode):
    subprocess.run([core, pdf, "-o", out_dir, "--format", "word", "--mode", mode, "--no-report"],
                   capture_output=True, text=True)
    made = [f for f in os.listdir(out_dir) if f.endswith(".docx")]
    return os.path.join(out_dir, made[0]) if made else None


def measure(core, pdf, mode, work, profile):
    out_dir = tempfile.mkdtemp(dir=work)
    docx = convert(core, pdf, out_dir, mode)
    if docx is None:
        return None
    rendered = render(docx, out_dir, profile)
    if rendered is None:
        return None
    source, copy = pdf_pages(pdf), pdf_pages(rendered)
    recall, order = recall_and_order(without_furniture(source) if mode == "text" else source, copy)
    sizes = sum(1 for s, c in zip(source, copy)
                if abs(s[0] - c[0]) <= SIZE_SLACK and abs(s[1] - c[1]) <= SIZE_SLACK)
    return {
        "recall": recall,
        "placement": placement(source, copy) if mode == "keep" else None,
        "order": order,
        "outside": words_outside(copy),
        "wide": wide_tables(docx),
        "pages": (len(copy), len(source)),
        "size": (sizes, len(source)),
        "docx": docx,
    }


def report(mode, results):
    print(f"\n== {mode} mode ==")
    print(f"{'document':44} {'recall':>6} {'place':>6} {'order':>6} {'outside':>7} {'wide':>4} {'pages':>7} {'size':>7}")
    for name, r in results:
        if r is None:
            print(f"{name:44} failed to convert or render")
            continue
        place = f"{r['placement']:6.3f}" if r["placement"] is not None else f"{'-':>6}"
        print(f"{name:44} {r['recall']:6.3f} {place} {r['order']:6.3f} {r['outside']:7d} {r['wide']:4d} "
              f"{r['pages'][0]:>3}/{r['pages'][1]:<3} {r['size'][0]:>3}/{r['size'][1]:<3}")
    done = [r for _, r in results if r is not None]
    if not done:
        return
    mean = lambda key: sum(r[key] for r in done) / len(done)
    place = f"{mean('placement'):6.3f}" if mode == "keep" else f"{'-':>6}"
    print(f"{'mean (' + str(len(done)) + ' of ' + str(len(results)) + ')':44} {mean('recall'):6.3f} {place} "
          f"{mean('order'):6.3f} {sum(r['outside'] for r in done):7d} {sum(r['wide'] for r in done):4d} "
          f"{sum(r['pages'][0] == r['pages'][1] for r in done):>3}/{len(done):<3} "
          f"{sum(r['size'][0] == r['size'][1] and r['pages'][0] == r['pages'][1] for r in done):>3}/{len(done):<3}")
    print("(pages and size in the mean row: documents with every page right)")


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("core")
    parser.add_argument("--data", default=DEFAULT_DATA)
    parser.add_argument("--mode", choices=["keep", "text", "both"], default="both")
    parser.add_argument("--only", default="")
    parser.add_argument("--keep-dir", help="copy each .docx and its rendering here")
    args = parser.parse_args()
    if shutil.which("soffice") is None:
        sys.exit("soffice is not installed (Debian: libreoffice-writer-nogui)")
    core = os.path.abspath(args.core)
    with tempfile.TemporaryDirectory() as work:
        profile = os.path.join(work, "profile")
        for mode in (["keep", "text"] if args.mode == "both" else [args.mode]):
            results = []
            for name in DOCUMENTS:
                if args.only not in name:
                    continue
                r = measure(core, os.path.join(args.data, name), mode, work, profile)
                if r is not None and args.keep_dir:
                    os.makedirs(args.keep_dir, exist_ok=True)
                    stem = os.path.splitext(os.path.basename(name))[0] + "." + mode
                    shutil.copy(r["docx"], os.path.join(args.keep_dir, stem + ".docx"))
                    shutil.copy(os.path.splitext(r["docx"])[0] + ".pdf", os.path.join(args.keep_dir, stem + ".pdf"))
                results.append((name, r))
            report(mode, results)


if __name__ == "__main__":
    main()
