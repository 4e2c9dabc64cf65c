// The checked copy as a person sees it: the PDF converted for real, its copy
// drawn by poppler's own tools, and each coloured box and its label looked
// for where pdftotext says the total's digits are. The fixture turns one page with
// /Rotate, sets the other's text sideways, and crops both off the origin, so a
// box lands on its total only if every step back to the PDF's space is right.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <regex>
#include <string>
#include <vector>

#include "job/convert_file.h"
#include "scratch_dir.h"

namespace pallix::engine {
namespace {

using testing::ScratchDir;

const std::string kFixtures = PALLIX_TEST_FIXTURES;
constexpr int kDpi = 50;
constexpr double kScale = kDpi / 72.0;

std::string run(const std::string& command) {
  std::string out;
  FILE* pipe = ::popen(command.c_str(), "r");
  if (pipe == nullptr) return out;
  char buffer[65536];
  while (std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) out.append(buffer, n);
  ::pclose(pipe);
  return out;
}

struct Image {
  int width = 0, height = 0;
  std::vector<unsigned char> rgb;
  const unsigned char* at(int x, int y) const { return &rgb[3 * (static_cast<std::size_t>(y) * width + x)]; }
};

// One page drawn by pdftoppm as a binary PPM ("P6 W H 255" then the pixels).
Image render(const std::string& pdf, int page) {
  const std::string p = std::to_string(page);
  const std::string ppm = run("pdftoppm -r " + std::to_string(kDpi) + " -f " + p + " -l " + p + " '" + pdf + "'");
  Image image;
  int max = 0, consumed = 0;
  if (std::sscanf(ppm.c_str(), "P6 %d %d %d%n", &image.width, &image.height, &max, &consumed) != 3) return image;
  image.rgb.assign(ppm.begin() + consumed + 1, ppm.end());
  if (image.rgb.size() < 3u * image.width * image.height) image = {};
  return image;
}

struct WordBox {
  std::string text;
  double x0, y0, x1, y1;  // pixels of the rendering
};

// Where pdftotext finds each word on the page as a viewer shows it.
std::vector<WordBox> words(const std::string& pdf, int page) {
  const std::string p = std::to_string(page);
  const std::string html = run("pdftotext -bbox -f " + p + " -l " + p + " '" + pdf + "' -");
  const std::regex word(R"re(xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)<)re");
  std::vector<WordBox> out;
  for (std::sregex_iterator it(html.begin(), html.end(), word), end; it != end; ++it) {
    const auto& m = *it;
    out.push_back(
        {m[5], std::stod(m[1]) * kScale, std::stod(m[2]) * kScale, std::stod(m[3]) * kScale, std::stod(m[4]) * kScale});
  }
  return out;
}

enum class Ink { other, green, red };

Ink ink(const unsigned char* px) {
  const int r = px[0], g = px[1], b = px[2];
  if (g > 90 && g > r + 50 && g > b + 30) return Ink::green;
  if (r > 140 && r > g + 70 && r > b + 70) return Ink::red;
  return Ink::other;
}

// The total's word with its frame's label beside it: the label is drawn in the frame's colour.
WordBox with_label(const WordBox& total, const std::vector<WordBox>& found) {
  const double reach = 16 * kScale;
  WordBox out = total;
  for (const WordBox& w : found) {
    if (w.text != "\u2713" && w.text != "\u2260" && w.text != "100") continue;
    if (w.x0 > total.x1 + reach || w.x1 < total.x0 - reach || w.y0 > total.y1 + reach || w.y1 < total.y0 - reach)
      continue;
    out = {out.text, std::min(out.x0, w.x0), std::min(out.y0, w.y0), std::max(out.x1, w.x1), std::max(out.y1, w.y1)};
  }
  return out;
}

// Pixels of `colour` on the whole page, or only within a few points of a word's box.
int ink_count(const Image& image, Ink colour, const WordBox* near = nullptr) {
  const double pad = 4 * kScale;
  int count = 0;
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      if (near && (x < near->x0 - pad || x > near->x1 + pad || y < near->y0 - pad || y > near->y1 + pad)) continue;
      count += ink(image.at(x, y)) == colour;
    }
  }
  return count;
}

TEST(MarkedCopy, BoxesLandOnTheirTotalsOnTurnedAndCroppedPages) {
  ScratchDir dir;
  const std::string input = dir.copy(kFixtures + "/checked_copy_turned.pdf", "in/statement.pdf");
  JobOptions options;
  options.report = true;
  const FileOutcome outcome = convert_file(input, dir / "statement", options, standard_stages());
  ASSERT_TRUE(outcome.wrote_output) << outcome.error.value_or("");
  const std::string copy = dir / "statement.checked.pdf";
  ASSERT_EQ(outcome.outputs.back(), copy);

  struct Case {
    int page;
    std::string total;
    Ink colour;
  };
  // Page 1 ties in both years; page 2's 2024 total is 100 over its rows.
  const std::vector<std::vector<Case>> pages = {
      {{1, "3,250", Ink::green}, {1, "3,000", Ink::green}},
      {{2, "1,300", Ink::red}, {2, "1,120", Ink::green}},
  };
  for (const auto& cases : pages) {
    const int page = cases.front().page;
    const Image image = render(copy, page);
    ASSERT_GT(image.width, 0) << "pdftoppm drew nothing for page " << page;
    const std::vector<WordBox> found = words(copy, page);
    int green_near = 0, red_near = 0;
    for (const Case& c : cases) {
      const auto w = std::ranges::find(found, c.total, &WordBox::text);
      ASSERT_NE(w, found.end()) << c.total;
      const WordBox marked = with_label(*w, found);
      const int near = ink_count(image, c.colour, &marked);
      // A box round a number of five characters at 50 dpi is some 40 pixels of outline.
      EXPECT_GE(near, 25) << "page " << page << ", " << c.total;
      (c.colour == Ink::green ? green_near : red_near) += near;
    }
    // No coloured ink anywhere but round the totals and in their labels.
    EXPECT_EQ(ink_count(image, Ink::green), green_near) << "page " << page;
    EXPECT_EQ(ink_count(image, Ink::red), red_near) << "page " << page;
  }
}

}  // namespace
}  // namespace pallix::engine
