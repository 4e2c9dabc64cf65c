/*
 * Turns engine progress reports into JSON-RPC progress notifications, passing on those that are
 * sound and lie beyond the last value sent, which `last_` remembers between calls.
 */
#include "protocol/progress_notices.h"

#include <string>
#include <utility>

namespace pallix::protocol {
namespace {

bool is_sound(const EngineProgress& r) {
  return r.files > 0 && r.file >= 1 && r.file <= r.files && r.pages > 0 && r.page >= 0 && r.page <= r.pages;
}

std::string message_for(const EngineProgress& r) {
  std::string message = "page " + std::to_string(r.page) + " of " + std::to_string(r.pages);
  if (r.files == 1) return message;
  return "file " + std::to_string(r.file) + " of " + std::to_string(r.files) + ", " + message;
}

}  // namespace

std::optional<std::string> ProgressNotices::notice_for(const EngineProgress& report) {
  if (!is_sound(report)) return std::nullopt;
  const bool one_file = report.files == 1;
  // With several files the scale is files, and pages add a fraction: file 2 of 3 at page 5 of 10
  // gives (2 - 1) + 5/10 = 1.5 of 3.
  const double progress = one_file ? report.page : (report.file - 1) + static_cast<double>(report.page) / report.pages;
  // Equal values are dropped too: the last page of file 1 and page 0 of file 2 both give 1.0.
  if (last_ && progress <= *last_) return std::nullopt;
  last_ = progress;

  json::Object params;
  params.emplace("message", message_for(report));
  params.emplace("progressToken", token_);
  if (one_file) {
    params.emplace("progress", report.page);
    params.emplace("total", report.pages);
  } else {
    params.emplace("progress", progress);
    params.emplace("total", report.files);
  }
  json::Object notice;
  notice.emplace("jsonrpc", "2.0");
  notice.emplace("method", "notifications/progress");
  notice.emplace("params", std::move(params));
  return json::write_compact(notice);
}

}  // namespace pallix::protocol
