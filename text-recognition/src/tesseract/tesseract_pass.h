// One Tesseract reading of a prepared page: the lines in Tesseract's reading
// order, each with its text built from its symbols so that every symbol's
// box is known by its place in the text.
#pragma once

#include "../recognition_service.h"
#include "leptonica_pix.h"

#include <expected>
#include <string>
#include <vector>

namespace PallixVision {

// What a reading is for: the words of the page, or only its lines to count.
enum class Reading { words, linesToCount };

// models: Tesseract language names joined with '+', e.g. "eng+fra".
std::expected<std::vector<RecognisedLine>, std::string> readPage(Pix* page, const std::string& tessdata,
                                                                 const std::string& models,
                                                                 Reading reading = Reading::words);

}  // namespace PallixVision
