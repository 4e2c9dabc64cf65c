#!/usr/bin/python3
"""Batch speed of the engine on one worker and on every core.

Three batches, each converted with --jobs 1 and with the default (one worker
per core), printing seconds, pages per second and the peak memory of the run:
  text   a folder of 12 ten-page text statements (samples/statement.pdf's page
         repeated with qpdf)
  scan   one 10-page scanned statement (a scanned page of the shared data
         repeated with qpdf; every copy is recognised anew)
  mixed  a folder of 25 PDFs of the shared data, ~340 pages: 21 real statements,
         invoices and reports, each repeated to about 16 pages, and the 4
         smallest scans
usage: batch_speed.py PALLIX_CORE [--data DIR] [--only text|scan|mixed] [--jobs N]
  --jobs N  the many-worker run uses N workers instead of the default
Needs qpdf. Run with /usr/bin/python3.
"""

import argparse
import os
import shutil
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
DEFAULT_DATA = os.path.normpath(os.path.join(ROOT, "..", "shared", "data"))


# Pages each text PDF of the mixed folder is padded to, as whole copies.
MIXED_TEXT_PAGES = 16


def repeat_page(source, copies, target):
    subprocess.run(["qpdf", "--empty", "--pages"] + [source] * copies + ["--", target], check=True)


def page_count(pdf):
    return int(subprocess.run(["qpdf", "--show-npages", pdf], check=True, capture_output=True, text=True).stdout)


def text_folder(work):
    folder = os.path.join(work, "text")
    os.makedirs(folder)
    ten = os.path.join(work, "ten_pages.pdf")
    repeat_page(os.path.join(ROOT, "samples", "statement.pdf"), 10, ten)
    for i in range(12):
        shutil.copy(ten, os.path.join(folder, "statement-%02d.pdf" % (i + 1)))
    return folder


def scanned_statement(work, data):
    target = os.path.join(work, "scan-10.pdf")
    repeat_page(os.path.join(data, "scanned", "pdf", "us-004_p2_scan.pdf"), 10, target)
    return target


def mixed_folder(work, data):
    """21 text PDFs of about MIXED_TEXT_PAGES pages each (the shared statements
    repeated whole with qpdf) and the 4 smallest scans: 25 PDFs, ~340 pages."""
    folder = os.path.join(work, "mixed")
    os.makedirs(folder)
    real = os.path.join(data, "realstatements")
    sources = [os.path.join(real, f) for f in sorted(os.listdir(real)) if f.endswith(".pdf") and "doctored" not in f]
    report = os.path.join(data, "pdfplumber", "pdf", "nics-background-checks-2015-11.pdf")
    if os.path.exists(report):
        sources.append(report)
    for source in sources[:21]:
        copies = max(1, MIXED_TEXT_PAGES // page_count(source))
        repeat_page(source, copies, os.path.join(folder, os.path.basename(source)))
    scans = os.path.join(data, "scanned", "pdf")
    smallest = sorted((os.path.getsize(os.path.join(scans, f)), f) for f in os.listdir(scans) if f.endswith(".pdf"))
    for _, name in smallest[:4]:
        shutil.copy(os.path.join(scans, name), os.path.join(folder, name))
    return folder


def pages_of(target):
    if os.path.isdir(target):
        return sum(page_count(os.path.join(target, f)) for f in os.listdir(target) if f.endswith(".pdf"))
    return page_count(target)


def run(core, target, out, jobs):
    """Seconds and peak resident memory (MB) of one run."""
    args = [core, target, "-o", out, "--no-report", "--json"]
    if jobs:
        args += ["--jobs", str(jobs)]
    start = time.monotonic()
    child = subprocess.Popen(args, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    _, status, usage = os.wait4(child.pid, 0)
    seconds = time.monotonic() - start
    if os.waitstatus_to_exitcode(status) not in (0, 1):
        sys.exit("pallix-core failed on %s" % target)
    return seconds, usage.ru_maxrss / 1024.0


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("core")
    parser.add_argument("--data", default=DEFAULT_DATA)
    parser.add_argument("--only", choices=["text", "scan", "mixed"])
    parser.add_argument("--jobs", type=int, default=0)
    options = parser.parse_args()
    with tempfile.TemporaryDirectory() as work:
        batches = [("text", lambda: text_folder(work)),
                   ("scan", lambda: scanned_statement(work, options.data)),
                   ("mixed", lambda: mixed_folder(work, options.data))]
        many = "%d workers" % options.jobs if options.jobs else "%d cores" % (os.cpu_count() or 1)
        print("%-6s %6s  %-10s %8s %10s %9s" % ("batch", "pages", "workers", "seconds", "pages/s", "peak MB"))
        for name, make in batches:
            if options.only and options.only != name:
                continue
            target = make()
            pages = pages_of(target)
            for label, jobs in (("1", 1), (many, options.jobs)):
                out = os.path.join(work, "out-%s-%s" % (name, jobs))
                seconds, peak = run(options.core, target, out, jobs)
                print("%-6s %6d  %-10s %8.2f %10.1f %9.1f" % (name, pages, label, seconds, pages / seconds, peak))
                sys.stdout.flush()


if __name__ == "__main__":
    main()
