// The built libpallixvision, loaded the way the engine loads it: dlopen and
// the three exported symbols, nothing else.
#pragma once

#include "json_reader.h"

#include <cstdint>
#include <string>

namespace VisionTest {

struct VisionLibrary {
  using Recognise = char* (*)(const std::uint8_t*, std::int32_t, std::int32_t, std::int32_t, const char*);
  using Check = char* (*)(const char*);
  using Free = void (*)(char*);

  Recognise recognise = nullptr;
  Check check = nullptr;
  Free free = nullptr;

  // The answer's text, released at once.
  std::string recogniseText(const std::uint8_t* pixels, std::int32_t width, std::int32_t height,
                            std::int32_t bytesPerRow, const char* languages) const;
  std::string checkText(const char* languages) const;
};

// Sets OMP_THREAD_LIMIT=1 before the first load, as callers are told to.
// Aborts the test program when the library or a symbol is missing.
const VisionLibrary& vision();

// The answer parsed; fails the current test when it is not JSON.
JsonValue parsed(const std::string& answer);

// The message of an error answer, or "" when the answer is not an error.
std::string errorOf(const std::string& answer);

}  // namespace VisionTest
