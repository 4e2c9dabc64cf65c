/*
 * Accepts exactly four ASCII digits, so 1900 through 2099 pass and "1899" does not.
 */
#include "text/year.h"

namespace pallix::engine {

bool looks_like_year(std::string_view text) {
  if (text.size() != 4) return false;
  for (char c : text)
    if (c < '0' || c > '9') return false;
  return text.starts_with("19") || text.starts_with("20");
}

}  // namespace pallix::engine
