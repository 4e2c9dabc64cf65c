#include "tesseract_pass.h"

#include <tesseract/baseapi.h>
#include <tesseract/resultiterator.h>

#include <algorithm>
#include <memory>

namespace PallixVision {
namespace {

// Tesseract keeps coordinates in 16 bits and refuses larger images.
constexpr int largestSide = 32767;

struct TextRelease {
  void operator()(char* text) const { delete[] text; }
};
using OwnedText = std::unique_ptr<char[], TextRelease>;

struct Frame {
  double width, height;

  NormalisedBox normalise(int left, int top, int right, int bottom) const {
    return NormalisedBox{
        .minX = left / width, .maxX = right / width, .minY = 1 - bottom / height, .maxY = 1 - top / height};
  }
};

NormalisedBox boxAt(const tesseract::ResultIterator& it, tesseract::PageIteratorLevel level, const Frame& frame) {
  int left = 0, top = 0, right = 0, bottom = 0;
  it.BoundingBox(level, &left, &top, &right, &bottom);
  return frame.normalise(left, top, right, bottom);
}

// Line confidence as the mean of its words', which does not depend on where
// in a right-to-left line the iterator starts.
struct LineBuilder {
  RecognisedLine line;
  Candidate candidate;
  float confidenceSum = 0;
  int wordCount = 0;

  RecognisedLine finish() && {
    if (wordCount > 0) candidate.confidence = confidenceSum / static_cast<float>(wordCount) / 100.0f;
    line.best = std::move(candidate);
    return std::move(line);
  }
};

std::vector<std::string> splitModels(const std::string& models) {
  std::vector<std::string> names;
  std::size_t start = 0;
  while (start <= models.size()) {
    const std::size_t plus = std::min(models.find('+', start), models.size());
    if (plus > start) names.push_back(models.substr(start, plus - start));
    start = plus + 1;
  }
  return names;
}

}  // namespace

std::expected<std::vector<RecognisedLine>, std::string> readPage(Pix* page, const std::string& tessdata,
                                                                 const std::string& models, Reading reading) {
  tesseract::TessBaseAPI api;
  // Language correction off: the dictionaries would bend account numbers
  // and names towards words.
  const std::vector<std::string> names = {"load_system_dawg", "load_freq_dawg"};
  const std::vector<std::string> values = {"0", "0"};
  if (api.Init(tessdata.c_str(), models.c_str(), tesseract::OEM_LSTM_ONLY, nullptr, 0, &names, &values, false) != 0) {
    return std::unexpected("Tesseract could not load the language data " + models + " from " + tessdata);
  }
  // Tesseract reads on with the models that did load when one of several
  // fails; a reading without an asked language is a failure here.
  std::vector<std::string> loaded;
  api.GetLoadedLanguagesAsVector(&loaded);
  for (const std::string& model : splitModels(models)) {
    if (std::ranges::find(loaded, model) == loaded.end()) {
      return std::unexpected("Tesseract could not load the language data " + model + " from " + tessdata);
    }
  }
  // Tesseract reads every doubtful line a second time as light text on a
  // dark ground; that finds words, but rarely changes whether a line is
  // there or in which script, and costs a sixth of a counting pass.
  if (reading == Reading::linesToCount) api.SetVariable("tessedit_do_invert", "0");
  api.SetPageSegMode(tesseract::PSM_AUTO);
  api.SetImage(page);
  if (api.Recognize(nullptr) != 0) {
    if (pixGetWidth(page) > largestSide || pixGetHeight(page) > largestSide) {
      return std::unexpected("Tesseract reads pages of at most " + std::to_string(largestSide) + " pixels a side");
    }
    return std::unexpected("Tesseract could not recognise the page with " + models);
  }

  const Frame frame{static_cast<double>(pixGetWidth(page)), static_cast<double>(pixGetHeight(page))};
  std::vector<RecognisedLine> lines;
  std::unique_ptr<tesseract::ResultIterator> it(api.GetIterator());
  if (!it) return lines;

  std::optional<LineBuilder> current;
  do {
    if (it->Empty(tesseract::RIL_SYMBOL)) continue;
    if (it->IsAtBeginningOf(tesseract::RIL_TEXTLINE) || !current) {
      if (current) lines.push_back(std::move(*current).finish());
      current.emplace();
      current->line.box = boxAt(*it, tesseract::RIL_TEXTLINE, frame);
    }
    if (it->IsAtBeginningOf(tesseract::RIL_WORD)) {
      if (current->wordCount > 0) current->candidate.text += ' ';
      current->confidenceSum += it->Confidence(tesseract::RIL_WORD);
      ++current->wordCount;
    }
    OwnedText symbol(it->GetUTF8Text(tesseract::RIL_SYMBOL));
    if (!symbol) continue;
    std::string& text = current->candidate.text;
    const std::size_t begin = text.size();
    text += symbol.get();
    current->candidate.glyphs.push_back(
        Glyph{.begin = begin, .end = text.size(), .box = boxAt(*it, tesseract::RIL_SYMBOL, frame)});
  } while (it->Next(tesseract::RIL_SYMBOL));
  if (current) lines.push_back(std::move(*current).finish());
  return lines;
}

}  // namespace PallixVision
