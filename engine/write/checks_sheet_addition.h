// Rows added at the foot of the Checks sheet of a workbook written earlier in
// the same run: a folder's checks across statements are known only once every
// file is read, and by then each file's workbook is written.
#pragma once

#include <expected>
#include <string>
#include <vector>

#include "model/cross_check.h"
#include "write/output_disk.h"

namespace pallix::engine {

// Adds the checks, under their heading, below what the sheet lists. The
// workbook is replaced all-or-nothing, and only while it is still the one
// Pallix saved last; otherwise it is left untouched and the reason returned.
std::expected<void, std::string> add_to_checks_sheet(const std::string& workbook_path,
                                                     const std::vector<CrossCheckLine>& lines,
                                                     const OutputDisk& disk = {});

}  // namespace pallix::engine
