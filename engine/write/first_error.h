// Remembers the first failure among many spreadsheet-library calls, so a sheet
// is written straight through and judged once at the end.
#pragma once

#include <expected>
#include <string>
#include <string_view>

#include <xlsxwriter.h>

namespace pallix::engine {

class FirstError {
 public:
  void note(lxw_error error) {
    if (error_ == LXW_NO_ERROR) error_ = error;
  }
  bool failed() const { return error_ != LXW_NO_ERROR; }
  // "`what`: <the library's explanation>" when something failed.
  std::expected<void, std::string> result(std::string_view what) const;

 private:
  lxw_error error_ = LXW_NO_ERROR;
};

std::string library_error_text(lxw_error error);

}  // namespace pallix::engine
