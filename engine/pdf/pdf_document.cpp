#include "pdf/pdf_document.h"

#include <algorithm>
#include <array>
#include <exception>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string_view>

#include <poppler/ErrorCodes.h>
#include <poppler/PDFDoc.h>
#include <poppler/goo/GooString.h>

#include "pdf/page_collector.h"
#include "pdf/poppler_setup.h"

namespace pallix::engine {
namespace {

constexpr double kPointsPerInch = 72.0;
// Readers accept the "%PDF-" header anywhere in the first kilobyte.
constexpr std::size_t kHeaderWindow = 1024;

OpenError refusal(OpenFailure kind) {
  switch (kind) {
    case OpenFailure::unreadable:
      return {kind,
              "Pallix cannot read this file (it is missing, unreadable or not a regular file). Nothing was written for "
              "it."};
    case OpenFailure::not_pdf:
      return {kind,
              "This file is not a PDF, although its name may say so; Pallix cannot convert it. Nothing was written for "
              "it."};
    case OpenFailure::damaged:
      return {kind, "This PDF is damaged beyond repair; Pallix cannot read it. Nothing was written for it."};
    case OpenFailure::encrypted:
      return {kind, "This PDF is protected by a password; Pallix cannot open it. Nothing was written for it."};
    case OpenFailure::no_pages:
      return {kind, "This PDF has no pages, so there is nothing to convert. Nothing was written for it."};
  }
  return {kind, "Pallix cannot read this file. Nothing was written for it."};
}

// Poppler "repairs" any file at all into an empty document; a file without the
// PDF header is told apart first so the user hears what it really is.
std::optional<OpenFailure> check_header(const std::string& path) {
  // A pipe or a device would block the read below or never end; only files are PDFs.
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) return OpenFailure::unreadable;
  std::ifstream in(path, std::ios::binary);
  if (!in) return OpenFailure::unreadable;
  std::array<char, kHeaderWindow> head{};
  in.read(head.data(), head.size());
  if (in.bad()) return OpenFailure::unreadable;
  const std::string_view text(head.data(), static_cast<std::size_t>(in.gcount()));
  if (text.find("%PDF-") == std::string_view::npos) return OpenFailure::not_pdf;
  return std::nullopt;
}

// Text set sideways on an otherwise upright page (a turned column head) stays
// as it is; a page whose text mostly runs sideways is turned to read upright.
int upright_turn(const std::array<int, 4>& by_rotation) {
  const int total = by_rotation[0] + by_rotation[1] + by_rotation[2] + by_rotation[3];
  const auto most = std::ranges::max_element(by_rotation);
  const int rotation = static_cast<int>(most - by_rotation.begin());
  if (rotation == 0 || *most * 2 <= total) return 0;
  // Words turned by 90° clockwise read upright after turning the page 90° anticlockwise.
  return (4 - rotation) * 90;
}

}  // namespace

struct PdfDocument::Impl {
  explicit Impl(const PageLimits& page_limits) : limits(page_limits), budget(limits), collector(budget) {}

  std::unique_ptr<PDFDoc> doc;
  PageLimits limits;
  mutable PageBudget budget;
  // One device per document, used for one page after another.
  mutable PageCollector collector;
};

PdfDocument::PdfDocument(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
PdfDocument::PdfDocument(PdfDocument&&) noexcept = default;
PdfDocument& PdfDocument::operator=(PdfDocument&&) noexcept = default;
PdfDocument::~PdfDocument() = default;

std::expected<PdfDocument, OpenError> PdfDocument::open(const std::string& path, const PageLimits& limits) {
  prepare_pdf_reading();
  if (auto failure = check_header(path)) return std::unexpected(refusal(*failure));
  try {
    auto doc = std::make_unique<PDFDoc>(std::make_unique<GooString>(path));
    if (!doc->isOk()) {
      switch (doc->getErrorCode()) {
        case errEncrypted:
          return std::unexpected(refusal(OpenFailure::encrypted));
        case errOpenFile:
          return std::unexpected(refusal(OpenFailure::unreadable));
        default:
          return std::unexpected(refusal(OpenFailure::damaged));
      }
    }
    if (doc->getNumPages() <= 0) return std::unexpected(refusal(OpenFailure::no_pages));
    auto impl = std::make_unique<Impl>(limits);
    impl->doc = std::move(doc);
    return PdfDocument(std::move(impl));
  } catch (const std::exception&) {
    return std::unexpected(refusal(OpenFailure::damaged));
  }
}

int PdfDocument::page_count() const { return impl_->doc->getNumPages(); }

std::expected<Page, PageError> PdfDocument::read_page(int number) const {
  if (number < 1 || number > page_count())
    return std::unexpected(
        PageError{PageFault::damaged, "Page " + std::to_string(number) + " does not exist in this PDF."});
  const PageError damaged{PageFault::damaged, "Page " + std::to_string(number) + " is damaged and cannot be read."};
  PDFDoc& doc = *impl_->doc;
  PageBudget& budget = impl_->budget;
  try {
    if (!doc.getPage(number)) return std::unexpected(damaged);
    budget.start_page("reading");
    auto display = [&](int extra_rotation) {
      budget.start_pass();
      // 72 dpi makes device space page points; the crop box is what a reader sees.
      doc.displayPage(&impl_->collector, number, kPointsPerInch, kPointsPerInch, extra_rotation,
                      /*useMediaBox=*/false, /*crop=*/true, /*printing=*/false, &PageBudget::abort_check, &budget);
      // Taken even from an abandoned page, so the device starts the next one empty.
      return impl_->collector.take_page(number);
    };
    PageCollector::Collected collected = display(0);
    if (const int turn = upright_turn(collected.characters_by_rotation); turn != 0 && !budget.spent())
      collected = display(turn);
    if (const auto& why = budget.spent()) return std::unexpected(PageError{PageFault::over_limit, *why});
    return std::move(collected.page);
  } catch (const std::exception&) {
    return std::unexpected(damaged);
  }
}

std::expected<PageImage, std::string> PdfDocument::render_page(const Page& page) const {
  if (auto why = impl_->budget.too_large_to_draw(page.image_pixels)) return std::unexpected(std::move(*why));
  return render_page_image(*impl_->doc, page.number, impl_->budget);
}

}  // namespace pallix::engine
