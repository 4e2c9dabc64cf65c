// The recognition service on Linux: Tesseract's LSTM engine over a grey,
// rule-free copy of the page, with models from one tessdata folder. The two
// passes of a call run at once on two threads, so a call may keep two cores
// busy.
#pragma once

#include "../recognition_service.h"

#include <string>

namespace PallixVision {

struct TesseractOptions {
  std::string tessdata;
  // Off only to measure what erasing rules gains.
  bool removeRules = true;
};

class TesseractService final : public RecognitionService {
 public:
  explicit TesseractService(TesseractOptions options);

  std::unique_ptr<PageImage> makeImage(const PagePixels& page) const override;
  std::expected<std::vector<std::string>, std::string> supportedTags() const override;
  std::expected<RecognisedPasses, std::string> recognise(const PageImage& image,
                                                         const std::vector<std::string>& mainTags) const override;

 private:
  std::expected<std::string, std::string> modelsFor(const std::vector<std::string>& tags) const;
  std::expected<std::string, std::string> arabicProbeModels() const;

  TesseractOptions options_;
};

}  // namespace PallixVision
