#!/usr/bin/python3
"""How many checked totals the workbook's Checks sheet can redo live.

Converts every PDF of a folder (default: realstatements of the shared data),
reads each workbook's Checks sheet and counts, per kind of check, the checked
totals and those whose "Recomputed" cell is a formula rather than a plain
number. With --recalc, every workbook is saved again without its cached
results and recalculated by headless LibreOffice Calc, and the formulas whose
result differs from the engine's computed amount are counted (should be 0).

usage: checks_formulas.py PALLIX_CORE [--data DIR] [--recalc]
Run with /usr/bin/python3."""
import argparse
import collections
import csv
import os
import subprocess
import sys
import tempfile
from pathlib import Path

import openpyxl

HERE = Path(__file__).resolve().parent
DEFAULT_DATA = HERE.parents[2] / "shared" / "data" / "realstatements"
CSV_FILTER = "csv:Text - txt - csv (StarCalc):44,34,76,1,,0,false,true,false"
NOISE = 1e-6


def checked_rows(book):
    rows = list(book["Checks"].iter_rows(values_only=True))
    header = next((i for i, r in enumerate(rows) if r and r[0] == "Page" and "Recomputed" in r), None)
    if header is None:
        return [], None, None
    names = rows[header]
    kind_at, computed_at, formula_at = names.index("Check"), names.index("Computed"), names.index("Recomputed")
    found = []
    for number, row in enumerate(rows[header + 1 :], start=header + 2):
        if not isinstance(row[0], int):
            continue
        found.append((number, row[kind_at], row[computed_at], row[formula_at]))
    return found, formula_at, computed_at


def recalculated(xlsx_files, folder):
    bare = Path(folder) / "bare"
    bare.mkdir()
    for path in xlsx_files:
        openpyxl.load_workbook(path).save(bare / path.name)
    profile = Path(folder) / "profile"
    subprocess.run(["soffice", f"-env:UserInstallation=file://{profile}", "--headless", "--convert-to", CSV_FILTER,
                    "--outdir", str(bare)] + [str(bare / p.name) for p in xlsx_files],
                   check=True, capture_output=True)
    out = {}
    for path in xlsx_files:
        with open(bare / (path.stem + ".csv"), newline="", encoding="utf-8") as f:
            out[path.name] = list(csv.reader(f))
    return out


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("core")
    parser.add_argument("--data", default=str(DEFAULT_DATA))
    parser.add_argument("--recalc", action="store_true")
    args = parser.parse_args()
    with tempfile.TemporaryDirectory(prefix="pallix-formulas-") as folder:
        out = Path(folder) / "out"
        subprocess.run([args.core, args.data, "-o", str(out), "--no-report"], capture_output=True)
        files = sorted(out.glob("*.xlsx"))
        totals, live = collections.Counter(), collections.Counter()
        per_file = {}
        for path in files:
            rows, formula_at, _ = checked_rows(openpyxl.load_workbook(path))
            per_file[path.name] = rows
            for _, kind, _, formula in rows:
                totals[kind] += 1
                live[kind] += isinstance(formula, str) and formula.startswith("=")
        print(f"{'check':24}{'totals':>8}{'formulas':>10}{'share':>8}")
        for kind in sorted(totals):
            print(f"{kind:24}{totals[kind]:8}{live[kind]:10}{100 * live[kind] / totals[kind]:7.0f}%")
        all_totals, all_live = sum(totals.values()), sum(live.values())
        print(f"{'overall':24}{all_totals:8}{all_live:10}{100 * all_live / max(1, all_totals):7.0f}%")
        if args.recalc:
            sheets = recalculated(files, folder)
            wrong = 0
            for name, rows in per_file.items():
                header = next(r for r in sheets[name] if r and r[0] == "Page" and "Recomputed" in r)
                at = header.index("Recomputed")
                for number, _, computed, formula in rows:
                    if not (isinstance(formula, str) and formula.startswith("=")):
                        continue
                    shown = sheets[name][number - 1][at]
                    try:
                        ok = abs(float(shown) - computed) <= NOISE * max(1.0, abs(computed))
                    except (ValueError, TypeError):
                        ok = False
                    if not ok:
                        wrong += 1
                        print(f"  {name} row {number}: {formula} gave {shown!r}, the engine {computed}")
            print(f"recalculated by LibreOffice: {all_live - wrong} of {all_live} formulas give the engine's amount")


if __name__ == "__main__":
    sys.exit(main())
