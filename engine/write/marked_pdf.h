// Writes a copy of the source PDF with every checked total marked: a frame
// around the printed total (green and solid where it ties, red and dashed where
// it does not add up, amber where it is off by rounding only) with a short
// label beside it, and a note on it saying what was printed and what the rows
// add to. The marks are annotations, so the page's own content is copied
// untouched and a reader can hide or delete them. Pages listing every table's
// verdict and every total that does not agree follow the document's own.
#pragma once

#include <expected>
#include <string>

#include "model/document.h"
#include "write/byte_sink.h"

namespace pallix::engine {

// Reads `doc.source_path` again (never changing it) and hands the copy's bytes
// to `out`. A file protected against changes keeps its protection in the copy;
// the copy names Pallix as its producer. The error says why in words for the
// user ("its pages could not be matched ...").
std::expected<void, std::string> write_marked_pdf(const ConvertedDocument& doc, ByteSink& out);

// Writes all-or-nothing to `path`, a name no file holds yet.
std::expected<void, std::string> write_marked_pdf(const ConvertedDocument& doc, const std::string& path);

}  // namespace pallix::engine
