#!/usr/bin/python3
"""Prints what the Word writer's tests look at in a .docx, one fact a line:
a key, a tab, the value as JSON. Opens the file with python-docx, an
independent reader, then reads the details from its XML. Keys:
  blocks              the body in order: "p:TEXT", "break" (a page break), "table"
  indents             the left indent of each paragraph, in twips (0 when none)
  bold                the texts of bold runs outside tables
  rtl                 the texts of right-to-left paragraphs outside tables
  table.T.row.R       per cell: [text, grid span, vertical merge, bold, alignment, top border]
  table.T.repeat      how many leading rows repeat as a header on each page"""
import json
import sys

import docx
from docx.oxml.ns import qn


def put(key, value):
    print(key + "\t" + json.dumps(value, ensure_ascii=False))


def attr(element, path):
    found = element.find(path)
    return found.get(qn("w:val")) if found is not None else None


def paragraph_text(p):
    return "".join(t.text or "" for t in p.iter(qn("w:t")))


def main():
    document = docx.Document(sys.argv[1])
    body = document.element.body
    blocks, indents, bold, rtl = [], [], [], []
    tables = []
    for child in body:
        if child.tag == qn("w:p"):
            if child.find(".//" + qn("w:br")) is not None and child.find(".//" + qn("w:br")).get(qn("w:type")) == "page":
                blocks.append("break")
                continue
            blocks.append("p:" + paragraph_text(child))
            if child.find(qn("w:pPr") + "/" + qn("w:bidi")) is not None:
                rtl.append(paragraph_text(child))
            ind = child.find(qn("w:pPr") + "/" + qn("w:ind"))
            indents.append(int(ind.get(qn("w:left"))) if ind is not None else 0)
            for run in child.iter(qn("w:r")):
                if run.find(qn("w:rPr") + "/" + qn("w:b")) is not None:
                    bold.append("".join(t.text or "" for t in run.iter(qn("w:t"))))
        elif child.tag == qn("w:tbl"):
            blocks.append("table")
            tables.append(child)
    put("blocks", blocks)
    put("indents", indents)
    put("bold", bold)
    put("rtl", rtl)
    for t, table in enumerate(tables):
        repeat = 0
        for r, row in enumerate(table.findall(qn("w:tr"))):
            cells = []
            for tc in row.findall(qn("w:tc")):
                pr = tc.find(qn("w:tcPr"))
                span = attr(pr, qn("w:gridSpan")) if pr is not None else None
                vmerge = pr.find(qn("w:vMerge")) if pr is not None else None
                top = pr.find(qn("w:tcBorders") + "/" + qn("w:top")) if pr is not None else None
                cells.append([
                    paragraph_text(tc),
                    int(span) if span else 1,
                    None if vmerge is None else (vmerge.get(qn("w:val")) or "continue"),
                    tc.find(".//" + qn("w:b")) is not None,
                    attr(tc, ".//" + qn("w:jc")),
                    top.get(qn("w:val")) if top is not None else None,
                ])
            put("table.%d.row.%d" % (t, r), cells)
            if row.find(qn("w:trPr") + "/" + qn("w:tblHeader")) is not None and repeat == r:
                repeat += 1
        put("table.%d.repeat" % t, repeat)
    # python-docx's own view of the grid must agree with the XML: it raises on
    # spans that do not fit the grid.
    for table in document.tables:
        for row in table.rows:
            [cell.text for cell in row.cells]


if __name__ == "__main__":
    main()
