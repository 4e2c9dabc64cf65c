#!/usr/bin/python3
"""Prints what the Word writer's tests look at in a .docx, one fact a line:
a key, a tab, the value as JSON. Opens the file with python-docx, an
independent reader, then reads the details from its XML. Keys:
  blocks              the body in order: "p:TEXT", "table", "picture", "end" where a
                      section ends (empty paragraphs, which only space or end sections, left out)
  narrowed            per run outside tables whose letters are narrowed: [text, percent]
  footer_pictures     per section: the content types of the pictures its footer shows
  pictures            per inline picture: [its part's name, its content type, width, height
                      in points, the paragraph's left indent in twips]
  indents             the left indent of each paragraph with text, in twips (0 when none)
  styles              per paragraph with text whose style is not Normal: [style name, text]
  sections            per section: [width, height, orientation] in points
  normal              the Normal style's font and size in points
  edges               per section: [its header's text, its footer's text]
  table.T.fits        whether the table's grid fits its section's text area
  table.T.bidi        whether the table is laid out right to left
  bold                the texts of bold runs outside tables
  rtl                 the texts of right-to-left paragraphs outside tables
  table.T.row.R       per cell: [text, grid span, vertical merge, bold, alignment, top border]
  table.T.repeat      how many leading rows repeat as a header on each page"""
import json
import sys

import docx
from docx.enum.section import WD_ORIENT
from docx.oxml.ns import qn


def put(key, value):
    print(key + "\t" + json.dumps(value, ensure_ascii=False))


def attr(element, path):
    found = element.find(path)
    return found.get(qn("w:val")) if found is not None else None


def text_width(section):
    size, margins = section.find(qn("w:pgSz")), section.find(qn("w:pgMar"))
    return int(size.get(qn("w:w"))) - int(margins.get(qn("w:left"))) - int(margins.get(qn("w:right")))


def paragraph_text(p):
    return "".join("\t" if t.tag == qn("w:tab") else t.text or "" for t in p.iter(qn("w:t"), qn("w:tab")))


def main():
    document = docx.Document(sys.argv[1])
    body = document.element.body
    blocks, indents, bold, rtl, styles, narrowed = [], [], [], [], [], []
    tables, fits, pending = [], [], []
    for child in body:
        section = child.find(qn("w:pPr") + "/" + qn("w:sectPr")) if child.tag == qn("w:p") else None
        if child.tag == qn("w:sectPr"):
            section = child
        if section is not None:
            room = text_width(section)
            fits.extend(width <= room for width in pending)
            pending = []
        if child.tag == qn("w:p"):
            if child.find(".//" + qn("wp:inline")) is not None:
                blocks.append("picture")
            if not paragraph_text(child):
                if section is not None:
                    blocks.append("end")
                continue
            blocks.append("p:" + paragraph_text(child))
            style = attr(child, qn("w:pPr") + "/" + qn("w:pStyle"))
            if style:
                styles.append([next(s.name for s in document.styles if s.style_id == style), paragraph_text(child)])
            if child.find(qn("w:pPr") + "/" + qn("w:bidi")) is not None:
                rtl.append(paragraph_text(child))
            ind = child.find(qn("w:pPr") + "/" + qn("w:ind"))
            indents.append(int(ind.get(qn("w:left"))) if ind is not None else 0)
            for run in child.iter(qn("w:r")):
                if run.find(qn("w:rPr") + "/" + qn("w:b")) is not None:
                    bold.append("".join(t.text or "" for t in run.iter(qn("w:t"))))
                scale = attr(run, qn("w:rPr") + "/" + qn("w:w"))
                if scale:
                    narrowed.append(["".join(t.text or "" for t in run.iter(qn("w:t"))), int(scale)])
            if section is not None:
                blocks.append("end")
        elif child.tag == qn("w:tbl"):
            blocks.append("table")
            tables.append(child)
            pending.append(sum(int(g.get(qn("w:w"))) for g in child.iter(qn("w:gridCol"))))
    put("blocks", blocks)
    put("styles", styles)
    put("sections", [[round(s.page_width.pt), round(s.page_height.pt),
                      "landscape" if s.orientation == WD_ORIENT.LANDSCAPE else "portrait"]
                     for s in document.sections])
    put("edges", [[" / ".join(p.text for p in s.header.paragraphs if p.text),
                    " / ".join(p.text for p in s.footer.paragraphs if p.text)] for s in document.sections])
    normal = document.styles["Normal"].font
    put("normal", [normal.name, normal.size.pt if normal.size else None])
    put("indents", indents)
    pictures = []
    for shape in document.inline_shapes:
        blip = shape._inline.graphic.graphicData.pic.blipFill.blip
        part = document.part.related_parts[blip.embed]
        ind = shape._inline.getparent().getparent().getparent().find(qn("w:pPr") + "/" + qn("w:ind"))
        pictures.append([str(part.partname), part.content_type, round(shape.width.pt), round(shape.height.pt),
                         int(ind.get(qn("w:left"))) if ind is not None else 0])
    put("pictures", pictures)
    put("footer_pictures", [[s.footer.part.related_parts[b.get(qn("r:embed"))].content_type
                             for b in s.footer._element.iter(qn("a:blip"))] for s in document.sections])
    put("bold", bold)
    put("narrowed", narrowed)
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
        put("table.%d.fits" % t, fits[t] if t < len(fits) else None)
        put("table.%d.bidi" % t, table.find(qn("w:tblPr") + "/" + qn("w:bidiVisual")) is not None)
    # python-docx's own view of the grid must agree with the XML: it raises on
    # spans that do not fit the grid.
    for table in document.tables:
        for row in table.rows:
            [cell.text for cell in row.cells]


if __name__ == "__main__":
    main()
