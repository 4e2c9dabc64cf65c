// Reading every page of one PDF into the tables and text the workbook needs,
// with the pages that are pictures of text read by recognition: in turn, or on
// the batch's worker pool while the file goes on with its other pages.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "job/file_outcome.h"
#include "job/stages.h"
#include "job/work_pool.h"
#include "model/document.h"
#include "pdf/pdf_document.h"

namespace pallix::engine {

// Called after each page with the pages done and the page count.
using PageProgress = std::function<void(int done, int pages)>;

// What reading the pictures of pages without text came to, for the notes.
struct ImageNotes {
  std::optional<std::string> unavailable;           // why no picture could be read in this run
  std::vector<std::pair<int, std::string>> failed;  // pages whose picture could not be read, and why
};

// Where a file's picture pages are recognised, and its pages read. Without a
// pool both happen in turn on the file's own thread; with one, each picture is
// read on the pool from a document of its own (a poppler document serves one
// thread), opened from `input`, and a long file's pages are read ahead there
// too.
struct PageRecognition {
  WorkPool* pool = nullptr;
  std::string input;
};

// Fills `doc` (whose page count is set) page by page, in page order whatever
// order recognition finishes in, so the answer is the same with or without a pool.
void read_pages(const PdfDocument& pdf, const Stages& stages, const PageRecognition& recognition,
                const PageProgress& progress, FileOutcome& outcome, ConvertedDocument& doc, ImageNotes& images);

}  // namespace pallix::engine
