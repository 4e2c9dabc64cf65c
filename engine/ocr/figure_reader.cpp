#include "ocr/figure_reader.h"

#include <tesseract/baseapi.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "ocr/recognition_threads.h"

namespace pallix::engine {
namespace {

// What an amount cell may show. Letters are left out on purpose: "CR" or
// "EUR" beside a figure are read by the page's own reading, and a cell only
// comes here when that reading failed on its figures.
constexpr const char* kFigureCharacters = "0123456789.,-+()$€£¥";

// White added around the cut-out cell, in parts of its height: the
// recogniser finds a line's edges poorly when ink touches the image border.
constexpr double kWhiteBorder = 0.5;

// Glyphs this many pixels tall or more are read well; smaller cut-outs are
// enlarged, since the model was trained on text of about this size.
constexpr int kReadableHeight = 40;

std::string model_folder() {
  const char* prefix = std::getenv("TESSDATA_PREFIX");
  if (prefix != nullptr && prefix[0] != '\0') return prefix;
  return "/usr/share/tesseract-ocr/5/tessdata";
}

std::uint8_t grey_at(const PagePixels& page, int x, int y) {
  const std::uint8_t* p = page.bgrx + static_cast<std::ptrdiff_t>(y) * page.bytes_per_row + x * 4;
  return static_cast<std::uint8_t>((p[0] * 29 + p[1] * 150 + p[2] * 77) >> 8);
}

struct GreyImage {
  std::vector<std::uint8_t> pixels;
  int width = 0;
  int height = 0;
  int scale = 1;  // pixels of the image to one of the page
};

// The cell in grey, enlarged by a whole factor when small, on a white border.
GreyImage cut_out(const PagePixels& page, const PixelBox& box) {
  const int width = box.x1 - box.x0, height = box.y1 - box.y0;
  const int scale = std::clamp(kReadableHeight / std::max(height, 1), 1, 4);
  const int border = static_cast<int>(kWhiteBorder * height * scale) + 1;
  GreyImage out;
  out.scale = scale;
  out.width = width * scale + 2 * border;
  out.height = height * scale + 2 * border;
  out.pixels.assign(static_cast<std::size_t>(out.width) * static_cast<std::size_t>(out.height), 255);
  for (int y = 0; y < height * scale; ++y) {
    for (int x = 0; x < width * scale; ++x) {
      out.pixels[static_cast<std::size_t>(y + border) * static_cast<std::size_t>(out.width) +
                 static_cast<std::size_t>(x + border)] = grey_at(page, box.x0 + x / scale, box.y0 + y / scale);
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
  const GreyImage image = cut_out(page, box);
  api_->SetImage(image.pixels.data(), image.width, image.height, 1, image.width);
  api_->SetSourceResolution(dpi * image.scale);
  std::unique_ptr<char[]> text(api_->GetUTF8Text());
  api_->Clear();
  if (!text) return std::unexpected("Tesseract could not read the cell");
  return trimmed(text.get());
}

}  // namespace pallix::engine
