// The files written for one converted PDF: the workbook and the Word document
// as asked, then the copy of the PDF with its checked totals marked.
#pragma once

#include <string>

#include "job/arguments.h"
#include "job/file_outcome.h"
#include "job/stages.h"
#include "model/document.h"

namespace pallix::engine {

// Writes "<output_stem>.xlsx", ".docx" and ".checked.pdf" as `options` ask and
// records them in `outcome`. A document file that cannot be written is the
// outcome's error when nothing else was written, and a note beside the ones
// that were otherwise; the marked copy is an extra, so its failure is a note.
void write_outputs(const ConvertedDocument& doc, const std::string& output_stem, const JobOptions& options,
                   const Stages& stages, FileOutcome& outcome);

}  // namespace pallix::engine
