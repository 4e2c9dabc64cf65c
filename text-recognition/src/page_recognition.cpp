/*
 * Turns one page request into either a failure with its reason or the words of the main pass plus
 * two counts from the probe pass. Each step returns early, so a later one can rely on the earlier:
 * makeImage gets dimensions already checked, and recognise gets a non-null image and tags of which
 * none was reported missing.
 */
#include "page_recognition.h"

#include "arabic.h"
#include "language_check.h"
#include "language_list.h"
#include "word_collection.h"

#include <algorithm>

namespace PallixVision {
namespace {

bool isPage(const PageRequest& request) {
  if (request.pixels == nullptr || request.languages == nullptr) return false;
  if (request.width < 1 || request.height < 1) return false;
  // In 64 bits, so a width whose row no longer fits 32 bits is refused
  // instead of wrapping round to something that passes.
  const std::int64_t rowBytes = std::int64_t{4} * request.width;
  // A width of 536870911 needs 2147483644 bytes and can pass; 536870912 needs 2147483648, one more
  // than INT32_MAX, and is refused whatever bytesPerRow says.
  return rowBytes <= INT32_MAX && request.bytesPerRow >= rowBytes;
}

std::int64_t arabicLines(const std::vector<RecognisedLine>& probe) {
  return std::ranges::count_if(probe, [](const RecognisedLine& line) {
    // A line without a candidate is judged as empty text; it still counts in the probed total.
    return mostlyArabic(line.best ? std::string_view(line.best->text) : std::string_view());
  });
}

}  // namespace

Answer recognisePage(const PageRequest& request, const RecognitionService& service) {
  if (!isPage(request)) return Failure{"no page was given"};
  const std::vector<std::string> tags = parseLanguageList(request.languages);

  const std::unique_ptr<PageImage> image = service.makeImage(PagePixels{
      .pixels = request.pixels,
      .width = request.width,
      .height = request.height,
      .bytesPerRow = request.bytesPerRow,
  });
  if (!image) return Failure{"the page could not be made into an image"};

  if (std::vector<std::string> missing = missingLanguages(tags, service); !missing.empty()) {
    return cannotRead(missing);
  }

  std::expected<RecognisedPasses, std::string> passes = service.recognise(*image, tags);
  if (!passes) return Failure{"Vision failed: " + passes.error()};

  return Recognition{
      .words = collectWords(passes->main, request.width, request.height),
      .probed = static_cast<std::int64_t>(passes->probe.size()),
      .arabic = arabicLines(passes->probe),
  };
}

}  // namespace PallixVision
