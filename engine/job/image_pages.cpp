#include "job/image_pages.h"

#include "job/amount_cells.h"
#include "ocr/dust_filter.h"
#include "ocr/figure_reader.h"
#include "ocr/page_words.h"
#include "pdf/word_characters.h"
#include "text/utf8.h"

namespace pallix::engine {
namespace {

// Pages are read in English first; the Arabic reading keeps English second
// for the Latin words and digits a mostly Arabic page carries.
constexpr const char* kLatinReading = "en-US";
constexpr const char* kArabicReading = "ar-SA,en-US";

// The recogniser marks the direction of Latin runs inside Arabic lines with
// invisible characters; as in text read from a PDF they are left out, so a
// cell holds what the page shows.
std::vector<Word> visible_words(std::vector<Word> words) {
  std::vector<Word> kept;
  kept.reserve(words.size());
  for (Word& w : words) {
    std::string text;
    for (const char32_t c : code_points_of(w.text))
      if (belongs_in_word(c)) append_utf8(text, c);
    if (text.empty()) continue;
    w.text = std::move(text);
    kept.push_back(std::move(w));
  }
  return kept;
}

// White kept around a cell's words when its figures are read again, in
// parts of the words' height: a decimal point or a minus the first reading
// missed can sit just outside the ink it found.
constexpr double kCellMarginAcross = 0.3;
constexpr double kCellMarginAbove = 0.15;

// Reads cells of one page image again, with a figure reader made on the
// first cell that needs one (most pages have none, and it costs a model load).
class CellRereader {
 public:
  CellRereader(const PagePixels& pixels, const Page& page) : pixels_(pixels) {
    scale_ = page.width > 0 ? pixels.width / page.width : 0;
  }

  std::optional<std::string> read(const Box& box) {
    if (!reader_) reader_ = FigureReader::open();
    if (!*reader_ || scale_ <= 0) return std::nullopt;
    const double across = kCellMarginAcross * box.height(), above = kCellMarginAbove * box.height();
    const PixelBox pixels{static_cast<int>((box.x0 - across) * scale_), static_cast<int>((box.y0 - above) * scale_),
                          static_cast<int>((box.x1 + across) * scale_ + 1),
                          static_cast<int>((box.y1 + above) * scale_ + 1)};
    auto text = (*reader_)->read(pixels_, pixels, static_cast<int>(scale_ * 72 + 0.5));
    if (!text) return std::nullopt;
    return std::move(*text);
  }

 private:
  const PagePixels& pixels_;
  double scale_ = 0;  // pixels to a point
  std::optional<std::expected<FigureReader, std::string>> reader_;
};

}  // namespace

std::expected<std::vector<Word>, ImageReadingError> ImagePageReader::read(const PdfDocument& pdf, const Page& page) {
  std::call_once(loading_, [this] { recogniser_ = TextRecogniser::load(library_path_, kLatinReading); });
  if (!*recogniser_) return std::unexpected(ImageReadingError{true, recogniser_->error()});
  const TextRecogniser& recogniser = **recogniser_;

  auto image = pdf.render_page(page);
  if (!image) return std::unexpected(ImageReadingError{false, image.error()});
  remove_specks(image->bgrx.get(), image->width, image->height, image->bytes_per_row);
  const PagePixels pixels{image->bgrx.get(), image->width, image->height, image->bytes_per_row};
  auto recognition = recogniser.recognise(pixels, kLatinReading);
  if (recognition && recognition->mostly_arabic()) {
    // Read in the wrong script the page is nonsense, so the second reading is
    // worth its time; it is only paid on Arabic pages.
    if (auto arabic = recogniser.recognise(pixels, kArabicReading)) recognition = std::move(arabic);
  }
  if (!recognition) return std::unexpected(ImageReadingError{false, recognition.error()});
  Page read = page;
  read.words = visible_words(words_on_page(*recognition, {image->width, image->height, page.width, page.height}));
  // The picture is still at hand, so the amount cells that read badly are
  // read again from it now rather than drawn a second time later.
  CellRereader cells(pixels, page);
  return settle_amount_cells(read, [&cells](const Box& box) { return cells.read(box); });
}

}  // namespace pallix::engine
