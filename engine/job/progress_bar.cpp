#include "job/progress_bar.h"

#include <algorithm>

namespace pallix::engine {
namespace {

constexpr int kBarWidth = 20;
constexpr std::size_t kLineWidth = 79;  // one short of the classic terminal, so it never wraps

}  // namespace

std::string progress_line(int file, int files, const std::string& name, int page, int pages) {
  // Progress over the whole job: finished files, plus the share of the current one.
  const double share = files <= 0 ? 0.0 : ((file - 1) + (pages > 0 ? static_cast<double>(page) / pages : 0.0)) / files;
  const int filled = std::clamp(static_cast<int>(share * kBarWidth), 0, kBarWidth);
  std::string line = "[" + std::string(static_cast<std::size_t>(filled), '#') +
                     std::string(static_cast<std::size_t>(kBarWidth - filled), '-') + "] ";
  if (files > 1) line += "file " + std::to_string(file) + "/" + std::to_string(files) + ", ";
  // Until the PDF is open its page count is unknown.
  line += pages > 0 ? "page " + std::to_string(page) + "/" + std::to_string(pages) + "  " : std::string("opening  ");
  const std::size_t room = kLineWidth > line.size() ? kLineWidth - line.size() : 0;
  if (name.size() <= room) return line + name;
  // Keep the end of a long name (it tells files apart), cut on a character boundary.
  std::size_t start = name.size() - (room > 1 ? room - 1 : 0);
  while (start < name.size() && (static_cast<unsigned char>(name[start]) & 0xC0) == 0x80) ++start;
  return line + "…" + name.substr(start);
}

void ProgressBar::show(int file, int files, const std::string& name, int page, int pages) {
  if (!enabled_) return;
  out_ << "\r\x1b[K" << progress_line(file, files, name, page, pages) << std::flush;
  drawn_ = true;
}

void ProgressBar::clear() {
  if (!enabled_ || !drawn_) return;
  out_ << "\r\x1b[K" << std::flush;
  drawn_ = false;
}

}  // namespace pallix::engine
