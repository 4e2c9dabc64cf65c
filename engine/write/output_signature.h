// The mark Pallix leaves in every file it writes, so a later run can tell its own
// earlier outputs from a user's files of the same name. The mark is the "last
// saved by" of the file, which Excel, Word and PDF editors rewrite when a person
// saves the file: a workbook the user has since changed and saved is theirs.
#pragma once

#include <string>
#include <string_view>

namespace pallix::engine {

inline constexpr std::string_view kWrittenBy = "Pallix";

// An Office package (.xlsx, .docx) whose core properties say Pallix saved it last.
bool package_written_by_pallix(const std::string& path);

// A PDF whose document information names Pallix as its producer.
bool pdf_written_by_pallix(const std::string& path);

}  // namespace pallix::engine
