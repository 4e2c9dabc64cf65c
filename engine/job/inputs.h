// Which PDFs a job converts, and under which names their outputs are written.
#pragma once

#include <expected>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace pallix::engine {

// A folder entry that is not converted, and the sentence saying why.
struct SkippedInput {
  std::string path;
  std::string reason;
};

struct Inputs {
  bool folder = false;                // the input named a folder (a summary record follows)
  std::string path;                   // the input as an absolute path
  std::vector<std::string> pdfs;      // absolute paths, in name order
  std::vector<SkippedInput> skipped;  // in name order
};

// What the marked copy of "NAME.pdf" is called: "NAME.checked.pdf".
inline constexpr std::string_view kMarkedCopySuffix = ".checked.pdf";

// A file stands for itself, whatever its name; a folder for the files directly
// in it whose name ends in ".pdf" in any case, hidden files left out, in byte
// order of their names. A marked copy written by an earlier run into the same
// folder ("NAME.checked.pdf" beside "NAME.pdf") is left out too, so converting a
// folder twice does not convert its own copies. An entry that is a link to a
// file outside the folder is skipped with its reason: handing a folder over
// must not hand over what its links point to. The error is a sentence for
// standard error.
std::expected<Inputs, std::string> find_inputs(const std::string& input);

// Hands out output stems ("statement" for "statement.pdf") that no earlier input
// of the same job has taken, comparing without regard to case as the Mac's
// file system does: "a.pdf" and "A.PDF" become "a" and "A (2)".
class OutputNames {
 public:
  std::string claim(std::string_view input_path);

 private:
  std::set<std::string> taken_;  // case-folded
};

// "/in/a.pdf" -> "a.pdf": a file as records and sheets name it.
std::string file_name_of(std::string_view path);

// Indices into `pdfs`, largest file first (ties in name order): a file's
// size is the cheapest sign of its work, and a scanned page weighs far more
// than a page of text. A file whose size cannot be read counts as empty.
std::vector<int> largest_first(const std::vector<std::string>& pdfs);

// "/out" + "a.xlsx" -> "/out/a.xlsx", with exactly one slash between.
std::string join_path(std::string_view folder, std::string_view name);

}  // namespace pallix::engine
