// Linked into every test program that reads the outside test data. That data is
// laid beside the checkout (../shared/data); in a checkout without it these
// programs skip, saying why, instead of failing on files that were never there.
#include <gtest/gtest.h>

#include <filesystem>

namespace {

class SharedDataPresent : public ::testing::Environment {
 public:
  void SetUp() override {
    if (!std::filesystem::is_directory(PALLIX_SHARED_DATA))
      GTEST_SKIP() << "the shared test data is not at " << PALLIX_SHARED_DATA;
  }
};

const auto* const registered = ::testing::AddGlobalTestEnvironment(new SharedDataPresent);

}  // namespace
