#include "tesseract_service.h"

#include "../language_check.h"
#include "../unicode_text.h"
#include "grey_page.h"
#include "language_tags.h"
#include "page_bands.h"
#include "quiet_libraries.h"
#include "rule_removal.h"
#include "tessdata_folder.h"
#include "tesseract_pass.h"

#include <omp.h>

#include <algorithm>
#include <exception>
#include <iterator>
#include <memory>
#include <optional>
#include <system_error>
#include <thread>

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

using PassResult = std::expected<std::vector<RecognisedLine>, std::string>;

// Whether a pass may run its work on a team of several threads. Either limit
// keeps every team to one: the thread limit read when the process started,
// or no active parallel level, which a caller that loaded OpenMP before it
// could set the variable uses instead.
bool openMpMaySpread() { return omp_get_thread_limit() > 1 && omp_get_max_active_levels() > 0; }

// A reading of a page's lines to count them, on a thread of its own beside
// the caller's.
class PassBeside {
 public:
  // Nothing is started when no thread can be had, or when Tesseract's
  // OpenMP may spread each pass over every core already: two such passes at
  // once spin against each other and take longer than one after the other.
  // result() then reads the page on the caller's thread.
  PassBeside(Pix* page, const std::string& tessdata, const std::string& models)
      : page_(page), tessdata_(tessdata), models_(models) {
    if (openMpMaySpread()) return;
    // A new thread starts from OpenMP's defaults, not from the caller's
    // setting; it is handed over so the pass beside keeps to one thread too.
    const int levels = omp_get_max_active_levels();
    try {
      thread_.emplace([this, levels] {
        try {
          omp_set_max_active_levels(levels);
          result_ = readPage(page_, tessdata_, models_, Reading::linesToCount);
        } catch (...) {
          thrown_ = std::current_exception();
        }
      });
    } catch (const std::system_error&) {
    }
  }

  // What the reading gave; what it threw is thrown again here, on the
  // caller's thread, where the library's boundary catches it.
  PassResult result() {
    if (!thread_) return readPage(page_, tessdata_, models_, Reading::linesToCount);
    thread_.reset();
    if (thrown_) std::rethrow_exception(thrown_);
    return std::move(result_);
  }

 private:
  Pix* page_;
  const std::string& tessdata_;
  const std::string& models_;
  PassResult result_;
  std::exception_ptr thrown_;
  std::optional<std::jthread> thread_;  // last: joined before the rest goes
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

  // A page asked in the probe's own languages would be read the same way
  // twice; Tesseract gives the same lines for the same image and models.
  if (*mainModels == *probeModels) {
    auto both = readPage(page, options_.tessdata, *mainModels);
    if (!both) return std::unexpected(both.error());
    return RecognisedPasses{.main = *both, .probe = std::move(*both)};
  }

  // The two readings are independent, each with its own Tesseract instances,
  // so the probe runs beside the main pass. Its lines are only counted, so it
  // reads the page in bands, each on a thread of its own, and a page takes
  // about as long as its main pass rather than as the slower probe.
  std::vector<PageBand> bands = bandsAtBlankRows(page);
  if (bands.empty()) bands.push_back(PageBand{.pix = OwnedPix(pixClone(page)), .top = 0});
  std::vector<std::unique_ptr<PassBeside>> probeBands;  // after the bands they read, so joined first
  for (const PageBand& band : bands) {
    probeBands.push_back(std::make_unique<PassBeside>(band.pix.get(), options_.tessdata, *probeModels));
  }
  auto main = readPage(page, options_.tessdata, *mainModels);
  if (!main) return std::unexpected(main.error());
  std::vector<RecognisedLine> probe;
  for (std::size_t i = 0; i < bands.size(); ++i) {
    PassResult lines = probeBands[i]->result();
    if (!lines) return std::unexpected(lines.error());
    placeInPage(*lines, bands[i].top, pixGetHeight(bands[i].pix.get()), pixGetHeight(page));
    std::ranges::move(*lines, std::back_inserter(probe));
  }
  return RecognisedPasses{.main = std::move(*main), .probe = std::move(probe)};
}

}  // namespace PallixVision
