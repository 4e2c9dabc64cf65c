#include "ocr/figure_reader.h"

#include <tesseract/baseapi.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <utility>
#include <vector>

#include "ocr/recognition_threads.h"

namespace pallix::engine {
namespace {

// What an amount cell may show. Letters are left out on purpose: "CR" or
// "EUR" beside a figure are read by the page's own reading, and a cell only
// comes here when that reading failed on its figures.
constexpr const char* kFigureCharacters = "0123456789.,-+()$€£¥";

// A row or column of the cell this much inked is a rule (the table's lines,
// an underline), not part of a figure.
constexpr double kRuleShare = 0.9;

// Height the figures' ink is brought to, in pixels: the model reads digits
// best at about this size, and scanned small print is far smaller.
constexpr int kInkHeight = 28;

// The most a cell is enlarged: ink only a few pixels tall is a dash or a
// speck, and scaled to figure height it would make a needlessly huge image.
constexpr double kMostEnlargement = 8;

// White added around the figures, in parts of their height: the recogniser
// finds a line's edges poorly when ink touches the image border.
constexpr double kWhiteBorder = 0.6;

std::string model_folder() {
  const char* prefix = std::getenv("TESSDATA_PREFIX");
  if (prefix != nullptr && prefix[0] != '\0') return prefix;
  return "/usr/share/tesseract-ocr/5/tessdata";
}

std::uint8_t grey_at(const PagePixels& page, int x, int y) {
  const std::uint8_t* p = page.bgrx + static_cast<std::ptrdiff_t>(y) * page.bytes_per_row + x * 4;
  return grey_of(p);
}

struct GreyImage {
  std::vector<std::uint8_t> pixels;
  int width = 0;
  int height = 0;
  int dpi = 0;
};

// The grey level that best splits the cell into ink and paper (Otsu's):
// scans differ in contrast, blur and background too much for a fixed one.
int ink_threshold(const std::vector<std::uint8_t>& grey) {
  std::array<double, 256> histogram{};
  for (const std::uint8_t g : grey) histogram[g] += 1;
  double total = 0, weighted = 0;
  for (int g = 0; g < 256; ++g) {
    total += histogram[static_cast<std::size_t>(g)];
    weighted += g * histogram[static_cast<std::size_t>(g)];
  }
  double below = 0, below_weighted = 0, best = -1;
  int threshold = 127;
  for (int g = 0; g < 256; ++g) {
    below += histogram[static_cast<std::size_t>(g)];
    below_weighted += g * histogram[static_cast<std::size_t>(g)];
    const double above = total - below;
    if (below == 0 || above == 0) continue;
    const double mean_below = below_weighted / below, mean_above = (weighted - below_weighted) / above;
    const double spread = below * above * (mean_below - mean_above) * (mean_below - mean_above);
    if (spread > best) best = spread, threshold = g;
  }
  return threshold;
}

// What is kept of the cell: its rules taken off, and of the lines of ink left
// only the one across the cell's middle (or the heaviest), since a box drawn
// round a figure in a tight table catches the feet and tops of its neighbours.
struct Ink {
  std::vector<bool> kept;  // row by row, the cell's size; the rest reads as paper
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // the kept ink's extent; empty when x1 <= x0
};

// Grey edges of strokes just outside the ink found, kept so that a comma's
// faint tail still tells it from a point.
constexpr int kStrokeEdge = 1;

// Where between the ink threshold and white a pixel still counts as ink when
// the line of figures is measured: the faint tail of a comma, thinned by
// blur, must stay inside the line, or it is cut off and read as a point.
constexpr double kFaintInk = 0.5;

Ink figure_ink(const std::vector<std::uint8_t>& grey, int width, int height) {
  const int threshold = ink_threshold(grey);
  const int faint = threshold + static_cast<int>(kFaintInk * (255 - threshold));
  auto index = [width](int x, int y) { return static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x); };
  std::vector<int> in_row(static_cast<std::size_t>(height)), in_column(static_cast<std::size_t>(width));
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      if (grey[index(x, y)] <= threshold) ++in_row[static_cast<std::size_t>(y)], ++in_column[static_cast<std::size_t>(x)];
  auto rule_row = [&](int y) { return in_row[static_cast<std::size_t>(y)] > kRuleShare * width; };
  auto rule_column = [&](int x) { return in_column[static_cast<std::size_t>(x)] > kRuleShare * height; };
  std::vector<int> left(static_cast<std::size_t>(height));
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      left[static_cast<std::size_t>(y)] += grey[index(x, y)] <= faint && !rule_row(y) && !rule_column(x);
  // Bands of rows with ink; the kept one crosses the middle if any does.
  int top = 0, bottom = 0, most = -1;
  bool central = false;
  for (int y = 0; y < height;) {
    if (left[static_cast<std::size_t>(y)] == 0) {
      ++y;
      continue;
    }
    int end = y, amount = 0;
    while (end < height && left[static_cast<std::size_t>(end)] > 0) amount += left[static_cast<std::size_t>(end++)];
    const bool crosses = y <= height / 2 && end > height / 2;
    if (std::pair(crosses, amount) > std::pair(central, most)) top = y, bottom = end, most = amount, central = crosses;
    y = end;
  }
  Ink ink;
  ink.kept.assign(grey.size(), false);
  ink.x0 = width;
  for (int y = top; y < bottom; ++y)
    for (int x = 0; x < width; ++x)
      if (grey[index(x, y)] <= faint && !rule_row(y) && !rule_column(x)) {
        ink.x0 = std::min(ink.x0, x);
        ink.x1 = std::max(ink.x1, x + 1);
      }
  if (ink.x1 <= ink.x0) return ink;
  ink.y0 = std::max(0, top - kStrokeEdge);
  ink.y1 = std::min(height, bottom + kStrokeEdge);
  ink.x0 = std::max(0, ink.x0 - kStrokeEdge);
  ink.x1 = std::min(width, ink.x1 + kStrokeEdge);
  for (int y = ink.y0; y < ink.y1; ++y)
    for (int x = ink.x0; x < ink.x1; ++x) ink.kept[index(x, y)] = !rule_row(y) && !rule_column(x);
  return ink;
}

// The cell's figures in black on white, their ink scaled to the height the
// model reads best, on a white border.
GreyImage cut_out(const PagePixels& page, const PixelBox& box, int dpi) {
  const int width = box.x1 - box.x0, height = box.y1 - box.y0;
  std::vector<std::uint8_t> grey(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      grey[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)] =
          grey_at(page, box.x0 + x, box.y0 + y);
  const Ink ink = figure_ink(grey, width, height);
  GreyImage out;
  if (ink.x1 <= ink.x0) return out;
  const double scale = std::min(kMostEnlargement, static_cast<double>(kInkHeight) / (ink.y1 - ink.y0));
  const int inked_height = std::max(1, static_cast<int>((ink.y1 - ink.y0) * scale + 0.5));
  const int inked_width = std::max(1, static_cast<int>((ink.x1 - ink.x0) * scale + 0.5));
  const int border = static_cast<int>(kWhiteBorder * kInkHeight) + 1;
  out.width = inked_width + 2 * border;
  out.height = inked_height + 2 * border;
  out.dpi = std::max(1, static_cast<int>(dpi * scale + 0.5));
  out.pixels.assign(static_cast<std::size_t>(out.width) * static_cast<std::size_t>(out.height), 255);
  // Each output pixel takes the mean grey of the source pixels under it, so
  // strokes keep their weight whether the cell is enlarged or reduced.
  for (int y = 0; y < inked_height; ++y) {
    const double sy0 = ink.y0 + y / scale, sy1 = ink.y0 + (y + 1) / scale;
    for (int x = 0; x < inked_width; ++x) {
      const double sx0 = ink.x0 + x / scale, sx1 = ink.x0 + (x + 1) / scale;
      double sum = 0, area = 0;
      for (int sy = static_cast<int>(sy0); sy < std::min(static_cast<double>(height), std::ceil(sy1)); ++sy) {
        const double h = std::min<double>(sy + 1, sy1) - std::max<double>(sy, sy0);
        for (int sx = static_cast<int>(sx0); sx < std::min(static_cast<double>(width), std::ceil(sx1)); ++sx) {
          const double w = std::min<double>(sx + 1, sx1) - std::max<double>(sx, sx0);
          if (h <= 0 || w <= 0) continue;
          const std::size_t at = static_cast<std::size_t>(sy) * static_cast<std::size_t>(width) + static_cast<std::size_t>(sx);
          area += h * w;
          sum += h * w * (ink.kept[at] ? grey[at] : 255);
        }
      }
      out.pixels[static_cast<std::size_t>(y + border) * static_cast<std::size_t>(out.width) +
                 static_cast<std::size_t>(x + border)] = static_cast<std::uint8_t>(area > 0 ? sum / area + 0.5 : 255);
    }
  }
  return out;
}

std::string trimmed(const char* text) {
  std::string s(text ? text : "");
  while (!s.empty() && (s.back() == '\n' || s.back() == ' ')) s.pop_back();
  std::size_t start = 0;
  while (start < s.size() && s[start] == ' ') ++start;
  return s.substr(start);
}

}  // namespace

void FigureReader::ApiRelease::operator()(tesseract::TessBaseAPI* api) const {
  if (api) api->End();
  delete api;
}

std::expected<FigureReader, std::string> FigureReader::open() {
  std::unique_ptr<tesseract::TessBaseAPI, ApiRelease> api(new tesseract::TessBaseAPI());
  // Word lists would pull figures towards words, the opposite of the aim.
  const std::vector<std::string> names = {"load_system_dawg", "load_freq_dawg"};
  const std::vector<std::string> values = {"0", "0"};
  const std::string folder = model_folder();
  if (api->Init(folder.c_str(), "eng", tesseract::OEM_LSTM_ONLY, nullptr, 0, &names, &values, false) != 0)
    return std::unexpected("Tesseract could not load the language data eng from " + folder);
  api->SetPageSegMode(tesseract::PSM_SINGLE_LINE);
  api->SetVariable("tessedit_char_whitelist", kFigureCharacters);
  return FigureReader(std::move(api));
}

FigureReader::FigureReader(FigureReader&&) noexcept = default;
FigureReader& FigureReader::operator=(FigureReader&&) noexcept = default;
FigureReader::~FigureReader() = default;

std::expected<std::string, std::string> FigureReader::read(const PagePixels& page, PixelBox box, int dpi) const {
  if (!api_ || !page.bgrx) return std::unexpected("no page was given");
  box.x0 = std::clamp(box.x0, 0, page.width);
  box.x1 = std::clamp(box.x1, 0, page.width);
  box.y0 = std::clamp(box.y0, 0, page.height);
  box.y1 = std::clamp(box.y1, 0, page.height);
  if (box.x1 - box.x0 < 2 || box.y1 - box.y0 < 2) return std::string();
  read_on_this_thread_only();
  const GreyImage image = cut_out(page, box, dpi);
  if (image.pixels.empty()) return std::string();
  api_->SetImage(image.pixels.data(), image.width, image.height, 1, image.width);
  api_->SetSourceResolution(image.dpi);
  std::unique_ptr<char[]> text(api_->GetUTF8Text());
  api_->Clear();
  if (!text) return std::unexpected("Tesseract could not read the cell");
  return trimmed(text.get());
}

}  // namespace pallix::engine
