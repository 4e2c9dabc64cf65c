// Poppler keeps its settings and its error reporting in process-wide state. The
// engine sets both once, before the first document is opened.
#pragma once

namespace pallix::engine {

// Creates poppler's settings and silences its messages. Safe to call more than
// once and from any thread; only the first call does anything.
void prepare_pdf_reading();

}  // namespace pallix::engine
