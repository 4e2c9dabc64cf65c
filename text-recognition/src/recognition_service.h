// What page recognition needs of the platform's text-recognition service,
// and nothing more: an image made from the caller's pixels, the supported
// language tags, and one run of two passes (the caller's languages, then
// Arabic alone) giving lines in the service's reading order.
#pragma once

#include <cstddef>
#include <cstdint>
#include <expected>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace PallixVision {

// Normalised to 0..1 with the origin at the image's bottom-left corner.
struct NormalisedBox {
  double minX = 0, maxX = 0, minY = 0, maxY = 0;
};

// The part [begin, end) of a candidate's text, in UTF-8 byte offsets, that
// one recognised symbol stands for.
struct Glyph {
  std::size_t begin = 0, end = 0;
  NormalisedBox box;
};

struct Candidate {
  std::string text;      // UTF-8, without a line end
  float confidence = 0;  // 0 to 1
  std::vector<Glyph> glyphs;
};

struct RecognisedLine {
  NormalisedBox box;
  std::optional<Candidate> best;
};

struct RecognisedPasses {
  std::vector<RecognisedLine> main;
  std::vector<RecognisedLine> probe;
};

// The caller's page, checked already: width, height >= 1 and
// bytesPerRow >= 4 * width, with bytesPerRow * height bytes readable.
struct PagePixels {
  const std::uint8_t* pixels = nullptr;
  std::int32_t width = 0, height = 0, bytesPerRow = 0;
};

// An image the service made from a page; it owns a copy of the pixels.
class PageImage {
 public:
  virtual ~PageImage() = default;
};

class RecognitionService {
 public:
  virtual ~RecognitionService() = default;

  // Null when the pixels cannot be made into an image.
  virtual std::unique_ptr<PageImage> makeImage(const PagePixels& page) const = 0;

  // The tags this service reads, or why it could not say.
  virtual std::expected<std::vector<std::string>, std::string> supportedTags() const = 0;

  // Reads the image twice: with mainTags (empty means the default reading),
  // then with Arabic alone. The error is the service's own description.
  virtual std::expected<RecognisedPasses, std::string> recognise(const PageImage& image,
                                                                 const std::vector<std::string>& mainTags) const = 0;
};

// The box of the text range [begin, end): the union of the boxes of the
// glyphs it overlaps, or nothing when it overlaps none.
std::optional<NormalisedBox> rangeBox(const Candidate& candidate, std::size_t begin, std::size_t end);

}  // namespace PallixVision
