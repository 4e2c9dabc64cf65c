// Turns the engine's page reports for one call into "notifications/progress"
// lines for the assistant that gave a progress token.
#pragma once

#include <optional>
#include <string>

#include "pallix_json/json.h"
#include "protocol/host.h"

namespace pallix::protocol {

class ProgressNotices {
 public:
  explicit ProgressNotices(json::Value token) : token_(std::move(token)) {}

  // The notification line (compact JSON, no line end) for this report, or
  // nothing when it would not move the progress forward: the protocol wants
  // every notification's progress above the one before.
  // One PDF counts in pages ("progress" 3, "total" 10); a batch counts in
  // files, the current one's share of pages as a fraction ("progress" 1.5,
  // "total" 4).
  std::optional<std::string> notice_for(const EngineProgress& report);

 private:
  json::Value token_;
  std::optional<double> last_;
};

}  // namespace pallix::protocol
