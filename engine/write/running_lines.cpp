#include "write/running_lines.h"

#include <cctype>
#include <map>
#include <regex>
#include <set>
#include <string>

namespace pallix::engine {
namespace {

constexpr double edge_share = 0.1;  // the top and bottom tenth of a page hold its furniture

// The line with every run of digits as '#' and in lower case: "Page 2 of 9"
// and "Page 3 of 9" are one running line.
std::string shape(const std::string& text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (std::isdigit(c)) {
      if (out.empty() || out.back() != '#') out += '#';
    } else {
      out += static_cast<char>(std::tolower(c));
    }
  }
  return out;
}

bool page_number(const std::string& shaped) {
  static const std::regex number(R"(^\s*[-(]?\s*((page|seite|pag|página|pagina|p\.)\s*)?#\s*((of|von|de|sur|/)\s*#)?\s*[-)]?\s*$)");
  return std::regex_match(shaped, number);
}

}  // namespace

std::vector<bool> running_lines(const ConvertedDocument& doc) {
  std::vector<bool> running(doc.text.size(), false);
  std::vector<int> edge(doc.text.size(), 0);  // -1 top, 1 bottom, 0 neither
  std::map<std::pair<int, std::string>, std::set<int>> pages_of;  // (edge, shape) -> pages
  for (std::size_t i = 0; i < doc.text.size(); ++i) {
    const TextLine& line = doc.text[i];
    const auto index = static_cast<std::size_t>(line.page - 1);
    if (line.box.empty() || line.page < 1 || index >= doc.page_sizes.size()) continue;
    const double height = doc.page_sizes[index].height;
    if (height <= 0) continue;
    edge[i] = line.box.y1 <= height * edge_share ? -1 : line.box.y0 >= height * (1 - edge_share) ? 1 : 0;
    if (edge[i] != 0) pages_of[{edge[i], shape(line.text)}].insert(line.page);
  }
  for (std::size_t i = 0; i < doc.text.size(); ++i) {
    if (edge[i] == 0) continue;
    const std::string shaped = shape(doc.text[i].text);
    running[i] = page_number(shaped) || pages_of[{edge[i], shaped}].size() >= 2;
  }
  return running;
}

}  // namespace pallix::engine
