#!/usr/bin/python3
"""Prints what the writer's tests look at in a workbook, one fact a line:
a key, a tab, the value as JSON. Keys:
  sheets                          the sheet names in order
  SHEET!A1.value / .type          the cell's value; "s" text, "n" number, "f" formula
  SHEET!A1.format / .bold         number format, bold font
  SHEET!A1.top / .bottom          border styles, or null
  SHEET!A1.fill / .ink            solid fill and font colour as RRGGBB, when set
  SHEET!A1.align                  horizontal alignment, when set
  SHEET!A1.link                   the location an internal link points to
  SHEET.merged / .freeze          merged ranges, the top-left unfrozen cell
  SHEET.orientation / .fit        page orientation; pages wide x tall it is fitted to
  SHEET.print_rows / .header      rows repeated on every printed page; the page
                                  header as stored
  SHEET.right_to_left             the sheet reads from the right
  SHEET.width.B                   a set column width
  stored_strings                  the shared strings as stored, before a reader
                                  decodes "_xHHHH_" (openpyxl decodes more than
                                  the spreadsheet application does)
With "sheets" after the path, only the sheet names (quick on large workbooks).
Flat lines keep the C++ side free of a JSON parser."""
import json
import sys
import xml.etree.ElementTree as ET
import zipfile

import openpyxl


def put(key, value):
    print(key + "\t" + json.dumps(value, ensure_ascii=False, default=str))


def dump_cell(prefix, cell):
    put(prefix + ".value", cell.value)
    put(prefix + ".type", cell.data_type)
    put(prefix + ".format", cell.number_format)
    put(prefix + ".bold", bool(cell.font is not None and cell.font.b))
    put(prefix + ".top", cell.border.top.style if cell.border.top is not None else None)
    put(prefix + ".bottom", cell.border.bottom.style if cell.border.bottom is not None else None)
    if cell.fill is not None and cell.fill.fill_type == "solid":
        put(prefix + ".fill", str(cell.fill.fgColor.rgb)[-6:])
    if cell.font is not None and cell.font.color is not None and cell.font.color.rgb is not None:
        put(prefix + ".ink", str(cell.font.color.rgb)[-6:])
    if cell.hyperlink is not None:
        put(prefix + ".link", cell.hyperlink.location)
    if cell.alignment is not None and cell.alignment.horizontal is not None:
        put(prefix + ".align", cell.alignment.horizontal)


def stored_strings(path):
    ns = "{http://schemas.openxmlformats.org/spreadsheetml/2006/main}"
    with zipfile.ZipFile(path) as z:
        if "xl/sharedStrings.xml" not in z.namelist():
            return []
        root = ET.fromstring(z.read("xl/sharedStrings.xml"))
    return ["".join(t.text or "" for t in si.iter(ns + "t")) for si in root.iter(ns + "si")]


def stored_header(path, title):
    """The sheet's page header text as written in the file, codes and all."""
    ns = {"m": "http://schemas.openxmlformats.org/spreadsheetml/2006/main",
          "r": "http://schemas.openxmlformats.org/officeDocument/2006/relationships"}
    with zipfile.ZipFile(path) as z:
        book = ET.fromstring(z.read("xl/workbook.xml"))
        rels = ET.fromstring(z.read("xl/_rels/workbook.xml.rels"))
        sheet = next(s for s in book.iter("{%s}sheet" % ns["m"]) if s.get("name") == title)
        rid = sheet.get("{%s}id" % ns["r"])
        target = next(r.get("Target") for r in rels if r.get("Id") == rid)
        root = ET.fromstring(z.read("xl/" + target.lstrip("/").removeprefix("xl/")))
    header = root.find("m:headerFooter/m:oddHeader", ns)
    return header.text if header is not None else None


def main():
    if len(sys.argv) > 2 and sys.argv[2] == "sheets":
        put("sheets", openpyxl.load_workbook(sys.argv[1], read_only=True).sheetnames)
        return
    wb = openpyxl.load_workbook(sys.argv[1])
    put("sheets", wb.sheetnames)
    put("stored_strings", stored_strings(sys.argv[1]))
    for ws in wb.worksheets:
        for row in ws.iter_rows():
            for cell in row:
                styled = cell.border.top is not None and cell.border.top.style is not None
                if cell.value is not None or styled:
                    dump_cell(ws.title + "!" + cell.coordinate, cell)
        put(ws.title + ".merged", sorted(str(r) for r in ws.merged_cells.ranges))
        put(ws.title + ".freeze", ws.freeze_panes)
        put(ws.title + ".orientation", ws.page_setup.orientation)
        fitted = ws.sheet_properties.pageSetUpPr is not None and ws.sheet_properties.pageSetUpPr.fitToPage
        # Either count left out of the file means its default, one page.
        wide, tall = (1 if n is None else n for n in (ws.page_setup.fitToWidth, ws.page_setup.fitToHeight))
        put(ws.title + ".fit", f"{wide}x{tall}" if fitted else None)
        put(ws.title + ".print_rows", ws.print_title_rows)
        put(ws.title + ".header", stored_header(sys.argv[1], ws.title))
        put(ws.title + ".right_to_left", bool(ws.sheet_view.rightToLeft))
        for letter, dim in ws.column_dimensions.items():
            if dim.customWidth:
                put(ws.title + ".width." + letter, dim.width)


if __name__ == "__main__":
    main()
