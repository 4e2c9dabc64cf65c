/*
 * Groups the lines by the file names the checks mention, then hands each workbook its whole group
 * in one call. Continuity lines come before same-figure lines in a group because they are added
 * first. A failure on one workbook is collected and the remaining ones are still tried.
 */
#include "job/folder_checks_in_workbooks.h"

#include "job/cross_check_lines.h"

namespace pallix::engine {
namespace {

template <typename Check>
void add_lines(const std::vector<Check>& checks, std::map<std::string, std::vector<CrossCheckLine>>& by_file) {
  for (const Check& check : checks) {
    by_file[check.from].push_back(sheet_line(check));
    // A check within a single file has equal names and must give that file one line, not two.
    if (check.to != check.from) by_file[check.to].push_back(sheet_line(check));
  }
}

}  // namespace

std::vector<std::string> add_folder_checks_to_workbooks(const std::vector<ContinuityCheck>& continuity,
                                                        const std::vector<SameFigureCheck>& same_figures,
                                                        const std::map<std::string, std::string>& workbooks,
                                                        const Stages& stages) {
  std::vector<std::string> failures;
  // When this stage is not set, nothing is added and no failure is reported.
  if (!stages.add_to_checks_sheet) return failures;
  std::map<std::string, std::vector<CrossCheckLine>> by_file;
  add_lines(continuity, by_file);
  add_lines(same_figures, by_file);
  for (const auto& [name, lines] : by_file) {
    const auto workbook = workbooks.find(name);
    if (workbook == workbooks.end()) continue;  // converted to Word only, or not written
    if (auto added = stages.add_to_checks_sheet(workbook->second, lines); !added) failures.push_back(added.error());
  }
  return failures;
}

}  // namespace pallix::engine
