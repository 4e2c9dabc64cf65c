#include "ocr/text_recogniser.h"

#include <dlfcn.h>

#include <cstdlib>
#include <limits>
#include <memory>
#include <type_traits>
#include <utility>

#include "ocr/recognition_answer.h"
#include "ocr/recognition_threads.h"
#include "pallix_vision.h"

namespace pallix::engine {
namespace {

// The library's own declarations are the contract; a mismatch with the types
// this class stores is a compile error rather than a call through the wrong type.
static_assert(std::is_same_v<decltype(&pallix_vision_recognise),
                             char* (*)(const std::uint8_t*, std::int32_t, std::int32_t, std::int32_t, const char*)>);
static_assert(std::is_same_v<decltype(&pallix_vision_free), void (*)(char*)>);
static_assert(std::is_same_v<decltype(&pallix_vision_check), char* (*)(const char*)>);

std::string load_error() {
  const char* why = dlerror();
  return why ? why : "the library could not be loaded";
}

// The answer buffer belongs to the library and goes back through its own free.
std::expected<std::string, std::string> take_answer(char* answer, void (*free_answer)(char*)) {
  if (!answer) return std::unexpected("the text recognition library ran out of memory");
  std::unique_ptr<char, void (*)(char*)> owned(answer, free_answer);
  return std::string(owned.get());
}

}  // namespace

std::expected<TextRecogniser, std::string> TextRecogniser::load(const std::string& library_path,
                                                                const std::string& languages) {
  if (library_path.empty()) return std::unexpected("the text recognition library could not be located");
  // Tesseract's OpenMP pool would spread every page over all cores and fight
  // the engine's own scheduling; the library asks callers to limit it before
  // it is loaded. A limit the user chose is theirs to keep.
  ::setenv("OMP_THREAD_LIMIT", "1", /*overwrite=*/0);

  dlerror();
  void* handle = dlopen(library_path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle) return std::unexpected(load_error());
  TextRecogniser loaded(handle, nullptr, nullptr);
  std::string missing;
  auto symbol = [&](const char* name) {
    void* found = dlsym(handle, name);
    if (!found) missing += (missing.empty() ? "" : ", ") + std::string(name);
    return found;
  };
  void* recognise = symbol("pallix_vision_recognise");
  void* check = symbol("pallix_vision_check");
  void* free_answer = symbol("pallix_vision_free");
  if (!missing.empty()) return std::unexpected(library_path + " lacks the functions Pallix calls (" + missing + ")");
  loaded.recognise_ = reinterpret_cast<RecogniseFn>(recognise);
  loaded.free_ = reinterpret_cast<FreeFn>(free_answer);

  // Asked once up front: a system without the language data fails every page
  // the same way, and one note says so better than a failure per page.
  auto answer = take_answer(reinterpret_cast<decltype(&pallix_vision_check)>(check)(languages.c_str()), loaded.free_);
  if (!answer) return std::unexpected(answer.error());
  if (auto readable = read_check_answer(*answer); !readable) return std::unexpected(readable.error());
  return loaded;
}

TextRecogniser::TextRecogniser(TextRecogniser&& other) noexcept
    : handle_(std::exchange(other.handle_, nullptr)),
      recognise_(std::exchange(other.recognise_, nullptr)),
      free_(std::exchange(other.free_, nullptr)) {}

TextRecogniser& TextRecogniser::operator=(TextRecogniser&& other) noexcept {
  if (this != &other) {
    if (handle_) dlclose(handle_);
    handle_ = std::exchange(other.handle_, nullptr);
    recognise_ = std::exchange(other.recognise_, nullptr);
    free_ = std::exchange(other.free_, nullptr);
  }
  return *this;
}

TextRecogniser::~TextRecogniser() {
  if (handle_) dlclose(handle_);
}

std::expected<Recognition, std::string> TextRecogniser::recognise(const PagePixels& page,
                                                                  const std::string& languages) const {
  if (!recognise_ || !page.bgrx || page.width < 1 || page.height < 1 || page.bytes_per_row / 4 < page.width)
    return std::unexpected("no page was given");
  read_on_this_thread_only();
  auto answer =
      take_answer(recognise_(page.bgrx, page.width, page.height, page.bytes_per_row, languages.c_str()), free_);
  if (!answer) return std::unexpected(answer.error());
  return read_recognition_answer(*answer);
}

}  // namespace pallix::engine
