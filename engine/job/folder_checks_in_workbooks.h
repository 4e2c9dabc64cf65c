// A folder's checks across statements, added to the Checks sheet of each
// workbook whose file they involve, once every file of the folder is read.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "batch/continuity.h"
#include "batch/same_figure.h"
#include "job/stages.h"

namespace pallix::engine {

// `workbooks` maps a file's name (as the checks name it) to its workbook's
// path. Returns, as sentences, what could not be added.
std::vector<std::string> add_folder_checks_to_workbooks(const std::vector<ContinuityCheck>& continuity,
                                                        const std::vector<SameFigureCheck>& same_figures,
                                                        const std::map<std::string, std::string>& workbooks,
                                                        const Stages& stages);

}  // namespace pallix::engine
