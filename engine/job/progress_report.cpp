/*
 * Builds the progress line as a fixed prefix, compact JSON and a line feed, and decides whether
 * such lines are wanted.
 */
#include "job/progress_report.h"

#include <string_view>

#include "pallix_json/engine_progress_keys.h"
#include "pallix_json/json.h"

namespace pallix::engine {

std::string progress_report_line(int file, int files, int page, int pages) {
  namespace keys = engine_progress;
  const json::Object counts{{keys::kFile, file}, {keys::kFiles, files}, {keys::kPage, page}, {keys::kPages, pages}};
  return keys::kLinePrefix + json::write_compact(counts) + "\n";
}

// Null is tested before the view is built, which would be undefined on it. Only exactly "1"
// counts, so "true" is a no.
bool progress_lines_wanted(const char* variable_value) {
  return variable_value && std::string_view(variable_value) == "1";
}

}  // namespace pallix::engine
