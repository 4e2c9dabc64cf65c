// A one-line progress bar for a person watching a terminal; it is redrawn in
// place and wiped when the job ends, so it never mixes with the report.
#pragma once

#include <ostream>
#include <string>

namespace pallix::engine {

class ProgressBar {
 public:
  // Draws nothing unless `enabled` (standard error is a terminal, no --json).
  ProgressBar(std::ostream& out, bool enabled) : out_(out), enabled_(enabled) {}

  void show(int file, int files, const std::string& name, int page, int pages);
  void clear();

 private:
  std::ostream& out_;
  bool enabled_;
  bool drawn_ = false;
};

// The bar's text, 79 columns at most: "[#####-----] file 2/5, page 3/10  name.pdf".
std::string progress_line(int file, int files, const std::string& name, int page, int pages);

}  // namespace pallix::engine
