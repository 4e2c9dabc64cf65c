#include "pdf/poppler_setup.h"

#include <mutex>

#include <poppler/Error.h>
#include <poppler/GlobalParams.h>

namespace pallix::engine {
namespace {

// Poppler reports every repaired xref and odd font on its own; standard output
// belongs to the JSON answer and damaged files are reported by the engine in
// words a person can act on, so its messages are dropped.
void ignore_poppler_message(ErrorCategory, Goffset, const char*) {}

}  // namespace

void prepare_pdf_reading() {
  static std::once_flag once;
  std::call_once(once, [] {
    if (!globalParams) globalParams = std::make_unique<GlobalParams>();
    globalParams->setErrQuiet(true);
    setErrorCallback(&ignore_poppler_message);
  });
}

}  // namespace pallix::engine
