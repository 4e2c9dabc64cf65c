#include "page_bands.h"

#include <algorithm>
#include <cstdlib>
#include <optional>

namespace PallixVision {
namespace {

// A band shorter than this (a third of a Letter page at 300 dpi) costs more
// in model loading than reading it beside the others saves.
constexpr int leastBandRows = 1000;
// The probe reads lines in two scripts where the main pass reads one, so it
// takes about half as long again; in two halves it ends before the main pass
// does, and a third band would only load the models once more.
constexpr int mostBands = 2;
// A cut is looked for this share of the page's height either side of where
// equal bands would meet.
constexpr double cutWindow = 0.125;
// Darker than this is ink.
constexpr unsigned inkBelow = 128;
// A row with at most this share of its pixels inked is blank: scanner dust
// and a page's edge shadow leave a few dark pixels in rows between lines.
constexpr double blankRowInk = 0.002;

int inkInRow(Pix* grey, int row) {
  const l_uint32* line = pixGetData(grey) + static_cast<std::ptrdiff_t>(row) * pixGetWpl(grey);
  const int width = pixGetWidth(grey);
  int ink = 0;
  for (int x = 0; x < width; ++x) ink += GET_DATA_BYTE(line, x) < inkBelow ? 1 : 0;
  return ink;
}

// The blankest row near `ideal`, the nearest of equally blank ones; none when
// every row there has ink enough to be part of a line of text.
std::optional<int> blankRowNear(Pix* grey, int ideal, int from, int to) {
  const int allowed = std::max(2, static_cast<int>(blankRowInk * pixGetWidth(grey)));
  std::optional<int> best;
  int bestInk = allowed + 1;
  for (int row = from; row < to; ++row) {
    const int ink = inkInRow(grey, row);
    if (ink < bestInk || (ink == bestInk && best && std::abs(row - ideal) < std::abs(*best - ideal))) {
      best = row;
      bestInk = ink;
    }
  }
  return best;
}

}  // namespace

std::vector<PageBand> bandsAtBlankRows(Pix* grey) {
  const int height = pixGetHeight(grey);
  const int wanted = std::clamp(height / leastBandRows, 1, mostBands);
  std::vector<int> edges{0};
  const int window = static_cast<int>(cutWindow * height);
  for (int band = 1; band < wanted; ++band) {
    const int ideal = height * band / wanted;
    const int from = std::max(edges.back() + 1, ideal - window), to = std::min(height - 1, ideal + window);
    if (auto cut = blankRowNear(grey, ideal, from, to)) edges.push_back(*cut);
  }
  edges.push_back(height);

  std::vector<PageBand> bands;
  for (std::size_t i = 0; i + 1 < edges.size(); ++i) {
    Box* box = boxCreate(0, edges[i], pixGetWidth(grey), edges[i + 1] - edges[i]);
    OwnedPix band(pixClipRectangle(grey, box, nullptr));
    boxDestroy(&box);
    if (!band) return {};
    bands.push_back(PageBand{.pix = std::move(band), .top = edges[i]});
  }
  return bands;
}

void placeInPage(std::vector<RecognisedLine>& lines, int bandTop, int bandHeight, int pageHeight) {
  if (bandTop == 0 && bandHeight == pageHeight) return;
  // y is measured up from the bottom: a band's y of 1 is its top row.
  const double scale = static_cast<double>(bandHeight) / pageHeight;
  const double shift = 1 - static_cast<double>(bandTop + bandHeight) / pageHeight;
  auto place = [&](NormalisedBox& box) {
    box.minY = shift + box.minY * scale;
    box.maxY = shift + box.maxY * scale;
  };
  for (RecognisedLine& line : lines) {
    place(line.box);
    if (line.best)
      for (Glyph& glyph : line.best->glyphs) place(glyph.box);
  }
}

}  // namespace PallixVision
