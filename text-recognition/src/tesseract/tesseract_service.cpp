#include "tesseract_service.h"

#include "../language_check.h"
#include "../unicode_text.h"
#include "grey_page.h"
#include "language_tags.h"
#include "quiet_libraries.h"
#include "rule_removal.h"
#include "tessdata_folder.h"
#include "tesseract_pass.h"

#include <algorithm>

namespace PallixVision {
namespace {

// With no languages asked, the page is read as English.
constexpr char defaultModel[] = "eng";

class GreyImage final : public PageImage {
 public:
  explicit GreyImage(OwnedPix pix) : pix_(std::move(pix)) {}
  Pix* pix() const { return pix_.get(); }

 private:
  OwnedPix pix_;
};

}  // namespace

TesseractService::TesseractService(TesseractOptions options) : options_(std::move(options)) { quietLibraries(); }

std::unique_ptr<PageImage> TesseractService::makeImage(const PagePixels& page) const {
  OwnedPix grey = greyPage(page);
  if (!grey) return nullptr;
  return std::make_unique<GreyImage>(std::move(grey));
}

std::expected<std::vector<std::string>, std::string> TesseractService::supportedTags() const {
  auto models = installedModels(options_.tessdata);
  if (!models) return std::unexpected(models.error());
  std::vector<std::string> tags;
  for (TaggedModel& tagged : taggedModels(*models)) tags.push_back(std::move(tagged.tag));
  return tags;
}

std::expected<std::string, std::string> TesseractService::modelsFor(const std::vector<std::string>& tags) const {
  if (tags.empty()) return defaultModel;
  auto models = installedModels(options_.tessdata);
  if (!models) return std::unexpected(models.error());
  const std::vector<TaggedModel> installed = taggedModels(*models);

  std::vector<std::string> chosen;
  for (const std::string& tag : tags) {
    const auto found =
        std::ranges::find_if(installed, [&](const TaggedModel& tagged) { return canonicallyEqual(tag, tagged.tag); });
    // The language check ran just before; this covers data removed since.
    if (found == installed.end()) return std::unexpected("no language data for " + tag);
    // A repeated tag reads the same model; loading it twice gains nothing.
    if (std::ranges::find(chosen, found->model) == chosen.end()) chosen.push_back(found->model);
  }
  std::string joined;
  for (const std::string& model : chosen) {
    if (!joined.empty()) joined += '+';
    joined += model;
  }
  return joined;
}

std::expected<std::string, std::string> TesseractService::arabicProbeModels() const {
  auto arabic = modelsFor({arabicTag});
  if (!arabic) return arabic;
  // Alone, Tesseract's Arabic model reads English lines as Arabic-looking
  // guesses (on an English statement page, 30 of 43 lines), and the counts
  // would call the page Arabic. With English beside it, Tesseract keeps for
  // each line the model that reads it better, so only Arabic lines come
  // out Arabic.
  auto models = installedModels(options_.tessdata);
  if (models && std::ranges::find(*models, defaultModel) != models->end()) {
    *arabic += std::string("+") + defaultModel;
  }
  return arabic;
}

std::expected<RecognisedPasses, std::string> TesseractService::recognise(
    const PageImage& image, const std::vector<std::string>& mainTags) const {
  const auto mainModels = modelsFor(mainTags);
  if (!mainModels) return std::unexpected(mainModels.error());
  const auto probeModels = arabicProbeModels();
  if (!probeModels) return std::unexpected(probeModels.error());

  const auto* grey = dynamic_cast<const GreyImage*>(&image);
  if (grey == nullptr) return std::unexpected("the page image was not made by Tesseract's layer");

  // Prepared once, read by both passes.
  Pix* page = grey->pix();
  OwnedPix cleaned = options_.removeRules ? withoutRules(page) : nullptr;
  if (cleaned) page = cleaned.get();

  auto main = readPage(page, options_.tessdata, *mainModels);
  if (!main) return std::unexpected(main.error());
  auto probe = readPage(page, options_.tessdata, *probeModels);
  if (!probe) return std::unexpected(probe.error());
  return RecognisedPasses{.main = std::move(*main), .probe = std::move(*probe)};
}

}  // namespace PallixVision
