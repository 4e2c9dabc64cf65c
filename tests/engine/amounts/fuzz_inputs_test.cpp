// Texts the amount fuzzer once broke, kept as files: each must read as an
// amount or as nothing, and an amount written back in its own style must read
// back as the same value.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "amounts/amount.h"

namespace pallix::engine {
namespace {

namespace fs = std::filesystem;

TEST(AmountFuzzInputs, ReadBackInTheirOwnStyle) {
  const fs::path folder = fs::path(PALLIX_TEST_FIXTURES) / "fuzz_inputs" / "parse_amount";
  int files = 0;
  for (const auto& entry : fs::directory_iterator(folder)) {
    std::ifstream in(entry.path(), std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ++files;
    for (auto mark : {DecimalMark::unknown, DecimalMark::point, DecimalMark::comma}) {
      const auto amount = parse_amount(text, mark);
      if (!amount || amount->dash) continue;
      const AmountStyle style = style_of(*amount);
      const std::string written = format_decimal(amount->value, style);
      const auto again = parse_amount(written, style.mark);
      ASSERT_TRUE(again.has_value()) << entry.path().filename() << ": \"" << text << "\" written as \"" << written
                                     << "\" does not read back";
      EXPECT_EQ(again->value, amount->value) << entry.path().filename() << ": written as \"" << written << '"';
    }
  }
  EXPECT_GT(files, 0) << "no inputs in " << folder;
}

}  // namespace
}  // namespace pallix::engine
