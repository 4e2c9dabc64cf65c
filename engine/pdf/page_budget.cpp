/*
 * Adds up what a page costs and stops at the first limit passed. The reason goes into spent_,
 * which makes later take_ calls refuse and abort_check ask for a stop until a new page or pass
 * clears it. start_page must come before the first abort_check, since it sets the deadline tested
 * there.
 */
#include "pdf/page_budget.h"

namespace pallix::engine {
namespace {

// Poppler looks for an abort after every eleventh operator of a content stream.
constexpr std::uint64_t kOperatorsPerCheck = 11;

}  // namespace

std::string with_thousands(std::uint64_t n) {
  std::string digits = std::to_string(n);
  // Works from the right so the positions still to come stay valid: 1234567 gets commas at 4, then
  // at 1. The index is signed because one or two digits make it negative, which ends the loop.
  for (auto i = static_cast<std::ptrdiff_t>(digits.size()) - 3; i > 0; i -= 3) digits.insert(i, ",");
  return digits;
}

void PageBudget::start_page(std::string_view activity) {
  activity_ = activity;
  deadline_ = std::chrono::steady_clock::now() + limits_.time;
  start_pass();
}

void PageBudget::start_pass() {
  characters_ = path_segments_ = images_ = operators_ = 0;
  spent_.reset();
}

bool PageBudget::give_up(std::string why) {
  if (!spent_) spent_ = std::move(why);
  return false;
}

bool PageBudget::take_character() {
  if (spent_) return false;
  // The count may equal the limit; only the next character is refused.
  if (++characters_ > limits_.characters)
    return give_up("it shows more than " + with_thousands(limits_.characters) + " characters");
  return true;
}

bool PageBudget::take_path_segments(std::uint64_t count) {
  if (spent_) return false;
  // The whole path is counted before the test, so one that crosses the limit is refused entirely.
  path_segments_ += count;
  if (path_segments_ > limits_.path_segments)
    return give_up("it draws more than " + with_thousands(limits_.path_segments) + " lines");
  return true;
}

std::optional<std::string> PageBudget::too_large_to_draw(std::uint64_t pixels) const {
  if (pixels <= limits_.image_pixels) return std::nullopt;
  return "its images hold more than " + with_thousands(limits_.image_pixels) + " pixels, too many to draw";
}

bool PageBudget::take_image() {
  if (spent_) return false;
  if (++images_ > limits_.images) return give_up("it draws more than " + with_thousands(limits_.images) + " images");
  return true;
}

bool PageBudget::abort_check(void* data) {
  auto& budget = *static_cast<PageBudget*>(data);
  if (budget.spent_) return true;
  // Counting goes in steps of 11: a limit of 100 trips at the tenth check, at 110.
  budget.operators_ += kOperatorsPerCheck;
  if (budget.operators_ > budget.limits_.operators) {
    budget.give_up("it has more than " + with_thousands(budget.limits_.operators) + " drawing operations");
  } else if (std::chrono::steady_clock::now() > budget.deadline_) {
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(budget.limits_.time).count();
    budget.give_up(std::string(budget.activity_) + " it took more than " + std::to_string(seconds) + " seconds");
  }
  return budget.spent_.has_value();
}

}  // namespace pallix::engine
