#include "language_check.h"

#include "language_list.h"
#include "unicode_text.h"

#include <algorithm>

namespace PallixVision {

std::vector<std::string> missingLanguages(const std::vector<std::string>& asked, const RecognitionService& service) {
  // A failed query is not an error of its own: every tag is then reported
  // as missing, which tells the caller all it can act on.
  const std::vector<std::string> supported = service.supportedTags().value_or(std::vector<std::string>{});

  std::vector<std::string> wanted = asked;
  wanted.emplace_back(arabicTag);

  std::vector<std::string> missing;
  for (const std::string& tag : wanted) {
    const bool readable =
        std::ranges::any_of(supported, [&](const std::string& known) { return canonicallyEqual(tag, known); });
    if (!readable) missing.push_back(tag);
  }
  return missing;
}

Failure cannotRead(const std::vector<std::string>& missing) {
  std::string message = "this system's Vision cannot read ";
  for (std::size_t i = 0; i < missing.size(); ++i) {
    if (i > 0) message += ", ";
    message += missing[i];
  }
  return Failure{std::move(message)};
}

Answer checkLanguages(const char* languages, const RecognitionService& service) {
  if (languages == nullptr) return Failure{"no languages were given"};
  const std::vector<std::string> missing = missingLanguages(parseLanguageList(languages), service);
  if (!missing.empty()) return cannotRead(missing);
  return AllReadable{};
}

}  // namespace PallixVision
