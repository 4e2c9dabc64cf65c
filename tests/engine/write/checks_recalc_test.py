#!/usr/bin/python3
"""The Checks sheet's formulas, recalculated by LibreOffice, give the amounts the
engine computed.

Makes a small two-page PDF (a balance sheet whose columns add up, an invoice
whose summary takes a discount and a payment away), converts it with the
engine, drops every cached formula result (openpyxl saves formulas without
them) so the spreadsheet has to work each one out from the table sheets, has
headless LibreOffice Calc recalculate and save the Checks sheet as CSV, and
compares each recomputed amount with the engine's.

usage: checks_recalc_test.py PALLIX_CORE"""
import csv
import os
import subprocess
import sys
import tempfile
from pathlib import Path

import openpyxl
from reportlab.pdfgen import canvas

sys.path.insert(0, str(Path(__file__).resolve().parents[2] / "support"))
from embedded_fonts import SANS, SANS_BOLD, register  # noqa: E402

# How far a recalculated amount may stray from the engine's: binary rounding noise.
NOISE = 1e-6
# LibreOffice's CSV filter: comma, double quote, UTF-8, from line 1, values
# in full rather than as their format shows them.
CSV_FILTER = "csv:Text - txt - csv (StarCalc):44,34,76,1,,0,false,true,false"


def make_pdf(path):
    register()
    c = canvas.Canvas(str(path), pagesize=(612, 792))
    c.setFont(SANS_BOLD, 12)
    c.drawString(72, 720, "Balance sheet")
    c.setFont(SANS_BOLD, 10)
    c.drawRightString(400, 690, "2024")
    c.drawRightString(480, 690, "2023")
    c.setFont(SANS, 10)
    rows = [("Cash", "1,250", "1,000"), ("Receivables", "800", "900"), ("Inventory", "1,200", "1,100")]
    y = 670
    for label, now, before in rows:
        c.drawString(72, y, label)
        c.drawRightString(400, y, now)
        c.drawRightString(480, y, before)
        y -= 18
    c.line(330, y + 12, 480, y + 12)
    c.setFont(SANS_BOLD, 10)
    c.drawString(72, y, "Total assets")
    c.drawRightString(400, y, "3,250")
    c.drawRightString(480, y, "3,000")
    c.showPage()

    c.setFont(SANS_BOLD, 12)
    c.drawString(72, 720, "Invoice 2024-117")
    c.setFont(SANS_BOLD, 10)
    c.drawString(72, 690, "Item")
    c.drawRightString(330, 690, "Qty")
    c.drawRightString(420, 690, "Price")
    c.drawRightString(500, 690, "Amount")
    c.setFont(SANS, 10)
    items = [("Paper A4", "10", "4.50", "45.00"), ("Toner", "2", "61.25", "122.50"), ("Stapler", "1", "12.80", "12.80")]
    y = 670
    for item in items:
        c.drawString(72, y, item[0])
        for x, text in zip((330, 420, 500), item[1:]):
            c.drawRightString(x, y, text)
        y -= 18
    summary = [("Subtotal", "180.30"), ("Less discount", "18.03"), ("Net amount", "162.27"), ("VAT 19%", "30.83"),
               ("Total", "193.10"), ("Less paid on account", "100.00"), ("Amount due", "93.10")]
    y -= 10
    for label, amount in summary:
        c.drawString(300, y, label)
        c.drawRightString(500, y, amount)
        y -= 18
    c.showPage()
    c.save()


def checks_rows(book):
    """(row number, computed, formula) of every checked total with a formula."""
    sheet = book["Checks"]
    rows = list(sheet.iter_rows(values_only=True))
    header = next(i for i, r in enumerate(rows) if r and r[0] == "Page" and "Recomputed" in r)
    computed_at, formula_at = rows[header].index("Computed"), rows[header].index("Recomputed")
    found = []
    for number, row in enumerate(rows[header + 1 :], start=header + 2):
        formula = row[formula_at] if len(row) > formula_at else None
        if isinstance(formula, str) and formula.startswith("="):
            found.append((number, row[computed_at], formula))
    return found, formula_at


def recalculated_checks(xlsx, folder):
    profile = Path(folder) / "profile"
    subprocess.run(
        ["soffice", f"-env:UserInstallation=file://{profile}", "--headless", "--convert-to", CSV_FILTER,
         "--outdir", str(folder), str(xlsx)],
        check=True, capture_output=True, timeout=300)
    with open(Path(folder) / (Path(xlsx).stem + ".csv"), newline="", encoding="utf-8") as f:
        return list(csv.reader(f))


def main(core):
    failures = []
    with tempfile.TemporaryDirectory(prefix="pallix-recalc-") as folder:
        pdf = Path(folder) / "checks.pdf"
        make_pdf(pdf)
        out = Path(folder) / "out"
        subprocess.run([core, str(pdf), "-o", str(out), "--no-report"], check=True, capture_output=True, timeout=300)
        book = openpyxl.load_workbook(out / "checks.xlsx")
        formulas, formula_at = checks_rows(book)
        texts = [f for _, _, f in formulas]
        if not any("SUM(" in f for f in texts):
            failures.append(f"no column sum became a formula: {texts}")
        if not any("-" in f.split("!", 1)[1] for f in texts):
            failures.append(f"no check that takes a figure away became a formula: {texts}")
        # Saved again without any cached results: only a recalculation fills them in.
        bare = Path(folder) / "bare.xlsx"
        book.save(bare)
        csv_rows = recalculated_checks(bare, folder)
        for number, computed, formula in formulas:
            shown = csv_rows[number - 1][formula_at] if number - 1 < len(csv_rows) else ""
            try:
                value = float(shown)
            except ValueError:
                failures.append(f"Checks row {number}: {formula} gave {shown!r}, the engine {computed}")
                continue
            if abs(value - computed) > NOISE * max(1.0, abs(computed)):
                failures.append(f"Checks row {number}: {formula} gave {value}, the engine {computed}")
        print(f"{len(formulas)} formulas recalculated: {texts}")
    for failure in failures:
        print(failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
