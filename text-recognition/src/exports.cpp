// The C boundary. Nothing but C crosses it: every entry point catches
// everything and answers with text the caller frees with pallix_vision_free.
#include "pallix_vision.h"

#include "answer.h"
#include "language_check.h"
#include "page_recognition.h"
#include "tesseract/tessdata_folder.h"
#include "tesseract/tesseract_service.h"

#include <cstdlib>
#include <new>

namespace {

using namespace PallixVision;

char* answerOrFallback(auto&& work) noexcept {
  try {
    return encodeAnswer(work());
  } catch (const std::bad_alloc&) {
    // Building a message could fail the same way: these are made already.
    return copyAnswerText(R"({"error":"there was not enough memory to answer"})");
  } catch (...) {
    return copyAnswerText(R"({"error":"Vision failed: the recogniser stopped with an unexpected error"})");
  }
}

TesseractService systemService() { return TesseractService(TesseractOptions{.tessdata = tessdataFolder()}); }

}  // namespace

extern "C" char* pallix_vision_recognise(const uint8_t* pixels, int32_t width, int32_t height, int32_t bytes_per_row,
                                         const char* languages) {
  return answerOrFallback([&] {
    return recognisePage(
        PageRequest{
            .pixels = pixels, .width = width, .height = height, .bytesPerRow = bytes_per_row, .languages = languages},
        systemService());
  });
}

extern "C" char* pallix_vision_check(const char* languages) {
  return answerOrFallback([&] { return checkLanguages(languages, systemService()); });
}

extern "C" void pallix_vision_free(char* answer) { std::free(answer); }
