#!/usr/bin/python3
"""Builds samples/statement.pdf: a small two-statement report used by the demo.

The balance sheet ties; the income statement's printed total is off by 100, so a
conversion shows both verdicts. Run with Debian's /usr/bin/python3 (reportlab)."""
import sys
from reportlab.lib.pagesizes import A4
from reportlab.pdfgen import canvas
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[1] / "tests" / "support"))
from embedded_fonts import SANS, SANS_BOLD, SANS_ITALIC  # noqa: E402

out = sys.argv[1] if len(sys.argv) > 1 else "statement.pdf"
c = canvas.Canvas(out, pagesize=A4)
W, H = A4


def statement(y, title, years, rows):
    c.setFont(SANS_BOLD, 13)
    c.drawString(72, y, title)
    y -= 16
    c.setFont(SANS_ITALIC, 9)
    c.drawString(72, y, "(in thousands of dollars)")
    y -= 24
    c.setFont(SANS_BOLD, 10)
    for i, yr in enumerate(years):
        c.drawRightString(420 + i * 90, y, yr)
    y -= 18
    for kind, label, values in rows:
        bold = kind in ("total", "grand")
        c.setFont(SANS_BOLD if bold else SANS, 10)
        if kind in ("total", "grand"):
            for i in range(len(years)):
                c.line(360 + i * 90, y + 11, 422 + i * 90, y + 11)
        c.drawString(72 if kind != "item" else 84, y, label)
        for i, v in enumerate(values):
            c.drawRightString(420 + i * 90, y, v)
        if kind == "grand":
            for i in range(len(years)):
                c.line(360 + i * 90, y - 4, 422 + i * 90, y - 4)
                c.line(360 + i * 90, y - 6, 422 + i * 90, y - 6)
        y -= 16 if kind != "grand" else 28
    return y


y = H - 72
c.setFont(SANS, 8)
c.drawString(72, H - 40, "Northwind Trading Ltd. - Annual report 2024")
y = statement(y, "Balance sheet", ["2024", "2023"], [
    ("section", "Current assets:", []),
    ("item", "Cash and cash equivalents", ["1,250", "980"]),
    ("item", "Trade receivables", ["3,420", "3,105"]),
    ("item", "Inventories", ["2,180", "2,460"]),
    ("total", "Total current assets", ["6,850", "6,545"]),
    ("section", "Non-current assets:", []),
    ("item", "Property, plant and equipment", ["12,400", "11,875"]),
    ("item", "Intangible assets", ["(150)", "210"]),
    ("total", "Total non-current assets", ["12,250", "12,085"]),
    ("grand", "Total assets", ["19,100", "18,630"]),
])
y -= 20
y = statement(y, "Income statement", ["2024", "2023"], [
    ("item", "Revenue", ["24,310", "22,870"]),
    ("item", "Cost of sales", ["(15,220)", "(14,390)"]),
    ("item", "Operating expenses", ["(5,940)", "(5,615)"]),
    ("grand", "Total operating profit", ["3,250", "2,865"]),
])
c.setFont(SANS, 8)
c.drawString(72, 60, "The notes on pages 5 to 12 form part of these statements.")
c.drawRightString(W - 72, 40, "Page 1")
c.showPage()
c.save()
