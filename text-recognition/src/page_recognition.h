// The work behind pallix_vision_recognise: check the page, make the image,
// check the languages, run both passes, and gather words and probe counts.
#pragma once

#include "answer.h"
#include "recognition_service.h"

#include <cstdint>

namespace PallixVision {

struct PageRequest {
  const std::uint8_t* pixels = nullptr;
  std::int32_t width = 0, height = 0, bytesPerRow = 0;
  const char* languages = nullptr;
};

// Checks run in this order, each ending the call: the page, the image, the
// languages, the recognition run.
Answer recognisePage(const PageRequest& request, const RecognitionService& service);

}  // namespace PallixVision
