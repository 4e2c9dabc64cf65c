#!/usr/bin/python3
"""Tie-out on statements of common shapes, made here with known truth.

Draws small statements the way banks, card issuers, suppliers and annual reports
print them (bank with debit/credit and running balance, bank with one signed
column, card with CR lines, invoice with discount and two VAT rates, income
statements with costs in parentheses or printed positive under an expenses
heading, balance sheet with nested subtotals, cash flow, statement of changes in
equity, a transactions list carried forward onto a second page), in English,
German and French number styles. About a third of the files have their last
figure changed, so the file's truth is MISMATCH there and TIE elsewhere.

For every figure a reader would check, the engine's mark whose box holds it is
looked up, and per shape the benchmark prints: files, file verdict right,
figures, checked, right, false MISMATCH, MISMATCH found / true MISMATCH; then
verdict accuracy, mismatch precision and recall over all files.

usage: statement_shapes.py PALLIX_CORE [--count N] [--seed S] [--only SHAPE] [--keep DIR] [--rows]
Run with /usr/bin/python3 (reportlab from Debian).
"""

import argparse
import collections
import json
import os
import random
import subprocess
import sys
import tempfile
from decimal import Decimal, ROUND_HALF_UP

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tests", "support"))
import embedded_fonts  # noqa: E402
from reportlab.lib.pagesizes import A4  # noqa: E402
from reportlab.pdfbase.pdfmetrics import stringWidth  # noqa: E402
from reportlab.pdfgen import canvas  # noqa: E402

CENT = Decimal("0.01")
SIZE = 9
LEFT = 50
# How far a figure may stand outside a mark's box and still be inside it, in points.
SLACK = 2.0


def money(rng, low, high):
    return Decimal(rng.randint(int(low * 100), int(high * 100))) / 100


def group(digits, sep):
    out = ""
    while len(digits) > 3:
        out = sep + digits[-3:] + out
        digits = digits[:-3]
    return digits + out


def fmt(value, style, negative="minus", decimals=2):
    """A figure as printed in the style's number format."""
    q = value.quantize(Decimal(1).scaleb(-decimals), rounding=ROUND_HALF_UP)
    whole, _, frac = f"{abs(q):.{decimals}f}".partition(".")
    sep, mark = {"en": (",", "."), "de": (".", ","), "fr": (" ", ",")}[style]
    text = group(whole, sep) + (mark + frac if decimals else "")
    if q < 0:
        text = {"minus": "-" + text, "parens": "(" + text + ")", "cr": text + " CR"}[negative]
    return text


class Sheet:
    """Pages being drawn, and the figures a reader would check on them."""

    def __init__(self, path, ruled=False):
        embedded_fonts.register()
        self.ruled = ruled  # a hairline under every row, as many banks print
        self.canvas = canvas.Canvas(path, pagesize=A4)
        self.page = 1
        self.y = 60.0
        self.figures = []

    def new_page(self):
        self.canvas.showPage()
        self.page += 1
        self.y = 60.0

    def put(self, x, text, bold=False, right=False):
        font = embedded_fonts.SANS_BOLD if bold else embedded_fonts.SANS
        self.canvas.setFont(font, SIZE)
        width = stringWidth(text, font, SIZE)
        x0 = x - width if right else x
        self.canvas.drawString(x0, A4[1] - self.y, text)
        return (x0, self.y - SIZE * 0.8, x0 + width, self.y + SIZE * 0.25)

    def line(self, text, bold=False, gap=14):
        self.put(LEFT, text, bold)
        self.y += gap

    def rule_under(self, x0, x1):
        self.canvas.setLineWidth(0.4)
        y = A4[1] - self.y - 3.5
        self.canvas.line(x0, y, x1, y)

    def row(self, cells, columns, bold=False, check=(), expected="TIE", kind="", changed=None):
        """cells: texts per column; columns: (x, right-aligned); check: columns holding checked figures,
        all expected to tie except the column `changed`, which carries `expected`."""
        for i, text in enumerate(cells):
            if text:
                box = self.put(columns[i][0], text, bold, columns[i][1])
                if i in check:
                    verdict = expected if changed is None or changed == i else "TIE"
                    self.figures.append({"page": self.page, "box": box, "label": cells[0] or cells[1],
                                         "printed": text, "expected": verdict, "kind": kind})
        if self.ruled:
            self.rule_under(LEFT - 4, max(x for x, _ in columns) + 4)
        self.y += 13

    def save(self):
        self.canvas.save()


def doctor(rng, value):
    """`value` changed the way a typing slip changes it, at a digit the figure prints."""
    steps = [Decimal(1), Decimal(10), Decimal(100)]
    if value != value.to_integral_value() or value.as_tuple().exponent < 0:
        steps.append(Decimal("0.10"))
    return value + rng.choice(steps) * rng.choice([1, -1])


WORDS = {
    "en": dict(date="Date", text="Description", debit="Debit", credit="Credit", balance="Balance",
               amount="Amount", opening="Opening balance", closing="Closing balance", total="Total",
               cf="Carried forward", bf="Brought forward"),
    "de": dict(date="Datum", text="Buchungstext", debit="Soll", credit="Haben", balance="Saldo",
               amount="Betrag", opening="Anfangssaldo", closing="Endsaldo", total="Summe",
               cf="Übertrag", bf="Übertrag"),
    "fr": dict(date="Date", text="Libellé", debit="Débit", credit="Crédit", balance="Solde",
               amount="Montant", opening="Solde initial", closing="Solde final", total="Total",
               cf="À reporter", bf="Report"),
}
PAYEES = ["Grocery store", "Salary", "Rent", "Electricity", "Transfer", "Card payment", "Insurance",
          "Phone bill", "Restaurant", "Fuel", "Pharmacy", "Refund", "Interest", "Bank fee"]


def dates(rng, n):
    days = sorted(rng.sample(range(1, 29), n)) if n <= 28 else sorted(rng.choices(range(1, 29), k=n))
    month = rng.randint(1, 12)
    return [f"{d:02d}.{month:02d}.2024" for d in days]


def heading(sheet, title, rng):
    sheet.line("Northwind Trading Ltd", bold=True)
    sheet.line(f"Account {rng.randint(10000000, 99999999)}")
    sheet.line(title, bold=True, gap=22)


def bank_debit_credit(sheet, rng, style, doctored, carried=False):
    w = WORDS[style]
    heading(sheet, "Statement of account", rng)
    cols = [(LEFT, False), (LEFT + 60, False), (360, True), (430, True), (510, True)]
    sheet.row([w["date"], w["text"], w["debit"], w["credit"], w["balance"]], cols, bold=True)
    balance = money(rng, 200, 5000)
    opening = balance
    sheet.row(["", w["opening"], "", "", fmt(balance, style)], cols)
    n = rng.randint(18, 26) if carried else rng.randint(5, 12)
    debits = credits = Decimal(0)
    page_debits = page_credits = Decimal(0)
    split = n // 2 if carried else None
    for i, d in enumerate(dates(rng, n)):
        if carried and i == split:
            sheet.row(["", w["cf"], fmt(page_debits, style), fmt(page_credits, style), ""], cols, bold=True,
                      check={2, 3}, kind="cross-page")
            sheet.new_page()
            sheet.row([w["date"], w["text"], w["debit"], w["credit"], w["balance"]], cols, bold=True)
            sheet.row(["", w["bf"], fmt(page_debits, style), fmt(page_credits, style), ""], cols, bold=True)
        amount = money(rng, 5, 900)
        is_credit = rng.random() < 0.35
        balance += amount if is_credit else -amount
        if is_credit:
            credits += amount
            page_credits += amount
        else:
            debits += amount
            page_debits += amount
        sheet.row([d, rng.choice(PAYEES), "" if is_credit else fmt(amount, style),
                   fmt(amount, style) if is_credit else "", fmt(balance, style)], cols,
                  check={4} if i else set(), kind="running-balance")
    sheet.row(["", w["total"], fmt(debits, style), fmt(credits, style), ""], cols, bold=True, check={2, 3},
              kind="cross-page" if carried else "sum")
    closing = opening + credits - debits
    printed = doctor(rng, closing) if doctored else closing
    sheet.row(["", w["closing"], "", "", fmt(printed, style)], cols, bold=True, check={4},
              expected="MISMATCH" if doctored else "TIE", kind="roll-forward")


def bank_signed(sheet, rng, style, doctored):
    w = WORDS[style]
    heading(sheet, "Account statement", rng)
    cols = [(LEFT, False), (LEFT + 60, False), (420, True), (510, True)]
    sheet.row([w["date"], w["text"], w["amount"], w["balance"]], cols, bold=True)
    balance = money(rng, 200, 5000)
    sheet.row(["", w["opening"], "", fmt(balance, style)], cols)
    for i, d in enumerate(dates(rng, rng.randint(5, 12))):
        amount = money(rng, 5, 900) * (1 if rng.random() < 0.35 else -1)
        balance += amount
        sheet.row([d, rng.choice(PAYEES), fmt(amount, style), fmt(balance, style)], cols,
                  check={3} if i else set(), kind="running-balance")
    printed = doctor(rng, balance) if doctored else balance
    sheet.row(["", w["closing"], "", fmt(printed, style)], cols, bold=True, check={3},
              expected="MISMATCH" if doctored else "TIE", kind="roll-forward")


def card_cr(sheet, rng, style, doctored):
    heading(sheet, "Credit card statement", rng)
    cols = [(LEFT, False), (LEFT + 60, False), (510, True)]
    sheet.row(["Date", "Transaction details", "Amount"], cols, bold=True)
    previous = money(rng, 100, 3000)
    sheet.row(["", "Previous balance", fmt(previous, style)], cols)
    owed = previous
    for d in dates(rng, rng.randint(5, 12)):
        if rng.random() < 0.25:
            amount = -money(rng, 50, 1000)
            label = "Payment - thank you"
        else:
            amount = money(rng, 3, 400)
            label = rng.choice(PAYEES)
        owed += amount
        sheet.row([d, label, fmt(amount, style, "cr")], cols)
    printed = doctor(rng, owed) if doctored else owed
    sheet.row(["", "New balance", fmt(printed, style, "cr")], cols, bold=True, check={2},
              expected="MISMATCH" if doctored else "TIE", kind="roll-forward")


def invoice(sheet, rng, style, doctored):
    labels = {"en": ("Subtotal", "Discount", "VAT", "Total", "Paid", "Amount due"),
              "de": ("Zwischensumme", "Rabatt", "USt.", "Gesamtbetrag", "Anzahlung", "Zahlbetrag"),
              "fr": ("Total HT", "Remise", "TVA", "Total TTC", "Acompte", "Net à payer")}[style]
    sheet.line("Northwind Trading Ltd", bold=True)
    sheet.line(f"Invoice {rng.randint(1000, 9999)}", bold=True, gap=22)
    cols = [(LEFT, False), (330, True), (400, True), (450, True), (520, True)]
    sheet.row(["Description", "Qty", "Unit price", "VAT %", "Amount"], cols, bold=True)
    rates = [Decimal(19), Decimal(7)] if style == "de" else [Decimal(20), Decimal("5.5")]
    base = {r: Decimal(0) for r in rates}
    for _ in range(rng.randint(3, 7)):
        qty = rng.randint(1, 20)
        price = money(rng, 1, 200)
        rate = rng.choice(rates)
        amount = qty * price
        base[rate] += amount
        sheet.row([rng.choice(["Paper", "Toner", "Service hour", "Cable", "Desk lamp", "Licence"]), str(qty),
                   fmt(price, style), fmt(rate, style, decimals=1), fmt(amount, style)], cols, check={4},
                  kind="derived")
    sheet.y += 8
    subtotal = sum(base.values())
    # Totals labels under the descriptions, or set against the rates column's right edge.
    tcols = rng.choice([[(LEFT, False), (520, True)], [(450, True), (520, True)]])
    sheet.row([labels[0], fmt(subtotal, style)], tcols, check={1}, kind="sum")
    discount = (subtotal * Decimal("0.02")).quantize(CENT, rounding=ROUND_HALF_UP)
    sheet.row([labels[1] + " 2%", fmt(-discount, style)], tcols)
    net = subtotal - discount
    tax_total = Decimal(0)
    for rate in rates:
        share = (base[rate] * (1 - Decimal("0.02"))).quantize(CENT, rounding=ROUND_HALF_UP)
        tax = (share * rate / 100).quantize(CENT, rounding=ROUND_HALF_UP)
        tax_total += tax
        sheet.row([f"{labels[2]} {fmt(rate, style, decimals=1)}% / {fmt(share, style)}", fmt(tax, style)], tcols)
    gross = net + tax_total
    sheet.row([labels[3], fmt(gross, style)], tcols, bold=True, check={1}, kind="net+tax")
    paid = money(rng, 0, float(gross) / 2)
    sheet.row([labels[4], fmt(-paid, style)], tcols)
    due = gross - paid
    printed = doctor(rng, due) if doctored else due
    sheet.row([labels[5], fmt(printed, style)], tcols, bold=True, check={1},
              expected="MISMATCH" if doctored else "TIE", kind="derived")


def two_years(rng, low, high):
    return [money(rng, low, high).quantize(Decimal(1)) for _ in range(2)]


def income_statement(sheet, rng, style, doctored, costs_positive=False):
    heading(sheet, "Income statement for the year ended 31 December 2024", rng)
    cols = [(LEFT, False), (420, True), (510, True)]
    sheet.row(["", "2024", "2023"], cols, bold=True)
    neg = "minus" if costs_positive else "parens"

    def show(v):
        return [fmt(x, style, neg, 0) for x in v]

    if costs_positive:
        income = [("Revenue", two_years(rng, 50000, 90000)), ("Other income", two_years(rng, 100, 5000))]
        expenses = [(name, two_years(rng, 1000, 15000)) for name in
                    ("Cost of materials", "Staff costs", "Depreciation", "Other operating expenses")]
        sheet.row(["Income", "", ""], cols, bold=True)
        for name, v in income:
            sheet.row([name] + show(v), cols)
        total_income = [sum(v[i] for _, v in income) for i in range(2)]
        sheet.row(["Total income"] + show(total_income), cols, bold=True, check={1, 2}, kind="sum")
        sheet.row(["Expenses", "", ""], cols, bold=True)
        for name, v in expenses:
            sheet.row([name] + show(v), cols)
        total_expenses = [sum(v[i] for _, v in expenses) for i in range(2)]
        sheet.row(["Total expenses"] + show(total_expenses), cols, bold=True, check={1, 2}, kind="sum")
        result = [total_income[i] - total_expenses[i] for i in range(2)]
        label = "Net income for the year"
    else:
        revenue = two_years(rng, 50000, 90000)
        cost = [-x for x in two_years(rng, 10000, 30000)]
        sheet.row(["Revenue"] + show(revenue), cols)
        sheet.row(["Cost of sales"] + show(cost), cols)
        gross = [revenue[i] + cost[i] for i in range(2)]
        sheet.row(["Gross profit"] + show(gross), cols, bold=True, check={1, 2}, kind="derived")
        opex = [(name, [-x for x in two_years(rng, 1000, 8000)]) for name in
                ("Distribution costs", "Administrative expenses")]
        for name, v in opex:
            sheet.row([name] + show(v), cols)
        operating = [gross[i] + sum(v[i] for _, v in opex) for i in range(2)]
        sheet.row(["Operating profit"] + show(operating), cols, bold=True, check={1, 2}, kind="derived")
        finance = [-x for x in two_years(rng, 100, 2000)]
        sheet.row(["Finance costs"] + show(finance), cols)
        before_tax = [operating[i] + finance[i] for i in range(2)]
        sheet.row(["Profit before tax"] + show(before_tax), cols, bold=True, check={1, 2}, kind="derived")
        tax = [-(x * Decimal("0.25")).quantize(Decimal(1)) for x in before_tax]
        sheet.row(["Income tax expense"] + show(tax), cols)
        result = [before_tax[i] + tax[i] for i in range(2)]
        label = "Profit for the year"
    printed = [doctor(rng, result[0]).quantize(Decimal(1)) if doctored else result[0], result[1]]
    sheet.row([label] + show(printed), cols, bold=True, check={1, 2}, expected="MISMATCH" if doctored else "TIE",
              kind="derived", changed=1)


def balance_sheet(sheet, rng, style, doctored):
    heading(sheet, "Balance sheet at 31 December 2024", rng)
    cols = [(LEFT, False), (420, True), (510, True)]
    sheet.row(["", "2024", "2023"], cols, bold=True)

    def block(title, names, total_label, low, high):
        sheet.row([title, "", ""], cols, bold=True)
        values = [(n, two_years(rng, low, high)) for n in names]
        for n, v in values:
            sheet.row([n] + [fmt(x, style, decimals=0) for x in v], cols)
        total = [sum(v[i] for _, v in values) for i in range(2)]
        sheet.row([total_label] + [fmt(x, style, decimals=0) for x in total], cols, bold=True, check={1, 2},
                  kind="sum")
        return total

    current = block("Current assets", ["Cash", "Trade receivables", "Inventories"], "Total current assets",
                    1000, 20000)
    fixed = block("Non-current assets", ["Property, plant and equipment", "Intangible assets"],
                  "Total non-current assets", 5000, 50000)
    assets = [current[i] + fixed[i] for i in range(2)]
    sheet.row(["Total assets"] + [fmt(x, style, decimals=0) for x in assets], cols, bold=True, check={1, 2},
              kind="total-of-subtotals")
    liabilities = block("Liabilities", ["Trade payables", "Borrowings", "Provisions"], "Total liabilities",
                        1000, 15000)
    sheet.row(["Equity", "", ""], cols, bold=True)
    capital = two_years(rng, 1000, 5000)
    sheet.row(["Share capital"] + [fmt(x, style, decimals=0) for x in capital], cols)
    retained = [assets[i] - liabilities[i] - capital[i] for i in range(2)]
    sheet.row(["Retained earnings"] + [fmt(x, style, decimals=0) for x in retained], cols)
    equity = [capital[i] + retained[i] for i in range(2)]
    sheet.row(["Total equity"] + [fmt(x, style, decimals=0) for x in equity], cols, bold=True, check={1, 2},
              kind="sum")
    both = [liabilities[i] + equity[i] for i in range(2)]
    printed = [doctor(rng, both[0]).quantize(Decimal(1)) if doctored else both[0], both[1]]
    sheet.row(["Total liabilities and equity"] + [fmt(x, style, decimals=0) for x in printed], cols, bold=True,
              check={1, 2}, expected="MISMATCH" if doctored else "TIE", kind="total-of-subtotals", changed=1)


def cash_flow(sheet, rng, style, doctored):
    heading(sheet, "Statement of cash flows for the year ended 31 December 2024", rng)
    cols = [(LEFT, False), (420, True), (510, True)]
    sheet.row(["", "2024", "2023"], cols, bold=True)

    def show(v):
        return [fmt(x, style, "parens", 0) for x in v]

    def signed(low, high):
        return [x * rng.choice([1, -1]) for x in two_years(rng, low, high)]

    sections = [("Cash flows from operating activities", ["Profit for the year", "Depreciation",
                                                         "Change in receivables", "Change in payables"],
                 "Net cash from operating activities"),
                ("Cash flows from investing activities", ["Purchase of equipment", "Sale of investments"],
                 "Net cash used in investing activities"),
                ("Cash flows from financing activities", ["Proceeds from borrowings", "Dividends paid"],
                 "Net cash from financing activities")]
    nets = []
    for title, names, total in sections:
        sheet.row([title, "", ""], cols, bold=True)
        values = [(n, signed(100, 9000)) for n in names]
        for n, v in values:
            sheet.row([n] + show(v), cols)
        net = [sum(v[i] for _, v in values) for i in range(2)]
        nets.append(net)
        sheet.row([total] + show(net), cols, bold=True, check={1, 2}, kind="sum")
    change = [sum(n[i] for n in nets) for i in range(2)]
    sheet.row(["Net increase (decrease) in cash"] + show(change), cols, bold=True, check={1, 2},
              kind="total-of-subtotals")
    opening = [x + 30000 for x in two_years(rng, 1000, 9000)]
    sheet.row(["Cash at beginning of year"] + show(opening), cols)
    closing = [opening[i] + change[i] for i in range(2)]
    printed = [doctor(rng, closing[0]).quantize(Decimal(1)) if doctored else closing[0], closing[1]]
    sheet.row(["Cash at end of year"] + show(printed), cols, bold=True, check={1, 2},
              expected="MISMATCH" if doctored else "TIE", kind="roll-forward", changed=1)


def equity_changes(sheet, rng, style, doctored):
    heading(sheet, "Statement of changes in equity", rng)
    cols = [(LEFT, False), (330, True), (420, True), (510, True)]
    sheet.row(["", "Share capital", "Retained earnings", "Total"], cols, bold=True)

    def show(v):
        return [fmt(x, style, "parens", 0) for x in v]

    opening = [money(rng, 1000, 5000).quantize(Decimal(1)), money(rng, 5000, 40000).quantize(Decimal(1))]
    sheet.row(["Balance at 1 January 2024"] + show(opening + [sum(opening)]), cols, bold=True)
    moves = [("Profit for the year", [Decimal(0), money(rng, 1000, 9000).quantize(Decimal(1))]),
             ("Dividends", [Decimal(0), -money(rng, 100, 900).quantize(Decimal(1))]),
             ("Issue of shares", [money(rng, 100, 900).quantize(Decimal(1)), Decimal(0)])]
    for name, v in moves:
        sheet.row([name] + [fmt(x, style, "parens", 0) if x else "-" for x in v] +
                  [fmt(sum(v), style, "parens", 0)], cols, check={3}, kind="sum")
    closing = [opening[i] + sum(v[i] for _, v in moves) for i in range(2)]
    total = sum(closing)
    printed = doctor(rng, total).quantize(Decimal(1)) if doctored else total
    sheet.row(["Balance at 31 December 2024"] + show(closing) + [fmt(printed, style, "parens", 0)], cols,
              bold=True, check={1, 2, 3}, expected="MISMATCH" if doctored else "TIE", kind="roll-forward",
              changed=3)


SHAPES = {
    "bank-debit-credit": bank_debit_credit,
    "bank-signed": bank_signed,
    "card-cr": card_cr,
    "invoice": invoice,
    "income-parentheses": income_statement,
    "income-expenses-heading": lambda s, r, st, d: income_statement(s, r, st, d, costs_positive=True),
    "balance-sheet": balance_sheet,
    "cash-flow": cash_flow,
    "equity-changes": equity_changes,
    "two-page-carried": lambda s, r, st, d: bank_debit_credit(s, r, st, d, carried=True),
}


def run_engine(core, pdf, out):
    done = subprocess.run([core, pdf, "-o", out, "--no-report", "--json"], capture_output=True, text=True)
    marks, verdicts = [], []
    for line in done.stdout.splitlines():
        if line.startswith("{"):
            record = json.loads(line)
            for table in record.get("tables", []):
                verdicts.append(table.get("verdict"))
                marks.extend(table.get("marks", []))
    verdict = "MISMATCH" if "MISMATCH" in verdicts else "TIE" if "TIE" in verdicts else "UNCHECKED"
    return marks, verdict


def mark_on(figure, marks):
    x0, y0, x1, y1 = figure["box"]
    for mark in marks:
        m = mark["box"]
        if mark["page"] == figure["page"] and x0 >= m[0] - SLACK and x1 <= m[2] + SLACK \
                and y0 >= m[1] - SLACK and y1 <= m[3] + SLACK:
            return mark["verdict"]
    return None


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("core")
    parser.add_argument("--count", type=int, default=12, help="files per shape")
    parser.add_argument("--seed", type=int, default=7)
    parser.add_argument("--only", default="")
    parser.add_argument("--keep", help="keep the PDFs made in this folder")
    parser.add_argument("--rows", action="store_true", help="print every figure the engine got wrong")
    args = parser.parse_args()
    per_shape = collections.defaultdict(collections.Counter)
    with tempfile.TemporaryDirectory() as scratch:
        folder = args.keep or scratch
        os.makedirs(folder, exist_ok=True)
        for shape, draw in SHAPES.items():
            if args.only not in shape:
                continue
            rng = random.Random(f"{args.seed}-{shape}")  # each shape's files stay the same under --only
            for n in range(args.count):
                style = rng.choice(["en", "de", "fr"])
                doctored = rng.random() < 0.35
                ruled = rng.random() < 0.4
                pdf = os.path.join(folder, f"{shape}-{n:02d}-{style}{'-ruled' if ruled else ''}"
                                           f"{'-doctored' if doctored else ''}.pdf")
                sheet = Sheet(pdf, ruled)
                draw(sheet, rng, style, doctored)
                sheet.save()
                marks, verdict = run_engine(args.core, pdf, scratch)
                c = per_shape[shape]
                expected_file = "MISMATCH" if doctored else "TIE"
                c["files"] += 1
                c["file right"] += verdict == expected_file
                c["said MISMATCH"] += verdict == "MISMATCH"
                c["doctored"] += doctored
                c["doctored found"] += doctored and verdict == "MISMATCH"
                for figure in sheet.figures:
                    said = mark_on(figure, marks)
                    c["figures"] += 1
                    c["checked"] += said is not None
                    c["right"] += said == figure["expected"]
                    c["false MISMATCH"] += said == "MISMATCH" and figure["expected"] == "TIE"
                    c["true MISMATCH"] += figure["expected"] == "MISMATCH"
                    c["MISMATCH found"] += said == "MISMATCH" and figure["expected"] == "MISMATCH"
                    if args.rows and said != figure["expected"]:
                        print(f"{said or '-':9} {figure['expected']:9} {figure['kind']:18} "
                              f"{os.path.basename(pdf)} p{figure['page']} {figure['label'][:34]!r} {figure['printed']}")
    columns = ["files", "file right", "figures", "checked", "right", "false MISMATCH", "MISMATCH found",
               "true MISMATCH"]
    print(f"{'shape':24}" + "".join(f"{c:>15}" for c in columns))
    total = collections.Counter()
    for shape, c in per_shape.items():
        total.update(c)
        print(f"{shape:24}" + "".join(f"{c[col]:>15}" for col in columns))
    print(f"{'overall':24}" + "".join(f"{total[col]:>15}" for col in columns))
    if total["files"]:
        precision = total["doctored found"] / total["said MISMATCH"] if total["said MISMATCH"] else 0.0
        recall = total["doctored found"] / total["doctored"] if total["doctored"] else 0.0
        print(f"file verdict accuracy {total['file right'] / total['files']:.2f}  "
              f"mismatch precision {precision:.2f}  mismatch recall {recall:.2f}  "
              f"figures checked {total['checked'] / total['figures']:.2f}  right {total['right'] / total['figures']:.2f}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
