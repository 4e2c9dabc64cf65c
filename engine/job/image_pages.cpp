#include "job/image_pages.h"

#include "ocr/page_words.h"
#include "ocr/speck_filter.h"

namespace pallix::engine {
namespace {

// Financial statements here are English first; the Arabic reading also keeps
// the Latin words and digits a mostly Arabic page carries.
constexpr const char* kLatinReading = "en-US";
constexpr const char* kArabicReading = "ar-SA,en-US";

}  // namespace

std::expected<std::vector<Word>, ImageReadingError> ImagePageReader::read(const PdfDocument& pdf, const Page& page) {
  if (!recogniser_) recogniser_ = TextRecogniser::load(library_path_, kLatinReading);
  if (!*recogniser_) return std::unexpected(ImageReadingError{true, recogniser_->error()});
  const TextRecogniser& recogniser = **recogniser_;

  auto image = pdf.render_page(page.number);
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
  return words_on_page(*recognition, {image->width, image->height, page.width, page.height});
}

}  // namespace pallix::engine
