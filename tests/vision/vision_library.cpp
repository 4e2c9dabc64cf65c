/*
 * Gives the tests one shared set of function pointers into the built library: the first call of
 * vision() loads it and resolves the symbols, and later calls reuse them. Each answer is copied
 * into a std::string and its buffer handed back to the library, after which parsed and errorOf
 * work on the copy. A failed load ends the program, while a bad answer only fails the running
 * test.
 */
#include "vision_library.h"

#include <gtest/gtest.h>

#include <dlfcn.h>
#include <cstdio>
#include <cstdlib>

namespace VisionTest {
namespace {

template <typename Function>
Function symbol(void* handle, const char* name) {
  void* found = dlsym(handle, name);
  if (found == nullptr) {
    std::fprintf(stderr, "missing symbol %s: %s\n", name, dlerror());
    std::abort();
  }
  return reinterpret_cast<Function>(found);
}

VisionLibrary load() {
  // The last argument replaces a value already set in the environment.
  setenv("OMP_THREAD_LIMIT", "1", 1);
  // RTLD_NOW makes an unresolved function fail here instead of at its first call. The handle is
  // never closed, so the pointers stay valid until the program ends.
  void* handle = dlopen(PALLIX_VISION_LIBRARY, RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) {
    std::fprintf(stderr, "cannot load %s: %s\n", PALLIX_VISION_LIBRARY, dlerror());
    std::abort();
  }
  VisionLibrary library;
  library.recognise = symbol<VisionLibrary::Recognise>(handle, "pallix_vision_recognise");
  library.check = symbol<VisionLibrary::Check>(handle, "pallix_vision_check");
  library.free = symbol<VisionLibrary::Free>(handle, "pallix_vision_free");
  return library;
}

std::string taken(const VisionLibrary& library, char* answer) {
  if (answer == nullptr) {
    ADD_FAILURE() << "null answer";
    return {};
  }
  std::string text(answer);
  // The copy has to be complete by now, since answer dangles after this call.
  library.free(answer);
  return text;
}

}  // namespace

std::string VisionLibrary::recogniseText(const std::uint8_t* pixels, std::int32_t width, std::int32_t height,
                                         std::int32_t bytesPerRow, const char* languages) const {
  return taken(*this, recognise(pixels, width, height, bytesPerRow, languages));
}

std::string VisionLibrary::checkText(const char* languages) const { return taken(*this, check(languages)); }

const VisionLibrary& vision() {
  static const VisionLibrary library = load();
  return library;
}

JsonValue parsed(const std::string& answer) {
  auto value = parseJson(answer);
  if (!value || !std::holds_alternative<JsonObject>(value->value)) {
    ADD_FAILURE() << "answer is not a JSON object: " << answer;
    // An empty object lets the caller go on with lookups after the failure is recorded.
    return JsonValue{JsonObject{}};
  }
  return *value;
}

std::string errorOf(const std::string& answer) {
  const JsonValue value = parsed(answer);
  const auto found = value.object().find("error");
  if (found == value.object().end()) return {};
  return found->second.string();
}

}  // namespace VisionTest
