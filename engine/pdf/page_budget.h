// Counts what reading or drawing one page costs against the page limits; once
// any limit is spent the page is abandoned and says why.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "pdf/page_limits.h"

namespace pallix::engine {

class PageBudget {
 public:
  explicit PageBudget(const PageLimits& limits) : limits_(limits) {}

  // A new page: the clock starts and every count is cleared. `activity` names
  // the work the clock measures ("reading", "drawing").
  void start_page(std::string_view activity);
  // The same page read again (turned upright): counts start over, the clock runs on.
  void start_pass();

  // Each returns false once its limit is spent, and the thing is not to be kept.
  bool take_character();
  bool take_path_segments(std::uint64_t count);
  bool take_image();

  // Why a page whose images hold `pixels` may not be drawn whole, or nothing.
  std::optional<std::string> too_large_to_draw(std::uint64_t pixels) const;

  // The reader's abort check, called every few operators: counts them and
  // watches the clock. `data` is the PageBudget.
  static bool abort_check(void* data);

  // Why the page was abandoned, as a clause ("it shows more than 200,000
  // characters"), or nothing while it is within its limits.
  const std::optional<std::string>& spent() const { return spent_; }

 private:
  bool give_up(std::string why);

  const PageLimits& limits_;
  std::string_view activity_ = "reading";
  std::chrono::steady_clock::time_point deadline_;
  std::uint64_t characters_ = 0;
  std::uint64_t path_segments_ = 0;
  std::uint64_t images_ = 0;
  std::uint64_t operators_ = 0;
  std::optional<std::string> spent_;
};

// 1234567 as "1,234,567", whatever the locale.
std::string with_thousands(std::uint64_t n);

}  // namespace pallix::engine
