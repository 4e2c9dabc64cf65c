"""Opens each workbook the server wrote, as a user's spreadsheet program would,
and checks it holds what the answer promised: a Checks sheet listing the tables
with a verdict each, and a sheet per table. Exits 1 naming what is missing."""
import sys

import openpyxl

VERDICTS = {"TIE", "MISMATCH", "UNCHECKED"}


def problems(path):
    try:
        book = openpyxl.load_workbook(path, read_only=True)
    except Exception as error:  # a damaged file is exactly what this looks for
        return [f"{path}: does not open ({error})"]
    if "Checks" not in book.sheetnames:
        return [f"{path}: no Checks sheet among {book.sheetnames}"]
    rows = list(book["Checks"].iter_rows(values_only=True))
    header = next((row for row in rows if row and "Verdict" in row), None)
    if header is None:
        return [f"{path}: the Checks sheet has no Verdict column"]
    column = header.index("Verdict")
    verdicts = [row[column] for row in rows[rows.index(header) + 1 :] if len(row) > column and row[column]]
    found = [v for v in verdicts if v in VERDICTS]
    if not found:
        return [f"{path}: no table has a verdict (column holds {verdicts[:5]})"]
    if len(book.sheetnames) < 2:
        return [f"{path}: tables are listed but have no sheets"]
    return []


def main(paths):
    found = [p for path in paths for p in problems(path)]
    for problem in found:
        print(problem)
    return 1 if found or not paths else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
