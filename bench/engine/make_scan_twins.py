#!/usr/bin/python3
"""Scans of text twins: pages of the shared text PDFs drawn to pixels, degraded
as a scanner would (a turn of 0.5-2 degrees, blur, noise, JPEG at quality
40-70, 200 or 300 dpi) and wrapped as one-page image-only PDFs, each beside a
one-page copy of the text page it was made from.

The pages are those with ground-truth tables (MANIFEST.tsv) and those with
hand-checked totals (realstatements/truth.tsv). Every degradation comes from a
seed made of the page's name, so a run makes the same files every time.

usage: make_scan_twins.py OUT_DIR [--data DIR] [--only SUBSTRING] [--every N]
  --every N   keep every Nth page of each list (a quicker, smaller set)
Writes OUT_DIR/twins.tsv (one line a scan) and the PDFs it names. The files are
large: write them outside the repository.
Run with /usr/bin/python3 (Debian's Pillow, python3-pil).
"""

import argparse
import csv
import os
import subprocess
import sys
from concurrent.futures import ProcessPoolExecutor

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "tests", "support"))
import scan_degrade  # noqa: E402

DEFAULT_DATA = os.path.normpath(os.path.join(HERE, "..", "..", "..", "shared", "data"))
# Sources that are pictures already: they have no text to be the twin of a scan.
SCANNED_ALREADY = {"scanned"}
COLUMNS = ["scan", "twin", "source", "file", "page", "dpi", "skew_degrees", "blur_radius", "noise", "jpeg_quality"]


def pages_to_scan(data, only, every):
    """(source, file relative to data, page), ground-truth pages first."""
    pages = []
    with open(os.path.join(data, "MANIFEST.tsv"), encoding="utf-8") as f:
        for rec in csv.DictReader(f, delimiter="\t"):
            source = rec["file"].split("/")[0]
            if source not in SCANNED_ALREADY:
                pages.append((source, rec["file"], int(rec["page"])))
    with open(os.path.join(data, "realstatements", "truth.tsv"), encoding="utf-8") as f:
        for rec in csv.DictReader(f, delimiter="\t"):
            pages.append(("realstatements", "realstatements/" + rec["file"], int(rec["page"])))
    unique = list(dict.fromkeys(p for p in pages if only in p[1]))
    return unique[::every]


def make_one(data, out, source, file, page):
    stem = os.path.splitext(file.replace("/", "__"))[0] + f"_p{page}"
    twin = os.path.join(out, stem + "_text.pdf")
    scan = os.path.join(out, stem + "_scan.pdf")
    subprocess.run(["qpdf", "--empty", "--pages", os.path.join(data, file), str(page), "--", twin], check=True)
    picture, how = scan_degrade.scan_of(twin, 1, seed=stem)
    scan_degrade.write_image_pdf([picture], how.dpi, how.jpeg_quality, scan)
    return [os.path.basename(scan), os.path.basename(twin), source, file, page, how.dpi,
            f"{how.skew_degrees:.3f}", f"{how.blur_radius:.3f}", how.noise, how.jpeg_quality]


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("out")
    ap.add_argument("--data", default=DEFAULT_DATA)
    ap.add_argument("--only", default="")
    ap.add_argument("--every", type=int, default=1)
    args = ap.parse_args()
    os.makedirs(args.out, exist_ok=True)
    pages = pages_to_scan(args.data, args.only, max(1, args.every))
    with ProcessPoolExecutor() as pool:
        rows = list(pool.map(make_one, *zip(*[(args.data, args.out, s, f, p) for s, f, p in pages])))
    with open(os.path.join(args.out, "twins.tsv"), "w", encoding="utf-8", newline="") as f:
        w = csv.writer(f, delimiter="\t", lineterminator="\n")
        w.writerow(COLUMNS)
        w.writerows(rows)
    print(f"{len(rows)} scans in {args.out}")


if __name__ == "__main__":
    main()
