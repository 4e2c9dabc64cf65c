// Reads the words on page images through libpallixvision, which is loaded at
// run time: an engine without the library still converts text PDFs.
#pragma once

#include <cstdint>
#include <expected>
#include <string>

#include "ocr/recognition.h"

namespace pallix::engine {

// A page image as the library takes it: 4 bytes a pixel in memory order blue,
// green, red, filler; rows from the top, `bytes_per_row` apart.
struct PagePixels {
  const std::uint8_t* bgrx = nullptr;
  int width = 0;
  int height = 0;
  int bytes_per_row = 0;
};

// The luma of one pixel of such an image, with integer weights (ITU-R BT.601).
inline std::uint8_t grey_of(const std::uint8_t* bgrx) {
  return static_cast<std::uint8_t>((bgrx[0] * 29 + bgrx[1] * 150 + bgrx[2] * 77) >> 8);
}

class TextRecogniser {
 public:
  // Loads the library at `library_path` and checks that it can read
  // `languages` (comma-separated tags such as "en-US"). The error says why
  // not, in words that finish "reading text from images is not available: …".
  static std::expected<TextRecogniser, std::string> load(const std::string& library_path, const std::string& languages);

  TextRecogniser(TextRecogniser&& other) noexcept;
  TextRecogniser& operator=(TextRecogniser&& other) noexcept;
  TextRecogniser(const TextRecogniser&) = delete;
  TextRecogniser& operator=(const TextRecogniser&) = delete;
  ~TextRecogniser();

  // The words on one page image, read in `languages` (the first one leads).
  std::expected<Recognition, std::string> recognise(const PagePixels& page, const std::string& languages) const;

 private:
  using RecogniseFn = char* (*)(const std::uint8_t*, std::int32_t, std::int32_t, std::int32_t, const char*);
  using FreeFn = void (*)(char*);

  TextRecogniser(void* handle, RecogniseFn recognise, FreeFn free_answer)
      : handle_(handle), recognise_(recognise), free_(free_answer) {}

  void* handle_ = nullptr;
  RecogniseFn recognise_ = nullptr;
  FreeFn free_ = nullptr;
};

}  // namespace pallix::engine
