#include "job/scan_page.h"

namespace pallix::engine {
namespace {

// A scan fills the page; a photo set among text seldom covers half of it.
constexpr double kScanCover = 0.5;
// A page number, a date stamp or a line naming the scanner fits in this many
// words; a table or a paragraph does not.
constexpr std::size_t kFewWords = 12;
// Or the words take this little of the page however many there are: a small
// footer in tiny type. A hidden text layer over a scanned page of text or
// figures covers several times more.
constexpr double kTinyTextArea = 0.01;

double word_area_fraction(const Page& page) {
  double area = 0;
  for (const Word& w : page.words) area += w.box.width() * w.box.height();
  return area / (page.width * page.height);
}

}  // namespace

bool reads_as_scan(const Page& page) {
  if (!page.has_images) return false;
  if (page.words.empty()) return true;
  if (page.image_cover < kScanCover || page.width <= 0 || page.height <= 0) return false;
  return page.words.size() <= kFewWords || word_area_fraction(page) < kTinyTextArea;
}

}  // namespace pallix::engine
