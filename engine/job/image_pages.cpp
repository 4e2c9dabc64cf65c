#include "job/image_pages.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <optional>
#include <utility>

#include "job/amount_cells.h"
#include "layout/skew.h"
#include "ocr/dark_fills.h"
#include "ocr/dust_filter.h"
#include "ocr/figure_readers.h"
#include "ocr/image_rules.h"
#include "ocr/lone_dashes.h"
#include "ocr/page_turn.h"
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

// Reads cells of one page image again, with a figure reader borrowed on the
// first cell that needs one (most pages have none).
class CellRereader {
 public:
  CellRereader(const PagePixels& pixels, const Page& page, FigureReaders& readers)
      : pixels_(pixels), readers_(readers) {
    scale_ = page.width > 0 ? pixels.width / page.width : 0;
  }

  std::optional<std::string> read(const Box& box) {
    if (!reader_) reader_.emplace(readers_.borrow());
    if (!*reader_ || scale_ <= 0) return std::nullopt;
    const double across = kCellMarginAcross * box.height(), above = kCellMarginAbove * box.height();
    const PixelBox pixels{static_cast<int>((box.x0 - across) * scale_), static_cast<int>((box.y0 - above) * scale_),
                          static_cast<int>((box.x1 + across) * scale_ + 1),
                          static_cast<int>((box.y1 + above) * scale_ + 1)};
    auto text = (**reader_)->read(pixels_, pixels, static_cast<int>(scale_ * 72 + 0.5));
    if (!text) return std::nullopt;
    return std::move(*text);
  }

 private:
  const PagePixels& pixels_;
  FigureReaders& readers_;
  double scale_ = 0;  // pixels to a point
  std::optional<std::expected<FigureReaders::Lease, std::string>> reader_;
};

std::expected<Recognition, std::string> recognise_in_its_script(const TextRecogniser& recogniser,
                                                                const PagePixels& pixels) {
  auto recognition = recogniser.recognise(pixels, kLatinReading);
  if (recognition && recognition->mostly_arabic()) {
    // Read in the wrong script the page is nonsense, so the second reading is
    // worth its time; it is only paid on Arabic pages.
    if (auto arabic = recogniser.recognise(pixels, kArabicReading)) recognition = std::move(arabic);
  }
  return recognition;
}

// Whether the page, read upright with little confidence, reads clearly better
// upside down, judged on its middle third alone: pages in a script the
// recogniser lacks and poor scans read doubtfully too, and should not pay for
// a second full reading to learn that they are upright.
bool upside_down_by_its_middle(const TextRecogniser& recogniser, const PagePixels& pixels,
                               const Recognition& upright) {
  const int top = pixels.height / 3, bottom = 2 * pixels.height / 3;
  auto turned = recognise_in_its_script(recogniser, TurnedPixels(band_of(pixels, top, bottom), 2).pixels());
  return turned && reads_better_turned(reading_quality(*turned), reading_quality(upright, top, bottom));
}

// The x' = a*x + c*y + e map that takes a point of `inner`'s output through `outer`.
Transform after(const Transform& outer, const Transform& inner) {
  return {outer.a * inner.a + outer.c * inner.b,           outer.b * inner.a + outer.d * inner.b,
          outer.a * inner.c + outer.c * inner.d,           outer.b * inner.c + outer.d * inner.d,
          outer.a * inner.e + outer.c * inner.f + outer.e, outer.b * inner.e + outer.d * inner.f + outer.f};
}

}  // namespace

void turn_page(Page& page, int quarter_turns) {
  const double w = page.width, h = page.height;
  // From a point of the turned page back to the same point of the page before.
  Transform back;
  switch (((quarter_turns % 4) + 4) % 4) {
    case 1: back = {0, -1, 1, 0, 0, h}; break;
    case 2: back = {-1, 0, 0, -1, w, h}; break;
    case 3: back = {0, 1, -1, 0, w, 0}; break;
    default: return;
  }
  page.to_pdf = after(page.to_pdf, back);
  if (quarter_turns % 2) std::swap(page.width, page.height);
}

std::expected<PictureWords, ImageReadingError> ImagePageReader::read(const PdfDocument& pdf, const Page& page) {
  std::call_once(loading_, [this] { recogniser_ = TextRecogniser::load(library_path_, kLatinReading); });
  if (!*recogniser_) return std::unexpected(ImageReadingError{true, recogniser_->error()});
  const TextRecogniser& recogniser = **recogniser_;

  auto image = pdf.render_page(page);
  if (!image) return std::unexpected(ImageReadingError{false, image.error()});
  const PagePixels pixels{image->bgrx.get(), image->width, image->height, image->bytes_per_row};
  const InkMap ink(pixels);
  remove_specks(image->bgrx.get(), image->width, image->height, image->bytes_per_row);
  if (page.width > 0)
    lighten_dark_fills(image->bgrx.get(), image->width, image->height, image->bytes_per_row, image->width / page.width);
  auto recognition = recognise_in_its_script(recogniser, pixels);
  if (!recognition) return std::unexpected(ImageReadingError{false, recognition.error()});

  const ReadingQuality upright = reading_quality(*recognition);
  int turns = 0;
  double best = upright.level_characters;
  for (const int candidate : turns_worth_trying(upright)) {
    if (candidate == 2 && !upside_down_by_its_middle(recogniser, pixels, *recognition)) continue;
    auto turned = recognise_in_its_script(recogniser, TurnedPixels(pixels, candidate).pixels());
    if (!turned) continue;  // the upright reading stands
    const ReadingQuality quality = reading_quality(*turned);
    if (reads_better_turned(quality, upright) && quality.level_characters > best) {
      best = quality.level_characters;
      turns = candidate;
      recognition = std::move(turned);
    }
  }
  Page shown = page;
  turn_page(shown, turns);
  const std::optional<TurnedPixels> turned = turns ? std::optional<TurnedPixels>(std::in_place, pixels, turns)
                                                   : std::nullopt;
  const PagePixels read_pixels = turned ? turned->pixels() : pixels;
  shown.words =
      visible_words(words_on_page(*recognition, {read_pixels.width, read_pixels.height, shown.width, shown.height}));
  // Rules and dashes lean as the text does; a page whose lines give no slope
  // is looked at level.
  const SkewSettings skew;
  double slope = text_slope(shown, skew);
  if (std::abs(slope) > skew.max_slope) slope = 0;
  const InkMap shown_ink = ink.turned(turns);
  std::ranges::move(lone_dashes(shown_ink, shown.width, slope, shown.words), std::back_inserter(shown.words));
  // The picture is still at hand, so the amount cells that read badly are
  // read again from it now rather than drawn a second time later.
  CellRereader cells(read_pixels, shown, figure_readers_);
  PictureWords read;
  read.words = settle_amount_cells(shown, [&cells](const Box& box) { return cells.read(box); });
  read.quarter_turns = turns;
  ImageRules rules = rules_in_image(shown_ink, shown.width, slope);
  read.words = words_off_rules(std::move(read.words), rules, slope);
  read.horizontal_rules = std::move(rules.horizontal);
  read.vertical_rules = std::move(rules.vertical);
  return read;
}

}  // namespace pallix::engine
