// Reading one cell's figures again, on pictures of figures drawn from text
// at scanning resolutions, clean and with blur and specks.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "ocr/dust_filter.h"
#include "ocr/figure_reader.h"
#include "ocr/figure_readers.h"
#include "../job/scratch_dir.h"

namespace pallix::engine {
namespace {

// A binary greymap (P5) as 4-byte pixels.
struct Picture {
  std::vector<std::uint8_t> bgrx;
  int width = 0;
  int height = 0;
};

Picture read_pgm(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::string magic;
  int maxval = 0;
  Picture p;
  in >> magic >> p.width >> p.height >> maxval;
  // One whitespace byte separates the header from the pixels; left unread, it would shift the
  // whole picture by a byte.
  in.get();
  std::vector<char> grey(static_cast<std::size_t>(p.width) * static_cast<std::size_t>(p.height));
  in.read(grey.data(), static_cast<std::streamsize>(grey.size()));
  // A wrong magic, an unreadable header or too few pixel bytes gives an empty picture, whose width
  // of 0 the caller checks for.
  if (magic != "P5" || !in) return {};
  for (const char g : grey) {
    // Where char is signed, a grey of 200 arrives as -56; the cast brings back 200.
    const auto v = static_cast<std::uint8_t>(g);
    p.bgrx.insert(p.bgrx.end(), {v, v, v, 255});
  }
  return p;
}

TEST(FigureReader, ReadsDrawnFiguresExactly) {
  testing::ScratchDir dir;
  const std::string make = std::string("/usr/bin/python3 ") + PALLIX_TEST_FIXTURES + "/figure_cells_make.py " + dir.path();
  ASSERT_EQ(std::system(make.c_str()), 0) << make;
  auto reader = FigureReader::open();
  ASSERT_TRUE(reader.has_value()) << reader.error();

  std::ifstream cases(dir / "cases.tsv");
  std::string line;
  int read = 0;
  while (std::getline(cases, line)) {
    std::istringstream fields(line);
    std::string name, dpi, text;
    std::getline(fields, name, '\t');
    std::getline(fields, dpi, '\t');
    std::getline(fields, text, '\t');
    Picture picture = read_pgm(dir / (name + ".pgm"));
    ASSERT_GT(picture.width, 0) << name;
    // As on a page: specks are taken off before anything is read.
    remove_specks(picture.bgrx.data(), picture.width, picture.height, picture.width * 4);
    const PagePixels page{picture.bgrx.data(), picture.width, picture.height, picture.width * 4};
    const auto figures = reader->read(page, {0, 0, picture.width, picture.height}, std::stoi(dpi));
    ASSERT_TRUE(figures.has_value()) << name << ": " << figures.error();
    EXPECT_EQ(*figures, text) << name;
    ++read;
  }
  // Without this count a missing or short cases.tsv would just end the loop early and the test
  // would pass.
  EXPECT_EQ(read, 34);
}

TEST(FigureReader, ABoxOffThePictureReadsAsNothing) {
  auto reader = FigureReader::open();
  ASSERT_TRUE(reader.has_value()) << reader.error();
  std::vector<std::uint8_t> white(40 * 20 * 4, 255);
  const PagePixels page{white.data(), 40, 20, 160};
  // The box starts at x = 50 on a picture 40 wide. The fallback "?" keeps a failed read apart from
  // a successful empty one.
  EXPECT_EQ(reader->read(page, {50, 0, 90, 20}, 300).value_or("?"), "");
  EXPECT_EQ(reader->read(page, {0, 0, 40, 20}, 300).value_or("?"), "");
}

TEST(FigureReaders, PagesReadSideBySideEachHoldTheirOwnReader) {
  FigureReaders readers;
  std::vector<std::uint8_t> white(40 * 20 * 4, 255);
  const PagePixels page{white.data(), 40, 20, 160};
  // A slot still holding "?" at the end means its thread got no reader. The vector has its full
  // size before the threads start, and each thread writes its own slot, so no lock is needed.
  std::vector<std::string> seen(3, "?");
  std::vector<std::thread> pages;
  for (std::size_t i = 0; i < seen.size(); ++i) {
    // The index is copied because the loop goes on changing it; the rest is captured by reference
    // and outlives the threads thanks to the joins below.
    pages.emplace_back([&, i] {
      for (int again = 0; again < 2; ++again) {  // the second lease takes a reader given back
        // The lease ends with each pass, so a thread holds at most one reader and hands it back
        // before borrowing again.
        auto lease = readers.borrow();
        if (!lease) return;
        seen[i] = (*lease)->read(page, {0, 0, 40, 20}, 300).value_or("failed");
      }
    });
  }
  for (std::thread& t : pages) t.join();
  EXPECT_EQ(seen, std::vector<std::string>(3, ""));
}

}  // namespace
}  // namespace pallix::engine
