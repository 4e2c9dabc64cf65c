// Opens a PDF and hands out its pages one at a time, upright, as words and rules.
#pragma once

#include <expected>
#include <memory>
#include <string>

#include "model/page.h"
#include "pdf/page_image.h"

namespace pallix::engine {

enum class OpenFailure { unreadable, not_pdf, damaged, encrypted, no_pages };

struct OpenError {
  OpenFailure kind = OpenFailure::unreadable;
  std::string message;  // one sentence the assistant can relay to the user
};

class PdfDocument {
 public:
  static std::expected<PdfDocument, OpenError> open(const std::string& path);

  PdfDocument(PdfDocument&&) noexcept;
  PdfDocument& operator=(PdfDocument&&) noexcept;
  ~PdfDocument();

  int page_count() const;
  // Page `number` (1-based); an error message when the page cannot be read.
  // Pages are read one at a time through one poppler device per document, so a
  // document serves one thread; open it again to read in parallel.
  std::expected<Page, std::string> read_page(int number) const;
  // Page `number` drawn as pixels, placed as read_page places its words, for
  // pages whose text is only a picture.
  std::expected<PageImage, std::string> render_page(int number) const;

 private:
  struct Impl;
  explicit PdfDocument(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

}  // namespace pallix::engine
