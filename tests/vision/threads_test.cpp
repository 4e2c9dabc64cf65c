// Calls from several threads at once give what the same calls give one
// after another: each call makes its own recognition objects.
#include "page_pixels.h"
#include "vision_library.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <iterator>
#include <thread>
#include <vector>

using namespace VisionTest;

namespace {

std::size_t threadsOfThisProcess() {
  return static_cast<std::size_t>(
      std::distance(std::filesystem::directory_iterator("/proc/self/task"), std::filesystem::directory_iterator()));
}

// With OMP_THREAD_LIMIT=1 (set before loading), Tesseract's OpenMP runtime
// keeps no pool either: a recognition leaves the process as it found it.
TEST(Threads, NoneAreStarted) {
  const VisionLibrary& lib = vision();
  const BgrxPage page = loadPage(renderedPage("small.pgm"));
  const std::size_t before = threadsOfThisProcess();
  lib.free(lib.recognise(page.data(), page.width, page.height, page.bytesPerRow, "en-US"));
  EXPECT_EQ(threadsOfThisProcess(), before);
}

TEST(Threads, EightAtOnceMatchSerialRun) {
  const VisionLibrary& lib = vision();
  const BgrxPage page = loadPage(renderedPage("small.pgm"));
  const char* lists[] = {"en-US", "", "en-US,ar-SA"};
  std::vector<std::string> serial;
  for (const char* languages : lists) {
    serial.push_back(lib.recogniseText(page.data(), page.width, page.height, page.bytesPerRow, languages));
  }
  serial.push_back(lib.checkText("en-US,xx-XX"));
  ASSERT_EQ(errorOf(serial[0]), "");

  constexpr int threads = 8;
  constexpr int rounds = 2;
  std::vector<std::vector<std::string>> answers(threads);
  std::vector<std::thread> workers;
  for (int t = 0; t < threads; ++t) {
    workers.emplace_back([&, t] {
      for (int round = 0; round < rounds; ++round) {
        // Each thread starts at another list, so different calls overlap.
        for (std::size_t k = 0; k < serial.size(); ++k) {
          const std::size_t which = (k + static_cast<std::size_t>(t)) % serial.size();
          answers[t].push_back(
              which < 3 ? lib.recogniseText(page.data(), page.width, page.height, page.bytesPerRow, lists[which])
                        : lib.checkText("en-US,xx-XX"));
        }
      }
    });
  }
  for (std::thread& worker : workers) worker.join();

  for (int t = 0; t < threads; ++t) {
    ASSERT_EQ(answers[t].size(), rounds * serial.size());
    for (std::size_t i = 0; i < answers[t].size(); ++i) {
      const std::size_t which = (i % serial.size() + static_cast<std::size_t>(t)) % serial.size();
      EXPECT_EQ(answers[t][i], serial[which]) << "thread " << t << " call " << i;
    }
  }
}

}  // namespace
