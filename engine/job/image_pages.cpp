#include "job/image_pages.h"

#include "ocr/dust_filter.h"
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
  return visible_words(words_on_page(*recognition, {image->width, image->height, page.width, page.height}));
}

}  // namespace pallix::engine
