#!/usr/bin/python3
"""Renders the test pages: PDFs made here with reportlab, rasterised at 300 dpi
with pdftoppm, and each page's own text layer (pdftotext -bbox) as the words
recognition should find, in pixels. The Arabic page is drawn directly with
Pillow, whose text layout shapes Arabic, in a Debian font.

usage: render_pages.py OUTPUT_FOLDER [SHARED_DATA_FOLDER]
writes NAME.pgm (8-bit grey) and, for the PDF pages, NAME.tsv
(text, x0, x1, top, bottom per line). With the shared data folder, also
real government report pages: one of plain text and two with ruled tables."""

import html
import re
import subprocess
import sys
from pathlib import Path

from reportlab.lib.pagesizes import A4
from reportlab.pdfgen import canvas

sys.path.insert(0, str(Path(__file__).resolve().parents[2] / "tests" / "support"))
from embedded_fonts import SANS, SANS_BOLD, SANS_ITALIC  # noqa: E402

DPI = 300
SCALE = DPI / 72.0

PARAGRAPHS = [
    "The quarterly statement below summarises the accounts held with the bank "
    "between the first of January and the thirty-first of March. Every amount "
    "is shown in dollars and rounded to the nearest cent.",
    "Interest was credited on the last business day of each month at the rate "
    "agreed when the account was opened. Charges for wire transfers, returned "
    "cheques and overdrafts appear as separate lines.",
    "Please check each entry against your own records and tell us within "
    "sixty days about anything that looks wrong. After that period the "
    "statement is taken as correct and complete.",
    "Our branch in Springfield is open from nine until five on weekdays. "
    "Customers may also reach the support desk by telephone at any hour.",
    "Reference 4471-2209-88 covers the savings plan; reference 5530-1187-02 "
    "covers the current account. Keep both numbers for future enquiries.",
]

TABLE = [
    ["Description", "Q1", "Q2", "Q3", "Total"],
    ["Salaries", "12,400.00", "12,650.00", "12,900.00", "37,950.00"],
    ["Rent", "3,200.00", "3,200.00", "3,350.00", "9,750.00"],
    ["Utilities", "845.12", "790.40", "910.77", "2,546.29"],
    ["Insurance", "1,120.00", "1,120.00", "1,120.00", "3,360.00"],
    ["Travel", "2,315.60", "1,980.25", "2,744.10", "7,039.95"],
    ["Supplies", "410.35", "388.90", "455.05", "1,254.30"],
    ["Marketing", "5,600.00", "4,875.50", "6,120.00", "16,595.50"],
    ["Maintenance", "732.80", "1,045.60", "698.40", "2,476.80"],
    ["Training", "1,500.00", "0.00", "2,250.00", "3,750.00"],
    ["Telephone", "289.99", "301.45", "276.30", "867.74"],
    ["Consulting", "4,000.00", "3,500.00", "4,750.00", "12,250.00"],
    ["Depreciation", "1,875.00", "1,875.00", "1,875.00", "5,625.00"],
    ["Total", "34,289.86", "31,727.10", "37,449.62", "103,466.58"],
]

ARABIC_LINES = [
    "كشف الحساب الشهري للعميل",
    "الرصيد الافتتاحي في بداية الشهر",
    "مجموع الإيداعات خلال الفترة",
    "مجموع المسحوبات والرسوم البنكية",
    "الرصيد الختامي في نهاية الشهر",
]


def wrap(c, text, font, size, width):
    lines, line = [], ""
    for word in text.split():
        candidate = (line + " " + word).strip()
        if c.stringWidth(candidate, font, size) > width and line:
            lines.append(line)
            line = word
        else:
            line = candidate
    if line:
        lines.append(line)
    return lines


def plain_page(path):
    c = canvas.Canvas(str(path), pagesize=A4)
    width, height = A4
    y = height - 72
    c.setFont(SANS_BOLD, 16)
    c.drawString(72, y, "Account Statement for the First Quarter")
    y -= 36
    for paragraph in PARAGRAPHS:
        for line in wrap(c, paragraph, SANS, 11, width - 144):
            c.setFont(SANS, 11)
            c.drawString(72, y, line)
            y -= 16
        y -= 10
    c.save()


def ruled_page(path):
    c = canvas.Canvas(str(path), pagesize=A4)
    width, height = A4
    c.setFont(SANS_BOLD, 14)
    c.drawString(72, height - 72, "Operating Expenses by Quarter")
    c.setFont(SANS, 10)
    c.drawString(72, height - 92, "All amounts in dollars, audited figures.")
    columns = [72, 200, 290, 380, 470, width - 40]
    row_height = 22
    top = height - 120
    bottom = top - row_height * len(TABLE)
    c.setLineWidth(1.2)
    for i in range(len(TABLE) + 1):
        c.line(columns[0], top - i * row_height, columns[-1], top - i * row_height)
    for x in columns:
        c.line(x, top, x, bottom)
    for r, row in enumerate(TABLE):
        baseline = top - r * row_height - 15
        font = SANS_BOLD if r in (0, len(TABLE) - 1) else SANS
        c.setFont(font, 10)
        for k, cell in enumerate(row):
            if k == 0:
                c.drawString(columns[0] + 6, baseline, cell)
            else:
                c.drawRightString(columns[k + 1] - 6, baseline, cell)
    c.save()


def small_page(path):
    """A label-sized page, quick to read many times over."""
    c = canvas.Canvas(str(path), pagesize=(288, 100))
    c.setFont(SANS, 12)
    c.drawString(12, 70, "Invoice 2291 dated 14 March")
    c.drawString(12, 48, "Amount due 1,482.50 dollars")
    c.drawString(12, 26, "Payable within thirty days")
    c.save()


def blank_page(path):
    c = canvas.Canvas(str(path), pagesize=(200, 200))
    c.showPage()
    c.save()


REPORT_PAGES = [("report-plain", "us-027", 1), ("report-ruled-a", "us-004", 2),
                ("report-ruled-b", "us-027", 3)]
# Image-only copies of report pages (rotated, blurred, JPEG), with the words
# of the original's text layer; their places differ, so only texts compare.
SCANNED_PAGES = [("scan-ruled-a", "us-004_p2_scan", "us-004", 2),
                 ("scan-ruled-c", "us-026_p1_scan", "us-026", 1)]


def rasterise(pdf, out, page=1):
    prefix = out.with_suffix("")
    subprocess.run(["pdftoppm", "-r", str(DPI), "-gray", "-f", str(page), "-l", str(page),
                    "-singlefile", str(pdf), str(prefix)], check=True)


def truth(pdf, out, page=1):
    xhtml = subprocess.run(["pdftotext", "-bbox", "-f", str(page), "-l", str(page), str(pdf), "-"],
                           check=True, capture_output=True, text=True).stdout
    pattern = re.compile(r'<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">(.*?)</word>')
    with open(out, "w", encoding="utf-8") as f:
        for x0, y0, x1, y1, text in pattern.findall(xhtml):
            f.write("\t".join([html.unescape(text)] + [
                f"{float(v) * SCALE:.2f}" for v in (x0, x1, y0, y1)]) + "\n")


def arabic_page(out):
    from PIL import Image, ImageDraw, ImageFont
    font = ImageFont.truetype("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", 44,
                              layout_engine=ImageFont.Layout.RAQM)
    image = Image.new("L", (1400, 120 + 90 * len(ARABIC_LINES)), 255)
    draw = ImageDraw.Draw(image)
    for i, line in enumerate(ARABIC_LINES):
        draw.text((1300, 60 + 90 * i), line, font=font, fill=0, anchor="ra", direction="rtl")
    image.save(out)
    # The words alone: Pillow gives no text layer to take boxes from.
    with open(out.with_suffix(".tsv"), "w", encoding="utf-8") as f:
        for line in ARABIC_LINES:
            for word in line.split():
                f.write(f"{word}\t0\t0\t0\t0\n")


def main():
    folder = Path(sys.argv[1])
    folder.mkdir(parents=True, exist_ok=True)
    for name, make in [("plain", plain_page), ("ruled", ruled_page), ("small", small_page),
                       ("blank", blank_page)]:
        pdf = folder / f"{name}.pdf"
        make(pdf)
        rasterise(pdf, folder / f"{name}.pgm")
        truth(pdf, folder / f"{name}.tsv")
    arabic_page(folder / "arabic.pgm")
    if len(sys.argv) > 2 and (Path(sys.argv[2]) / "icdar2013").is_dir():
        for name, document, page in REPORT_PAGES:
            pdf = Path(sys.argv[2]) / "icdar2013" / "pdf" / f"{document}.pdf"
            rasterise(pdf, folder / f"{name}.pgm", page)
            truth(pdf, folder / f"{name}.tsv", page)
        for name, scan, document, page in SCANNED_PAGES:
            rasterise(Path(sys.argv[2]) / "scanned" / "pdf" / f"{scan}.pdf", folder / f"{name}.pgm")
            truth(Path(sys.argv[2]) / "icdar2013" / "pdf" / f"{document}.pdf", folder / f"{name}.tsv", page)


if __name__ == "__main__":
    main()
