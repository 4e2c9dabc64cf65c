#include "job/read_pages.h"

#include <atomic>
#include <deque>
#include <exception>
#include <expected>
#include <memory>

#include "job/amount_cells.h"
#include "job/pages_ahead.h"
#include "job/scan_page.h"

namespace pallix::engine {
namespace {

using ImageWords = std::expected<PictureWords, ImageReadingError>;

// A page read but not yet laid out: a picture page waits here for its words.
struct PendingPage {
  Page page;
  bool readable = false;  // damaged or too costly pages only count towards progress
  bool from_picture = false;
  // Set by the worker that read the picture; `ready` says it is there.
  std::shared_ptr<ImageWords> words;
  std::shared_ptr<std::atomic<bool>> ready;
};

// How many pages a file may read ahead of one whose picture is still being
// recognised: enough to keep every worker busy, few enough that a long PDF
// never sits in memory whole.
std::size_t read_ahead(const WorkPool& pool) { return static_cast<std::size_t>(2 * pool.workers()); }

ImageWords read_picture(const PageRecognition& recognition, const Stages& stages, const Page& page) {
  // Whatever goes wrong stays with this page, as a failure of its picture.
  try {
    auto own = PdfDocument::open(recognition.input);
    if (!own) return std::unexpected(ImageReadingError{false, own.error().message});
    return stages.read_image_page(*own, page);
  } catch (const std::exception& e) {
    return std::unexpected(ImageReadingError{false, e.what()});
  } catch (...) {
    return std::unexpected(ImageReadingError{false, "the recognition failed"});
  }
}

// A scan or a photographed page: its words come from its picture, and layout
// takes them as it takes a text layer's (scans come slightly turned; layout
// levels the lines itself). A thin text layer over the scan is dropped: the
// picture shows its words too, so recognition reads them along with the rest.
// Once recognition is known to be unavailable, later pages are not read, as
// they would not have been read in turn.
void take_picture_words(ImageWords words, Page& page, FileOutcome& outcome, ImageNotes& images) {
  if (images.unavailable) return;
  if (!words) {
    if (words.error().unavailable) {
      images.unavailable = words.error().message;
    } else {
      images.failed.emplace_back(page.number, words.error().message);
    }
    return;
  }
  if (words->words.empty()) return;
  turn_page(page, words->quarter_turns);
  page.words = std::move(words->words);
  page.horizontal_rules.insert(page.horizontal_rules.end(), words->horizontal_rules.begin(),
                               words->horizontal_rules.end());
  page.vertical_rules.insert(page.vertical_rules.end(), words->vertical_rules.begin(), words->vertical_rules.end());
  outcome.pages_recognised.push_back(page.number);
}

class PageReader {
 public:
  PageReader(const PdfDocument& pdf, const Stages& stages, const PageRecognition& recognition,
             const PageProgress& progress, FileOutcome& outcome, ConvertedDocument& doc, ImageNotes& images)
      : pdf_(pdf),
        stages_(stages),
        recognition_(recognition),
        progress_(progress),
        outcome_(outcome),
        doc_(doc),
        images_(images),
        pages_(pdf, recognition.input, recognition.pool, doc.pages) {}

  // A page still being recognised refers to this reader's stages, so a reader
  // left by a failure waits for its pages before it goes.
  ~PageReader() {
    for (const PendingPage& pending : pending_)
      if (pending.ready) recognition_.pool->help_until([&ready = *pending.ready] { return ready.load(); });
  }
  PageReader(const PageReader&) = delete;
  PageReader& operator=(const PageReader&) = delete;

  void read_all() {
    for (int number = 1; number <= doc_.pages; ++number) {
      read(number);
      finish_ready();
    }
    while (!pending_.empty()) {
      wait_for_front();
      finish_ready();
    }
  }

 private:
  void read(int number) {
    auto page = pages_.page(number);
    if (!page && page.error().kind == PageFault::over_limit) {
      outcome_.skipped_pages.emplace_back(number, page.error().message);
      push_unreadable(number);
      return;
    }
    if (!page) {
      outcome_.unreadable_pages.push_back(number);
      push_unreadable(number);
      return;
    }
    doc_.page_to_pdf[static_cast<std::size_t>(number - 1)] = page->to_pdf;
    if (static_cast<std::size_t>(number) <= doc_.page_sizes.size())
      doc_.page_sizes[static_cast<std::size_t>(number - 1)] = {page->width, page->height};
    PendingPage pending;
    pending.page = std::move(*page);
    pending.readable = true;
    pending.from_picture = reads_as_scan(pending.page);
    if (pending.from_picture && recognition_.pool && stages_.read_image_page) post(pending);
    pending_.push_back(std::move(pending));
    if (recognition_.pool && pending_.size() > read_ahead(*recognition_.pool)) wait_for_front();
  }

  void push_unreadable(int number) {
    PendingPage pending;
    pending.page.number = number;
    pending_.push_back(std::move(pending));
  }

  void post(PendingPage& pending) {
    pending.words = std::make_shared<ImageWords>();
    pending.ready = std::make_shared<std::atomic<bool>>(false);
    recognition_.pool->post_page([words = pending.words, ready = pending.ready, page = pending.page,
                                  &recognition = recognition_, &stages = stages_] {
      *words = read_picture(recognition, stages, page);
      ready->store(true);
    });
  }

  void wait_for_front() {
    const PendingPage& front = pending_.front();
    if (!front.ready) return;
    recognition_.pool->help_until([&ready = *front.ready] { return ready.load(); });
  }

  // Lays out the pages at the front whose words are in, in page order.
  void finish_ready() {
    while (!pending_.empty()) {
      PendingPage& front = pending_.front();
      if (front.ready && !front.ready->load()) return;
      finish(front);
      pending_.pop_front();
    }
  }

  void finish(PendingPage& pending) {
    const int number = pending.page.number;
    if (pending.readable) {
      Page& page = pending.page;
      if (pending.from_picture) {
        if (pending.words) {
          take_picture_words(std::move(*pending.words), page, outcome_, images_);
        } else if (!stages_.read_image_page) {
          if (!images_.unavailable) images_.unavailable = "this build of Pallix has no text recognition";
        } else if (!images_.unavailable) {
          take_picture_words(stages_.read_image_page(pdf_, page), page, outcome_, images_);
        }
      }
      // Blank pages, pictures without text, text drawn as outlines, or scans that could not be read.
      if (page.words.empty()) outcome_.pages_without_text.push_back(number);
      // A scan read turned maps back to the PDF through its turn.
      doc_.page_to_pdf[static_cast<std::size_t>(number - 1)] = page.to_pdf;
      PageLayout layout = stages_.find_tables(page);
      if (pending.from_picture) note_cells_read_badly(page.words, layout.tables);
      for (Table& t : layout.tables) doc_.tables.push_back(std::move(t));
      for (TextLine& line : layout.text) doc_.text.push_back(std::move(line));
    }
    if (progress_) progress_(number, doc_.pages);
  }

  const PdfDocument& pdf_;
  const Stages& stages_;
  const PageRecognition& recognition_;
  const PageProgress& progress_;
  FileOutcome& outcome_;
  ConvertedDocument& doc_;
  ImageNotes& images_;
  PagesAhead pages_;
  std::deque<PendingPage> pending_;
};

}  // namespace

void read_pages(const PdfDocument& pdf, const Stages& stages, const PageRecognition& recognition,
                const PageProgress& progress, FileOutcome& outcome, ConvertedDocument& doc, ImageNotes& images) {
  PageReader(pdf, stages, recognition, progress, outcome, doc, images).read_all();
}

}  // namespace pallix::engine
