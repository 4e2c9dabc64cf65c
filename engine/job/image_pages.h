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
#include "ocr/figure_readers.h"
#include "ocr/text_recogniser.h"
#include "pdf/pdf_document.h"

namespace pallix::engine {

struct ImageReadingError {
  // True when no page can be read this run (no library, no language data):
  // one note for the file says so instead of a failure per page.
  bool unavailable = false;
  std::string message;  // a clause: "libpallixvision.so: cannot open shared object file"
};

// A page's words read from its picture, placed on the page as it reads upright.
struct PictureWords {
  std::vector<Word> words;
  // Clockwise quarter turns (0 to 3) the picture took to read upright: the
  // paper went through the scanner sideways or upside down.
  int quarter_turns = 0;
  // The picture's ruling lines, placed as the words are.
  std::vector<Box> horizontal_rules;
  std::vector<Box> vertical_rules;
};

// Reads `page` (which has no words) from its picture in `pdf`.
using ReadImagePage =
    std::function<std::expected<PictureWords, ImageReadingError>(const PdfDocument& pdf, const Page& page)>;

// `page` turned clockwise by `quarter_turns` as its picture was: its size, and
// the way from its points back to the PDF's.
void turn_page(Page& page, int quarter_turns);

// The standard reader: draws the page, recognises it in English, and reads it
// again Arabic first when most of its lines turn out to be Arabic; a page
// that reads as text on its side or upside down is read turned as well, and
// kept turned when that reads clearly better. The
// library is loaded on the first page that needs it, so a run over text PDFs
// never pays for it; once it fails to load, it is not tried again. One reader
// serves every worker of a batch: the library is loaded once, and each page's
// recognition is a call of its own, safe from several threads at once.
class ImagePageReader {
 public:
  explicit ImagePageReader(std::string library_path) : library_path_(std::move(library_path)) {}

  std::expected<PictureWords, ImageReadingError> read(const PdfDocument& pdf, const Page& page);

 private:
  std::string library_path_;
  std::once_flag loading_;
  std::optional<std::expected<TextRecogniser, std::string>> recogniser_;
  FigureReaders figure_readers_;  // for amount cells read again, kept from page to page
};

}  // namespace pallix::engine
