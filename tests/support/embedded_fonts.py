"""Fonts for the PDFs the tests and benchmarks make, embedded in every file.

reportlab's standard fonts are only named in the PDF, so whoever renders the page
substitutes a font of their own machine, and the picture stops matching the text
layer's boxes. Liberation Sans has Helvetica's metrics, so text set with it lands
where Helvetica's would. Debian's fonts-liberation2 (scripts/install-deps.sh)."""
from pathlib import Path

from reportlab import rl_config
from reportlab.lib.fonts import addMapping
from reportlab.pdfbase import pdfmetrics
from reportlab.pdfbase.ttfonts import TTFont

FOLDER = Path("/usr/share/fonts/truetype/liberation2")

SANS = "Sans"
SANS_BOLD = "Sans-Bold"
SANS_ITALIC = "Sans-Italic"
SANS_BOLD_ITALIC = "Sans-BoldItalic"

_FILES = {
    SANS: "LiberationSans-Regular.ttf",
    SANS_BOLD: "LiberationSans-Bold.ttf",
    SANS_ITALIC: "LiberationSans-Italic.ttf",
    SANS_BOLD_ITALIC: "LiberationSans-BoldItalic.ttf",
}


def register():
    """Makes the four faces known to reportlab (canvas and platypus alike)."""
    for name, file in _FILES.items():
        if name not in pdfmetrics.getRegisteredFontNames():
            path = FOLDER / file
            if not path.is_file():
                raise SystemExit(f"{path} is missing: run scripts/install-deps.sh")
            pdfmetrics.registerFont(TTFont(name, str(path)))
    addMapping(SANS, 0, 0, SANS)
    addMapping(SANS, 1, 0, SANS_BOLD)
    addMapping(SANS, 0, 1, SANS_ITALIC)
    addMapping(SANS, 1, 1, SANS_BOLD_ITALIC)
    # A canvas names its starting font on every page, drawn with or not.
    rl_config.canvas_basefontname = SANS


register()
