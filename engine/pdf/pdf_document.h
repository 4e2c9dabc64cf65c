// Opens a PDF and hands out its pages one at a time, upright, as words and rules.
#pragma once

#include <expected>
#include <memory>
#include <string>

#include "model/page.h"
#include "pdf/page_image.h"
#include "pdf/page_limits.h"

namespace pallix::engine {

enum class OpenFailure { unreadable, not_pdf, damaged, encrypted, no_pages };

struct OpenError {
  OpenFailure kind = OpenFailure::unreadable;
  std::string message;  // one sentence the assistant can relay to the user
};

enum class PageFault { damaged, over_limit };

struct PageError {
  PageFault kind = PageFault::damaged;
  // damaged: a sentence naming the page; over_limit: why the page costs too
  // much, as a clause ("it shows more than 200,000 characters").
  std::string message;
};

class PdfDocument {
 public:
  static std::expected<PdfDocument, OpenError> open(const std::string& path, const PageLimits& limits = {});

  PdfDocument(PdfDocument&&) noexcept;
  PdfDocument& operator=(PdfDocument&&) noexcept;
  ~PdfDocument();

  int page_count() const;
  // Page `number` (1-based), or why it cannot be read: damaged, or costing
  // more than the page limits allow. Pages are read one at a time through one
  // poppler device per document, so a document serves one thread; open it
  // again to read in parallel.
  std::expected<Page, PageError> read_page(int number) const;
  // `page` (as read_page gave it) drawn as pixels, placed as read_page places
  // its words, for pages whose text is only a picture.
  std::expected<PageImage, std::string> render_page(const Page& page) const;

 private:
  struct Impl;
  explicit PdfDocument(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

}  // namespace pallix::engine
