// Pages whose text is only a picture (scans, photographed invoices), read by
// text recognition into words as a text layer would give them.
#pragma once

#include <expected>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "model/page.h"
#include "ocr/text_recogniser.h"
#include "pdf/pdf_document.h"

namespace pallix::engine {

struct ImageReadingError {
  // True when no page can be read this run (no library, no language data):
  // one note for the file says so instead of a failure per page.
  bool unavailable = false;
  std::string message;  // a clause: "libpallixvision.so: cannot open shared object file"
};

// Reads `page` (which has no words) from its picture in `pdf`.
using ReadImagePage =
    std::function<std::expected<std::vector<Word>, ImageReadingError>(const PdfDocument& pdf, const Page& page)>;

// The standard reader: draws the page, recognises it in English, and reads it
// again Arabic first when most of its lines turn out to be Arabic. The
// library is loaded on the first page that needs it, so a run over text PDFs
// never pays for it; once it fails to load, it is not tried again. One reader
// serves every worker of a batch: the library is loaded once, and each page's
// recognition is a call of its own, safe from several threads at once.
class ImagePageReader {
 public:
  explicit ImagePageReader(std::string library_path) : library_path_(std::move(library_path)) {}

  std::expected<std::vector<Word>, ImageReadingError> read(const PdfDocument& pdf, const Page& page);

 private:
  std::string library_path_;
  std::once_flag loading_;
  std::optional<std::expected<TextRecogniser, std::string>> recogniser_;
};

}  // namespace pallix::engine
